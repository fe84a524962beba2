// A child process for each language server under test or measurement.
#include "cli/lsp/server_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace vemo::lsp {

using nlohmann::json;

json rpc_request(int id, const std::string& method, json params) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}

// Without an id the message is a notification, so no reply may be awaited for it.
json rpc_notification(const std::string& method, json params) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

json open_notification(const std::string& uri, const std::string& text) {
  return rpc_notification(
      "textDocument/didOpen",
      {{"textDocument", {{"uri", uri}, {"languageId", "sql"}, {"version", 1}, {"text", text}}}});
}

ServerProcess::ServerProcess(const std::string& program, const std::filesystem::path& folder,
                             const std::vector<std::pair<std::string, std::string>>& environment,
                             const std::vector<std::string>& arguments) {
  signal(SIGPIPE, SIG_IGN);  // a server that died shows as a failed send, not as our end
  int to_server[2], from_server[2];
  // O_CLOEXEC keeps the original pipe ends out of the started program, while the dup2 copies on 0
  // and 1 stay open. If the server inherited the write end of its own input, close_input() would
  // never show it an end of file.
  if (pipe2(to_server, O_CLOEXEC) != 0) return;
  if (pipe2(from_server, O_CLOEXEC) != 0) {
    close(to_server[0]);
    close(to_server[1]);
    return;
  }
  m_pid = fork();
  if (m_pid == 0) {
    dup2(to_server[0], 0);
    dup2(from_server[1], 1);
    // _exit skips the exit handlers and stream buffers copied from the parent, which exit would
    // run and flush a second time.
    if (chdir(folder.c_str()) != 0) _exit(127);
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    std::vector<const char*> argv{program.c_str(), "--lsp"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    // execv searches no PATH, and the folder has already changed, so a relative program path is
    // resolved against folder.
    execv(program.c_str(), const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  // While the parent held the write end of the server's output, reading would never reach an end
  // after the server died.
  close(to_server[0]);
  close(from_server[1]);
  m_in = to_server[1];
  m_out = from_server[0];
  m_reader.emplace(m_out);
}

ServerProcess::~ServerProcess() {
  close_input();
  if (m_out >= 0) close(m_out);
  // Once m_status is set the child has been reaped and its pid may belong to another process, so
  // it must not be signalled.
  if (m_pid > 0 && !m_status) {
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
  }
}

bool ServerProcess::send_bytes(const std::string& bytes) {
  // A pipe may take only part of a long message, so the rest is written from where the last write
  // stopped.
  for (std::size_t written = 0; written < bytes.size();) {
    const ssize_t count = write(m_in, bytes.data() + written, bytes.size() - written);
    if (count <= 0) return false;
    written += static_cast<std::size_t>(count);
  }
  return true;
}

bool ServerProcess::send(const json& message) {
  const std::string body = message.dump();
  return send_bytes("Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
}

std::optional<std::string> ServerProcess::receive_body(int timeout_ms) {
  std::string body;
  if (!m_reader || !m_reader->wait(timeout_ms) ||
      read_frame(*m_reader, body) != FrameStatus::kMessage)
    return {};
  return body;
}

std::optional<json> ServerProcess::receive(int timeout_ms) {
  const std::optional<std::string> body = receive_body(timeout_ms);
  if (!body) return {};
  // With exceptions turned off, bad JSON comes back as a discarded value instead of a throw.
  json message = json::parse(*body, nullptr, false);
  if (message.is_discarded()) return {};
  return message;
}

std::optional<json> ServerProcess::reply_to(const json& id) {
  // A message with a "method" is the server's own request even if its id matches. Each receive()
  // starts a new timeout, so notifications prolong the total wait.
  for (std::optional<json> message; (message = receive());) {
    if (message->contains("id") && (*message)["id"] == id && !message->contains("method"))
      return message;
    notes.push_back(*message);
  }
  return {};
}

bool ServerProcess::initialize(const json& options) {
  // Id 1 is used up here; callers number their requests from 2.
  if (!send(rpc_request(1, "initialize",
                        {{"processId", nullptr},
                         {"capabilities", json::object()},
                         {"initializationOptions", options}})))
    return false;
  const std::optional<json> answer = reply_to(1);
  if (!answer || !answer->contains("result") || !(*answer)["result"].contains("capabilities"))
    return false;
  return send(rpc_notification("initialized"));
}

void ServerProcess::close_input() {
  if (m_in >= 0) close(m_in);
  // The destructor calls this again, and the descriptor number may by then belong to another file.
  m_in = -1;
}

int ServerProcess::exit_status() {
  // 2000 tries 10 ms apart make the 20 seconds. The status is kept because a child can be waited
  // for only once.
  for (int tries = 0; m_pid > 0 && !m_status && tries < 2000; ++tries) {
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
      m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  return m_status.value_or(-1);
}

}  // namespace vemo::lsp
