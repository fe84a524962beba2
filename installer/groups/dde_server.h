// The far side of the installer's command conversation: a server that carries
// out one command text and says how it took it, and the directory that finds
// such a server by application and topic or starts the application.
#pragma once

#include <string_view>

namespace vemo::setup {

// What a server did with one command: answered is false when it sent no
// acknowledgement at all; acknowledged is the answer's positive bit;
// terminated is true when the server ended the conversation after answering.
struct DdeReply {
  bool answered = false;
  bool acknowledged = false;
  bool terminated = false;
};

class DdeServer {
 public:
  virtual ~DdeServer() = default;

  // Carries out one command text, such as "[creategroup(Vemo)]", and replies.
  virtual DdeReply execute(std::string_view command) = 0;
};

class DdeServerDirectory {
 public:
  virtual ~DdeServerDirectory() = default;

  // The broadcast of an initiate for app and topic: the last server that
  // answered it, or nullptr when none did.
  virtual DdeServer* initiate(std::string_view app, std::string_view topic) = 0;

  // Starts the application by its name; false when it could not be started.
  virtual bool launch(std::string_view app) = 0;
};

}  // namespace vemo::setup
