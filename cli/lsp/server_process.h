// For tests and the benchmark: vemo-format --lsp as a client meets it, a child
// process on two pipes whose messages are framed and read back with the
// server's own framing.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/lsp/message_framing.h"

namespace vemo::lsp {

nlohmann::json rpc_request(int id, const std::string& method,
                           nlohmann::json params = nlohmann::json::object());
nlohmann::json rpc_notification(const std::string& method,
                                nlohmann::json params = nlohmann::json::object());
// textDocument/didOpen of text under uri.
nlohmann::json open_notification(const std::string& uri, const std::string& text);

class ServerProcess {
 public:
  // Starts program --lsp with the extra arguments in folder, with environment
  // added to this process's own.
  ServerProcess(const std::string& program, const std::filesystem::path& folder,
                const std::vector<std::pair<std::string, std::string>>& environment = {},
                const std::vector<std::string>& arguments = {});
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  pid_t pid() const { return m_pid; }

  // False when the server stopped reading.
  bool send_bytes(const std::string& bytes);
  bool send(const nlohmann::json& message);
  // The next message's bytes, or nothing when none comes within timeout_ms.
  std::optional<std::string> receive_body(int timeout_ms = 20000);
  // The next message, or nothing when none comes within timeout_ms or the
  // output is no message.
  std::optional<nlohmann::json> receive(int timeout_ms = 20000);
  // The answer to request id; notifications before it are kept in notes.
  std::optional<nlohmann::json> reply_to(const nlohmann::json& id);
  // initialize and initialized, with the given initialization options; false
  // when the server gave no capabilities.
  bool initialize(const nlohmann::json& options = nlohmann::json::object());

  // Ends the server's input.
  void close_input();
  // The exit status once the server has ended; -1 when a signal ended it or
  // it went on for 20 seconds.
  int exit_status();

  std::vector<nlohmann::json> notes;  // notifications received while waiting for replies

 private:
  pid_t m_pid = -1;
  int m_in = -1;
  int m_out = -1;
  std::optional<InputReader> m_reader;
  std::optional<int> m_status;
};

}  // namespace vemo::lsp
