// The client side of the command conversation. The servers answer in-process,
// so a command's reply is at hand as soon as it is sent; the wait takes it and
// hands its acknowledgement and terminate to the client window's procedure.
// The server's window has no counterpart in a menu: it is neither brought to
// the top, restored, disabled nor enabled again.
#include "installer/groups/dde_client.h"

#include "installer/groups/dde_commands.h"

namespace vemo::setup {

DdeServer* DdeClient::broadcastInitiate(std::string_view app, std::string_view topic) {
  m_initiating = true;
  DdeServer* answered = m_directory.initiate(app, topic);
  if (answered != nullptr) ddeWndProc(answered, DdeMessage::kAck, true);
  m_initiating = false;
  return answered;
}

DdeServer* DdeClient::ddeInitiate(std::string_view app, std::string_view topic) {
  DdeServer* answered = broadcastInitiate(app, topic);
  if (answered == nullptr) {
    if (!m_directory.launch(app)) return nullptr;
    answered = broadcastInitiate(app, topic);
  }
  return answered;
}

DdeServer* DdeClient::ddeOpenProgman(std::string_view group, bool delete_first) {
  if (m_progman == nullptr) {
    m_progman = ddeInitiate(kProgmanName, kProgmanName);
    if (m_progman == nullptr) return nullptr;
  }
  // Once Program Manager has left the conversation the run does not start it
  // a second time: the remaining groups are passed over.
  if (m_server != m_progman) return nullptr;
  if (delete_first) ddeExecute(m_progman, format_group_command(kDeleteGroupFormat, group));
  ddeExecute(m_progman, format_group_command(kCreateGroupFormat, group));
  return m_server == m_progman ? m_progman : nullptr;
}

int DdeClient::ddeExecute(DdeServer* server, std::string_view command) {
  if (server == nullptr || server != m_server) return 0;
  m_reply = server->execute(command);
  m_reply_from = server;
  return ddeWaitAck(server);
}

int DdeClient::ddeWaitAck(DdeServer* server) {
  if (server == nullptr || server != m_reply_from) return 0;
  const DdeReply reply = m_reply;
  m_reply_from = nullptr;
  if (reply.answered) {
    ddeWndProc(server, DdeMessage::kAck, reply.acknowledged);
  } else {
    // No acknowledgement will ever come: the conversation is gone.
    m_last_status = 0;
    if (server == m_server) m_server = nullptr;
  }
  if (reply.terminated) ddeWndProc(server, DdeMessage::kTerminate, false);
  return reply.answered ? m_last_status : 0;
}

void DdeClient::ddeCloseProgman() {
  ddeExecute(m_progman, kExitProgmanCommand);
  m_progman = nullptr;
  m_server = nullptr;
}

void DdeClient::ddeWndProc(DdeServer* sender, DdeMessage message, bool acknowledged) {
  switch (message) {
    case DdeMessage::kTerminate:
      // The server has already closed its end; answering its terminate
      // leaves nothing to send back.
      if (sender == m_server) m_server = nullptr;
      break;
    case DdeMessage::kAck:
      if (m_initiating) {
        m_server = sender;
      } else {
        m_last_status = acknowledged ? kDdeAckPositive : 0;
      }
      break;
  }
}

}  // namespace vemo::setup
