// The installer's side of its command conversation with the menu server: one
// conversation at a time, opened for the group building and closed after it,
// with every command waited for until it is acknowledged or cannot be.
#pragma once

#include <string_view>

#include "installer/groups/dde_server.h"

namespace vemo::setup {

// The acknowledged bit of an acknowledgement's status word.
inline constexpr int kDdeAckPositive = 0x8000;

// Application and topic of the menu server's conversation.
inline constexpr std::string_view kProgmanName = "PROGMAN";

class DdeClient {
 public:
  // The client finds and starts servers through directory, which must outlive it.
  explicit DdeClient(DdeServerDirectory& directory) : m_directory(directory) {}
  DdeClient(const DdeClient&) = delete;
  DdeClient& operator=(const DdeClient&) = delete;

  // Opens a conversation with the server of app and topic. When none answers,
  // the application is started by its name and asked once more. Returns the
  // server, which becomes the conversation's server, or nullptr (and then
  // there is no conversation).
  DdeServer* ddeInitiate(std::string_view app, std::string_view topic);

  // Makes sure there is a conversation with the menu server (initiating one
  // when there is no Program Manager window yet), then deletes group when
  // delete_first is set and in every case creates it. Returns the Program
  // Manager window, or nullptr when there is no conversation with it: none
  // could be opened, or it ended and is not opened again during this use.
  DdeServer* ddeOpenProgman(std::string_view group, bool delete_first);

  // Sends command to server and waits for its acknowledgement: kDdeAckPositive
  // for a positive one, 0 for a negative one or when nothing was sent. Nothing
  // is sent unless server is the conversation's server.
  int ddeExecute(DdeServer* server, std::string_view command);

  // Takes the messages that arrived from server since its last command: the
  // status of its acknowledgement, or 0 when it sent none. A server that does
  // not acknowledge has left the conversation, so the wait ends at once and
  // later commands are not sent to it.
  int ddeWaitAck(DdeServer* server);

  // Ends the installer's use of the conversation: sends "[exitprogman(1)]"
  // and forgets the Program Manager window and the server.
  void ddeCloseProgman();

  // The conversation state.
  DdeServer* server() const { return m_server; }
  DdeServer* progmanWindow() const { return m_progman; }
  int lastStatus() const { return m_last_status; }

 private:
  enum class DdeMessage { kAck, kTerminate };

  // Sends the initiate to every server of the directory; the one that answers
  // becomes the server. Returns it, or nullptr.
  DdeServer* broadcastInitiate(std::string_view app, std::string_view topic);

  // What the client window does with a message from sender.
  void ddeWndProc(DdeServer* sender, DdeMessage message, bool acknowledged);

  DdeServerDirectory& m_directory;
  DdeServer* m_server = nullptr;
  DdeServer* m_progman = nullptr;
  bool m_initiating = false;
  int m_last_status = 0;
  // The reply of the command in flight and who sent it; consumed by the wait.
  DdeServer* m_reply_from = nullptr;
  DdeReply m_reply;
};

}  // namespace vemo::setup
