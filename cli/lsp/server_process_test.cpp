// The built vemo-format --lsp as a client meets it: a child process on two
// pipes, its replies read back through the server's own framing, its exit
// status and the folder it ran in looked at afterwards.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/lsp/language_server.h"
#include "cli/lsp/message_framing.h"

namespace vemo::lsp {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

json request(int id, const std::string& method, json params = json::object()) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}

json note(const std::string& method, json params = json::object()) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

json open_note(const std::string& uri, const std::string& text) {
  return note("textDocument/didOpen",
              {{"textDocument", {{"uri", uri}, {"languageId", "sql"}, {"version", 1}, {"text", text}}}});
}

// A fresh empty folder, removed with everything in it at the end.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string name = (fs::temp_directory_path() / "vemo-lsp-XXXXXX").string();
    if (mkdtemp(name.data()) != nullptr) m_path = name;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    if (!m_path.empty()) fs::remove_all(m_path, ignored);
  }
  const fs::path& path() const { return m_path; }

 private:
  fs::path m_path;
};

class ServerProcess {
 public:
  // Starts the server in folder with environment added to its own.
  explicit ServerProcess(const fs::path& folder = fs::current_path(),
                         const std::vector<std::pair<std::string, std::string>>& environment = {}) {
    signal(SIGPIPE, SIG_IGN);  // a server that died must fail the test, not end it
    int to_server[2], from_server[2];
    if (pipe2(to_server, O_CLOEXEC) != 0 || pipe2(from_server, O_CLOEXEC) != 0) return;
    m_pid = fork();
    if (m_pid == 0) {
      dup2(to_server[0], 0);
      dup2(from_server[1], 1);
      if (chdir(folder.c_str()) != 0) _exit(127);
      for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
      execl(VEMO_FORMAT_PROGRAM, VEMO_FORMAT_PROGRAM, "--lsp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(to_server[0]);
    close(from_server[1]);
    m_in = to_server[1];
    m_out = from_server[0];
    m_reader.emplace(m_out);
  }
  ~ServerProcess() {
    close_input();
    if (m_out >= 0) close(m_out);
    if (m_pid > 0 && !m_status) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
  }

  void send_bytes(const std::string& bytes) {
    for (std::size_t written = 0; written < bytes.size();) {
      const ssize_t count = write(m_in, bytes.data() + written, bytes.size() - written);
      if (count <= 0) {
        ADD_FAILURE() << "the server stopped reading";
        return;
      }
      written += static_cast<std::size_t>(count);
    }
  }
  void send(const json& message) {
    const std::string body = message.dump();
    send_bytes("Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
  }

  // The next message from the server, or nothing when none comes in time.
  std::optional<json> receive(int timeout_ms = 20000) {
    std::string body;
    if (!m_reader->wait(timeout_ms) || read_frame(*m_reader, body) != FrameStatus::kMessage) return {};
    return json::parse(body);
  }
  // The server's answer to the request id; notifications before it go to notes.
  json reply_to(const json& id) {
    for (std::optional<json> message; (message = receive());) {
      if (message->contains("id") && (*message)["id"] == id && !message->contains("method")) return *message;
      notes.push_back(*message);
    }
    ADD_FAILURE() << "no reply to request " << id;
    return json();
  }
  void initialize() {
    send(request(1, "initialize", {{"processId", nullptr}, {"capabilities", json::object()}}));
    ASSERT_TRUE(reply_to(1)["result"].contains("capabilities"));
    send(note("initialized"));
  }

  void close_input() {
    if (m_in >= 0) close(m_in);
    m_in = -1;
  }
  // The exit status once the server has ended, -1 when a signal ended it or
  // it went on for 20 seconds.
  int exit_status() {
    for (int tries = 0; !m_status && tries < 2000; ++tries) {
      int status = 0;
      if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    return m_status.value_or(-1);
  }

  std::vector<json> notes;  // notifications received while waiting for replies

 private:
  pid_t m_pid = -1;
  int m_in = -1;
  int m_out = -1;
  std::optional<InputReader> m_reader;
  std::optional<int> m_status;
};

TEST(ServerProcessTest, MalformedMessagesAreAnsweredAndTheServerGoesOn) {
  ServerProcess server;
  const struct {
    const char* what;
    std::string bytes;
  } kMalformed[] = {
      {"a length that is no number", "Content-Length: twelve\r\n\r\n"},
      {"no length at all", "Content-Type: application/vscode-jsonrpc; charset=utf-8\r\n\r\n"},
      {"a body that is no JSON", "Content-Length: 9\r\n\r\n{not json"},
      {"a body cut short of its object", "Content-Length: 13\r\n\r\n{\"jsonrpc\":\"2"},
  };
  for (const auto& malformed : kMalformed) {
    SCOPED_TRACE(malformed.what);
    server.send_bytes(malformed.bytes);
    const std::optional<json> answer = server.receive();
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)["error"]["code"], -32700);
    EXPECT_TRUE((*answer)["id"].is_null());
  }
  server.send(request(7, "textDocument/formatting", {{"textDocument", {{"uri", "file:///q.sql"}}}}));
  EXPECT_EQ(server.reply_to(7)["error"]["code"], -32002);
  server.initialize();
  server.send(request(8, "textDocument/hover"));
  EXPECT_EQ(server.reply_to(8)["error"]["code"], -32601);
  // An unknown notification is ignored: the next message is the next reply.
  server.send(note("$/setTrace", {{"value", "off"}}));
  server.send(request(9, "shutdown"));
  const std::optional<json> shutdown = server.receive();
  ASSERT_TRUE(shutdown);
  EXPECT_EQ((*shutdown)["id"], 9);
  EXPECT_TRUE((*shutdown)["result"].is_null());
  server.send(note("exit"));
  EXPECT_EQ(server.exit_status(), 0);
}

TEST(ServerProcessTest, EndingWithoutShutdownIsStatusOne) {
  {
    ServerProcess server;
    server.initialize();
    server.send(note("exit"));
    EXPECT_EQ(server.exit_status(), 1) << "exit without shutdown";
  }
  {
    ServerProcess server;
    server.initialize();
    server.close_input();
    EXPECT_EQ(server.exit_status(), 1) << "the input ends without exit";
  }
}

TEST(ServerProcessTest, ADocumentOverTheEditorsLimitIsRefusedAndOthersStillFormat) {
  ServerProcess server;
  server.initialize();
  const std::string statement = "select a from t;\n";
  std::string large;
  while (large.size() <= kDocumentLimit) large += statement;
  server.send(open_note("file:///large.sql", large));
  server.send(request(2, "textDocument/formatting", {{"textDocument", {{"uri", "file:///large.sql"}}}}));
  EXPECT_EQ(server.reply_to(2)["error"]["code"], -32803);
  server.send(request(3, "textDocument/rangeFormatting",
                      {{"textDocument", {{"uri", "file:///large.sql"}}},
                       {"range", {{"start", {{"line", 0}, {"character", 0}}}, {"end", {{"line", 1}, {"character", 0}}}}}}));
  EXPECT_EQ(server.reply_to(3)["error"]["code"], -32803);
  server.send(open_note("file:///small.sql", statement));
  server.send(request(4, "textDocument/formatting", {{"textDocument", {{"uri", "file:///small.sql"}}}}));
  const json edits = server.reply_to(4)["result"];
  ASSERT_TRUE(edits.is_array());
  ASSERT_FALSE(edits.empty());
  EXPECT_TRUE(edits[0]["newText"].get<std::string>().starts_with("SELECT"));
  server.send(request(5, "shutdown"));
  server.reply_to(5);
  server.send(note("exit"));
  EXPECT_EQ(server.exit_status(), 0);
}

TEST(ServerProcessTest, ASessionWritesNothingToDisk) {
  // The folder is the server's working folder, home, configuration, cache
  // and temporary folder, and holds the documents' paths.
  TemporaryFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const std::string here = folder.path().string();
  ServerProcess server(folder.path(), {{"HOME", here},
                                       {"TMPDIR", here},
                                       {"XDG_CONFIG_HOME", here},
                                       {"XDG_CACHE_HOME", here},
                                       {"XDG_STATE_HOME", here},
                                       {"VEMO_PROFILE_DIR", here}});
  server.initialize();
  const std::string sql = "file://" + here + "/query.sql";
  const std::string pc = "file://" + here + "/main.pc";
  server.send(open_note(sql, "select (a from t;\n"));
  server.send(note("textDocument/didChange",
                   {{"textDocument", {{"uri", sql}, {"version", 2}}},
                    {"contentChanges", json::array({{{"text", "select (a from t;\nselect b from u;\n"}}})}}));
  server.send(open_note(pc, "int main(void) {\n    EXEC SQL select a from t;\n}\n"));
  server.send(request(2, "textDocument/formatting", {{"textDocument", {{"uri", sql}}}}));
  EXPECT_TRUE(server.reply_to(2)["result"].is_array());
  server.send(request(3, "textDocument/rangeFormatting",
                      {{"textDocument", {{"uri", pc}}},
                       {"range", {{"start", {{"line", 1}, {"character", 4}}}, {"end", {{"line", 1}, {"character", 8}}}}}}));
  EXPECT_FALSE(server.reply_to(3)["result"].empty());
  // The diagnostics of both documents, once the client is quiet.
  const auto published = [&](const std::string& uri) {
    for (const json& message : server.notes) {
      if (message["method"] == "textDocument/publishDiagnostics" && message["params"]["uri"] == uri) return true;
    }
    return false;
  };
  while (!published(sql) || !published(pc)) {
    const std::optional<json> message = server.receive();
    ASSERT_TRUE(message) << "no diagnostics for both documents";
    server.notes.push_back(*message);
  }
  server.send(note("textDocument/didClose", {{"textDocument", {{"uri", sql}}}}));
  server.send(request(4, "shutdown"));
  server.reply_to(4);
  server.send(note("exit"));
  EXPECT_EQ(server.exit_status(), 0);
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

}  // namespace
}  // namespace vemo::lsp
