// The built vemo-format --lsp as a client meets it, over pipes: its replies,
// its exit status and the folder it ran in looked at afterwards.
#include "cli/lsp/server_process.h"

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "cli/lsp/language_server.h"
#include "platform/base/base_test_support.h"

namespace vemo::lsp {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The server under test, in this folder unless told otherwise.
class Server : public ServerProcess {
 public:
  explicit Server(const fs::path& folder = fs::current_path(),
                  const std::vector<std::pair<std::string, std::string>>& environment = {},
                  const std::vector<std::string>& arguments = {})
      : ServerProcess(VEMO_FORMAT_PROGRAM, folder, environment, arguments) {}
  // The answer to request id, an empty object (failing the test) when none came.
  json answer(int id) {
    const std::optional<json> reply = reply_to(id);
    // The failure doesn't stop the test. Looking up a member in the empty object gives null, so
    // the caller's comparison with an error code fails too instead of crashing.
    if (!reply) ADD_FAILURE() << "no reply to request " << id;
    return reply.value_or(json::object());
  }
};

TEST(ServerProcessTest, MalformedMessagesAreAnsweredAndTheServerGoesOn) {
  Server server;
  // The first two fail in the header. The last two state their true lengths, 9 and 13 bytes, so
  // the frame is read whole and only the JSON in it is broken.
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
    // Each answer is taken before the next bad message goes out, so a failure is traced to its own
    // case.
    const std::optional<json> answer = server.receive();
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)["error"]["code"], -32700);
    // JSON-RPC answers a parse error with a null id, since no request id could be read. reply_to()
    // is therefore no use here.
    EXPECT_TRUE((*answer)["id"].is_null());
  }
  server.send(
      rpc_request(7, "textDocument/formatting", {{"textDocument", {{"uri", "file:///q.sql"}}}}));
  // The request comes before initialize, which the protocol answers with -32002, server not
  // initialized; the server must still accept initialize afterwards.
  EXPECT_EQ(server.answer(7)["error"]["code"], -32002);
  ASSERT_TRUE(server.initialize());
  server.send(rpc_request(8, "textDocument/hover"));
  // -32601 is JSON-RPC's "method not found".
  EXPECT_EQ(server.answer(8)["error"]["code"], -32601);
  // An unknown notification is ignored: the next message is the next reply.
  server.send(rpc_notification("$/setTrace", {{"value", "off"}}));
  server.send(rpc_request(9, "shutdown"));
  // receive() is used because answer() would put an unwanted message about the notification into
  // notes and pass over it unseen.
  const std::optional<json> shutdown = server.receive();
  ASSERT_TRUE(shutdown);
  EXPECT_EQ((*shutdown)["id"], 9);
  EXPECT_TRUE((*shutdown)["result"].is_null());
  server.send(rpc_notification("exit"));
  // Status 0 depends on the shutdown request having come before exit; the next test leaves it out
  // and expects 1.
  EXPECT_EQ(server.exit_status(), 0);
}

TEST(ServerProcessTest, EndingWithoutShutdownIsStatusOne) {
  {
    // Each way of ending gets its own server, since a process can end only once.
    Server server;
    ASSERT_TRUE(server.initialize());
    server.send(rpc_notification("exit"));
    EXPECT_EQ(server.exit_status(), 1) << "exit without shutdown";
  }
  {
    Server server;
    ASSERT_TRUE(server.initialize());
    // Closing the pipe is the only signal here: the server has to notice the end of its input by
    // itself.
    server.close_input();
    EXPECT_EQ(server.exit_status(), 1) << "the input ends without exit";
  }
}

// The command line asks for lower case and a wrap of 16. Empty settings leave both in force;
// "keyword-case" alone turns the keyword to upper case while the line still breaks before c, so a
// setting replaces its own option and no other.
TEST(ServerProcessTest, SettingsApplyOverTheCommandLinesLayout) {
  const std::string uri = "file:///query.sql";
  const struct {
    json settings;
    const char* starts;
  } kCases[] = {
      {json::object(), "select    a, b, \n          c"},
      {{{"keyword-case", "upper"}}, "SELECT    a, b, \n          c"},
  };
  for (const auto& [settings, starts] : kCases) {
    // Settings travel with initialize, so each case starts a new server.
    Server server(fs::current_path(), {}, {"--keyword-case=lower", "--wrap=16"});
    ASSERT_TRUE(server.initialize(settings));
    server.send(open_notification(uri, "select a, b, c from t;\n"));
    server.send(rpc_request(2, "textDocument/formatting", {{"textDocument", {{"uri", uri}}}}));
    const json edits = server.answer(2)["result"];
    ASSERT_EQ(edits.size(), 1u) << settings;
    EXPECT_TRUE(edits[0]["newText"].get<std::string>().starts_with(starts)) << edits[0]["newText"];
  }
}

TEST(ServerProcessTest, ADocumentOverTheEditorsLimitIsRefusedAndOthersStillFormat) {
  Server server;
  ASSERT_TRUE(server.initialize());
  const std::string statement = "select a from t;\n";
  // Whole statements of 17 bytes are added until the limit is passed, so the text is valid SQL and
  // its size is the only ground for refusal.
  std::string large;
  while (large.size() <= kEditBufferLimit) large += statement;
  server.send(open_notification("file:///large.sql", large));
  server.send(rpc_request(2, "textDocument/formatting",
                          {{"textDocument", {{"uri", "file:///large.sql"}}}}));
  // -32803 is the protocol's "request failed": the request was well formed but could not be
  // carried out.
  EXPECT_EQ(server.answer(2)["error"]["code"], -32803);
  // The range covers just the first line, yet it is refused as well: the limit applies to the
  // document and not to the part asked for.
  server.send(rpc_request(
      3, "textDocument/rangeFormatting",
      {{"textDocument", {{"uri", "file:///large.sql"}}},
       {"range",
        {{"start", {{"line", 0}, {"character", 0}}}, {"end", {{"line", 1}, {"character", 0}}}}}}));
  EXPECT_EQ(server.answer(3)["error"]["code"], -32803);
  server.send(open_notification("file:///small.sql", statement));
  server.send(rpc_request(4, "textDocument/formatting",
                          {{"textDocument", {{"uri", "file:///small.sql"}}}}));
  const json edits = server.answer(4)["result"];
  ASSERT_TRUE(edits.is_array());
  ASSERT_FALSE(edits.empty());
  // No settings were sent, so the keyword's upper case shows that the text was really formatted.
  EXPECT_TRUE(edits[0]["newText"].get<std::string>().starts_with("SELECT"));
  server.send(rpc_request(5, "shutdown"));
  // Waiting for the reply makes a failed shutdown visible before exit is sent.
  server.answer(5);
  server.send(rpc_notification("exit"));
  EXPECT_EQ(server.exit_status(), 0);
}

TEST(ServerProcessTest, ASessionWritesNothingToDisk) {
  // The folder is the server's working folder, home, configuration, cache
  // and temporary folder, and holds the documents' paths.
  vemo::TestFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const std::string here = folder.path().string();
  // These variables replace the inherited ones in the child alone, so anything the server saved in
  // its usual places would land in the folder checked at the end.
  Server server(folder.path(), {{"HOME", here},
                                {"TMPDIR", here},
                                {"XDG_CONFIG_HOME", here},
                                {"XDG_CACHE_HOME", here},
                                {"XDG_STATE_HOME", here},
                                {"VEMO_PROFILE_DIR", here}});
  ASSERT_TRUE(server.initialize());
  const std::string sql = "file://" + here + "/query.sql";
  const std::string pc = "file://" + here + "/main.pc";
  server.send(open_notification(sql, "select (a from t;\n"));
  // A change without a range replaces the whole text. The parenthesis stays open in it, so the
  // changed document still has something to report.
  server.send(rpc_notification(
      "textDocument/didChange",
      {{"textDocument", {{"uri", sql}, {"version", 2}}},
       {"contentChanges", json::array({{{"text", "select (a from t;\nselect b from u;\n"}}})}}));
  server.send(open_notification(pc, "int main(void) {\n    EXEC SQL select a from t;\n}\n"));
  server.send(rpc_request(2, "textDocument/formatting", {{"textDocument", {{"uri", sql}}}}));
  EXPECT_TRUE(server.answer(2)["result"].is_array());
  server.send(rpc_request(
      3, "textDocument/rangeFormatting",
      {{"textDocument", {{"uri", pc}}},
       {"range",
        {{"start", {{"line", 1}, {"character", 4}}}, {"end", {{"line", 1}, {"character", 8}}}}}}));
  // empty() is also true for null, so an error reply without a result fails here as well.
  EXPECT_FALSE(server.answer(3)["result"].empty());
  // The diagnostics of both documents, once the client is quiet.
  const auto published = [&](const std::string& uri) {
    for (const json& message : server.notes) {
      if (message["method"] == "textDocument/publishDiagnostics" && message["params"]["uri"] == uri)
        return true;
    }
    return false;
  };
  // Diagnostics may have arrived while answer() waited for a reply, and then they are already in
  // notes. Notes are searched before each receive(), which would otherwise wait for messages
  // already taken.
  while (!published(sql) || !published(pc)) {
    const std::optional<json> message = server.receive();
    ASSERT_TRUE(message) << "no diagnostics for both documents";
    server.notes.push_back(*message);
  }
  server.send(rpc_notification("textDocument/didClose", {{"textDocument", {{"uri", sql}}}}));
  server.send(rpc_request(4, "shutdown"));
  server.answer(4);
  server.send(rpc_notification("exit"));
  EXPECT_EQ(server.exit_status(), 0);
  // The folder is looked at only after the process has ended, so a late write cannot be missed.
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

}  // namespace
}  // namespace vemo::lsp
