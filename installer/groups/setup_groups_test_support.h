// For the tests: a server and a directory that record the conversation and
// reply as set up.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "installer/groups/dde_server.h"

namespace vemo::setup {

// Acknowledges every command positively unless replies holds another answer
// for it; "[exitprogman(1)]" also ends the conversation.
class RecordingServer : public DdeServer {
 public:
  std::vector<std::string> commands;
  std::map<std::string, DdeReply, std::less<>> replies;

  DdeReply execute(std::string_view command) override {
    commands.emplace_back(command);
    if (const auto it = replies.find(command); it != replies.end()) return it->second;
    return {.answered = true, .acknowledged = true, .terminated = command == "[exitprogman(1)]"};
  }
};

// Answers every initiate with server (none when nullptr); a successful launch
// makes launched_server the one that answers.
class RecordingDirectory : public DdeServerDirectory {
 public:
  DdeServer* server = nullptr;
  DdeServer* launched_server = nullptr;
  bool launch_succeeds = false;
  std::vector<std::string> initiates;
  std::vector<std::string> launches;

  DdeServer* initiate(std::string_view app, std::string_view topic) override {
    initiates.push_back(std::string(app) + "|" + std::string(topic));
    return server;
  }
  bool launch(std::string_view app) override {
    launches.emplace_back(app);
    if (launch_succeeds) server = launched_server;
    return launch_succeeds;
  }
};

}  // namespace vemo::setup
