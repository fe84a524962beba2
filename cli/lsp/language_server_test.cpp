/*
 * Drives a LanguageServer in memory, with no transport: the tests hand it JSON-RPC bodies and
 * check the messages that come back. Formatting is judged by applying the returned edits to the
 * text and comparing the result with a direct engine run under the options expected. Apart from
 * the checks of early requests, a test initializes the server first, then opens documents by
 * notification; diagnostics come out when publish_pending is called. The project tests add a
 * folder with settings files on disk, to check which source of settings wins and when an edited
 * file is read again.
 */
#include "cli/lsp/language_server.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cli/lsp/server_process.h"
#include "engine/engine_state.h"
#include "engine/text_format.h"
#include "platform/base/base_test_support.h"

namespace vemo::lsp {
namespace {

using nlohmann::json;

// No such file needs to exist: the server formats the text sent with didOpen, and the path serves
// to look up project settings and to name the source.
constexpr const char* kUri = "file:///work/query.sql";

// GoogleTest builds a new fixture object for each test, so open documents, settings and the
// shutdown state don't carry over from one to the next.
class LanguageServerTest : public ::testing::Test {
 protected:
  std::vector<json> send(const json& message) { return server.handle(message.dump()); }
  json reply(const json& message) {
    // The server puts the reply before the notifications its request caused, so the front message
    // is the reply. With nothing returned the test fails but goes on with a null value instead of
    // reading the front of an empty vector.
    const std::vector<json> out = send(message);
    EXPECT_FALSE(out.empty());
    return out.empty() ? json() : out.front();
  }
  // The empty capabilities matter: positions stay in UTF-16 and the server doesn't ask for the
  // client's configuration. A failed assertion leaves this helper only, not the test that called
  // it.
  void start(json options = json::object()) {
    const json answer = reply(rpc_request(
        1, "initialize", {{"capabilities", json::object()}, {"initializationOptions", options}}));
    ASSERT_EQ(answer["result"]["capabilities"]["documentFormattingProvider"], true);
    send(rpc_notification("initialized"));
  }
  void open(const std::string& text, const std::string& uri = kUri) {
    send(open_notification(uri, text));
  }
  // The document's text after the edits of a formatting reply.
  static std::string edited(const std::string& text, const json& edits) {
    const LineIndex index(text);
    std::string result = text;
    // Edits are applied from last to first, because their positions refer to the original text.
    // Replacing a later part leaves the offsets before it valid, which relies on the edits being
    // in ascending order without overlap.
    for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
      const auto offset = [&](const json& position) {
        return index.offset_of({position["line"], position["character"]}, PositionEncoding::kUtf16);
      };
      const std::size_t begin = offset((*edit)["range"]["start"]);
      const std::size_t end = offset((*edit)["range"]["end"]);
      result.replace(begin, end - begin, (*edit)["newText"].get<std::string>());
    }
    return result;
  }
  // The document's text after the edits of a formatting request for it.
  std::string formatted(const std::string& uri, const std::string& text) {
    return edited(text, reply(rpc_request(9, "textDocument/formatting",
                                          {{"textDocument", {{"uri", uri}}}}))["result"]);
  }
  // Gives the expected text: a new engine with just these options, so no project or client
  // settings play a part.
  static std::string formatted_by_engine(const std::string& text, FormatOptions options = {}) {
    Engine engine;
    engine.format_options = options;
    std::string output;
    format_text(engine, text, output);
    return output;
  }

  LanguageServer server;
};

TEST_F(LanguageServerTest, ProtocolErrorsAnswerAndTheServerGoesOn) {
  // The check for initialization comes before the parameters are read, so the missing textDocument
  // doesn't matter here.
  EXPECT_EQ(reply(rpc_request(7, "textDocument/formatting"))["error"]["code"], -32002);
  const std::vector<json> parse_error = server.handle("{not json");
  ASSERT_EQ(parse_error.size(), 1u);
  EXPECT_EQ(parse_error[0]["error"]["code"], -32700);
  // A body that can't be parsed yields no id to send back, hence null.
  EXPECT_TRUE(parse_error[0]["id"].is_null());
  start();
  EXPECT_EQ(reply(rpc_request(2, "textDocument/hover"))["error"]["code"], -32601);
  // A notification gets no reply, not even an error for an unknown method.
  EXPECT_TRUE(send(rpc_notification("$/unknownNotification")).empty());
  EXPECT_EQ(
      reply(rpc_request(3, "textDocument/formatting",
                        {{"textDocument", {{"uri", "file:///not/open.sql"}}}}))["error"]["code"],
      -32602);
  EXPECT_EQ(reply(rpc_request(4, "shutdown"))["result"], nullptr);
  // After shutdown a request is refused as invalid (-32600) before its missing document could give
  // -32602.
  EXPECT_EQ(reply(rpc_request(5, "textDocument/formatting"))["error"]["code"], -32600);
  send(rpc_notification("exit"));
  EXPECT_TRUE(server.exited());
  EXPECT_EQ(server.exit_status(), 0);
}

TEST_F(LanguageServerTest, ExitWithoutShutdownEndsWithStatusOne) {
  start();
  send(rpc_notification("exit"));
  EXPECT_TRUE(server.exited());
  EXPECT_EQ(server.exit_status(), 1);
}

TEST_F(LanguageServerTest, FormattingGivesEditsThatMakeTheEnginesText) {
  // In the engine's options below, "lower" is keyword_case 2 and false is multi_item 0.
  start({{"keyword-case", "lower"}, {"multi-item", false}});
  const std::string text = "-- report\nselect a, b from t where x = 1;\n";
  open(text);
  // The tabSize sent with the request has no effect on the result; the layout comes from the
  // server's settings.
  const json answer =
      reply(rpc_request(2, "textDocument/formatting",
                        {{"textDocument", {{"uri", kUri}}}, {"options", {{"tabSize", 4}}}}));
  FormatOptions options;
  options.keyword_case = 2;
  options.multi_item = 0;
  EXPECT_EQ(edited(text, answer["result"]), formatted_by_engine(text, options));
  // The first line did not change, so no edit touches it.
  for (const json& edit : answer["result"]) EXPECT_GE(edit["range"]["start"]["line"], 1);
}

TEST_F(LanguageServerTest, RangeFormattingFormatsTheLinesWhereTheyStand) {
  start();
  const std::string text =
      "int main(void) {\n"
      "    EXEC SQL select a from t where x = 1;\n"
      "    return 0;\n"
      "}\n";
  open(text, "file:///work/main.pc");
  const json answer = reply(rpc_request(
      2, "textDocument/rangeFormatting",
      {{"textDocument", {{"uri", "file:///work/main.pc"}}},
       {"range",
        {{"start", {{"line", 1}, {"character", 0}}}, {"end", {{"line", 2}, {"character", 0}}}}}}));
  const std::string result = edited(text, answer["result"]);
  // The statement's line is formatted from its column, the rest stays.
  Engine engine;
  std::string expected;
  format_text_span(engine, text, lines_span(text, 1, 1), expected);
  EXPECT_EQ(result, expected);
  EXPECT_TRUE(result.starts_with("int main(void) {\n    EXEC SQL SELECT"));
  EXPECT_TRUE(result.ends_with("    return 0;\n}\n"));
}

TEST_F(LanguageServerTest, NoticesAreDiagnosticsOnceTheClientIsQuiet) {
  start();
  // The second closing parenthesis in the third line has no partner; the engine notices it at the
  // token after it.
  open("-- the report\nselect x from t\n  where x in (1)) and y = 2;\nselect a from t;\n");
  send(rpc_notification("workspace/didChangeConfiguration",
                        {{"settings", {{"vemo", {{"wrap", 20}}}}}}));
  open("just some words\n", "file:///work/notes.txt");
  ASSERT_TRUE(server.has_pending());
  const std::vector<json> published = server.publish_pending();
  // Two opens and a configuration change mark documents three times, but the pending URIs form a
  // set, so each document is published once.
  ASSERT_EQ(published.size(), 2u);
  std::map<std::string, json> by_uri;
  for (const json& message : published) {
    EXPECT_EQ(message["method"], "textDocument/publishDiagnostics");
    by_uri[message["params"]["uri"]] = message["params"]["diagnostics"];
  }
  const json& notes = by_uri["file:///work/notes.txt"];
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0]["message"], "No SQL statements found");
  EXPECT_EQ(notes[0]["severity"], 3);
  const json& query = by_uri[kUri];
  ASSERT_EQ(query.size(), 2u);
  EXPECT_EQ(query[0]["message"], "Error detected, unbalanced parenthesis near token AND");
  // Lines count from 0. In "  where x in (1)) and" the token starts at character 18, and the three
  // letters of AND in the notice put the end at 21.
  EXPECT_EQ(query[0]["range"], json::parse(R"({"start":{"line":2,"character":18},"end":{"line":2,"character":21}})"));
  EXPECT_EQ(query[1]["message"], "Unbalanced parenthesis");
  EXPECT_EQ(query[1]["severity"], 2);
  // A notice that names no token starts at its statement, here the select after the comment line.
  EXPECT_EQ(query[1]["range"]["start"], json::parse(R"({"line":1,"character":0})"));
  EXPECT_FALSE(server.has_pending());
}

TEST_F(LanguageServerTest, TheConfigurationAppliesOverTheInitializationOptions) {
  start({{"keyword-case", "lower"}, {"wrap", 40}});
  const std::string text = "select a, b, c from t;\n";
  open(text);
  FormatOptions options;
  options.keyword_case = 2;
  options.wrap_length = 10;
  // The two widths must lay this text out differently, or the comparisons below couldn't tell
  // which one applied.
  ASSERT_NE(formatted_by_engine(text, options), formatted_by_engine(text, {.wrap_length = 40, .keyword_case = 2}));
  // A configuration overrides the keys it names and keeps the others.
  send(rpc_notification("workspace/didChangeConfiguration",
                        {{"settings", {{"vemo", {{"wrap", 10}}}}}}));
  EXPECT_EQ(formatted(kUri, text), formatted_by_engine(text, options));
  // A client without a configuration of ours sends an empty one, or null in its reply.
  send(rpc_notification("workspace/didChangeConfiguration", {{"settings", json::object()}}));
  // Each configuration replaces the one before it as a whole, so wrap falls back from 10 to the 40
  // of the initialization options.
  options.wrap_length = 40;
  EXPECT_EQ(formatted(kUri, text), formatted_by_engine(text, options));
  send(json{{"jsonrpc", "2.0"}, {"id", 1}, {"result", json::array({nullptr})}});
  EXPECT_EQ(formatted(kUri, text), formatted_by_engine(text, options));
}

TEST_F(LanguageServerTest, SettingsThatAreNoLayoutOptionAreReportedNotApplied) {
  start({{"wrap", 99999}, {"in-place", true}, {"keyword-case", "lower"}});
  open("select a from t;\n");
  // The problems are found when the options are put together for a run, not at initialize, so they
  // arrive with the first formatting request.
  const std::vector<json> out =
      send(rpc_request(2, "textDocument/formatting", {{"textDocument", {{"uri", kUri}}}}));
  ASSERT_GE(out.size(), 2u);
  FormatOptions options;
  options.keyword_case = 2;
  // The two refused keys don't spoil the third: lower case still applies, and wrap keeps its
  // default.
  EXPECT_EQ(edited("select a from t;\n", out[0]["result"]), formatted_by_engine("select a from t;\n", options));
  EXPECT_EQ(out[1]["method"], "window/logMessage");
  const std::string problems = out[1]["params"]["message"];
  EXPECT_NE(problems.find("\"wrap\""), std::string::npos);
  EXPECT_NE(problems.find("\"in-place\""), std::string::npos);
}

// Documents in a project folder, as a team's repository holds them.
class ProjectDocumentTest : public LanguageServerTest {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so nothing is written relative to
  // an empty path.
  void SetUp() override { ASSERT_FALSE(folder_.path().empty()); }
  // Writes a file below the folder, making its folders.
  std::string put(const std::string& relative, std::string_view bytes) {
    const std::filesystem::path path = folder_.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    // Writing to the same relative path again is how the tests edit a settings file.
    write_test_file(path.string(), bytes);
    return path.string();
  }

  TestFolder folder_;
};

TEST_F(ProjectDocumentTest, TheFoldersSettingsApplyUnderTheCommandLineAndTheClient) {
  put(".vemo.ini", "[Formatting Options]\nKey Word Case=2\nWrap length=30\n");
  const std::string uri = "file://" + put("src/reports/query.sql", "");
  const char* const words[] = {"--lsp", "--wrap=20"};
  // The command line is taken at construction, so the server is replaced before start()
  // initializes it.
  server = LanguageServer(cli::parse_arguments(words).arguments);
  start();
  const std::string text = "select alpha, beta, gamma, delta from t where x = 1;\n";
  open(text, uri);
  // The settings file two folders up, then the server's command line.
  FormatOptions project;
  project.keyword_case = 2;
  // The file says 30, but --wrap=20 on the command line goes over it; the keyword case comes from
  // the file alone.
  project.wrap_length = 20;
  ASSERT_NE(formatted_by_engine(text, project), formatted_by_engine(text));
  EXPECT_EQ(formatted(uri, text), formatted_by_engine(text, project));
  // The client's settings, over both.
  send(rpc_notification("workspace/didChangeConfiguration",
                        {{"settings", {{"vemo", {{"keyword-case", "keep"}}}}}}));
  FormatOptions client = project;
  client.keyword_case = 1;
  EXPECT_EQ(formatted(uri, text), formatted_by_engine(text, client));
  // An edited settings file counts at once; a document elsewhere never had it.
  put(".vemo.ini", "[Formatting Options]\nMulti Item=0\n");
  // The rewritten file no longer names a keyword case or a wrap length. Those still come from the
  // client (1) and the command line (20), so only multi_item changes.
  client.multi_item = 0;
  EXPECT_EQ(formatted(uri, text), formatted_by_engine(text, client));
  TestFolder elsewhere;
  const std::string other = "file://" + elsewhere.file("query.sql");
  open(text, other);
  // No settings file applies here, which leaves the command line's width and the client's keyword
  // case.
  EXPECT_EQ(formatted(other, text), formatted_by_engine(text, {.wrap_length = 20, .keyword_case = 1}));
}

TEST_F(ProjectDocumentTest, ASettingsFileThatCannotBeReadIsShownAndFormatsNothing) {
  put(".vemo.ini", "[Formatting Options]\nKey Word Case=2\nWrap length=wide\n");
  const std::string uri = "file://" + put("src/query.sql", "");
  start();
  open("select a from t;\n", uri);
  const std::vector<json> out =
      send(rpc_request(2, "textDocument/formatting", {{"textDocument", {{"uri", uri}}}}));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0]["error"]["code"], -32803);
  // The value "wide" stands in the file's third line, and the message begins with the file's name
  // and that line number.
  const std::string place = folder_.file(".vemo.ini") + ":3: ";
  EXPECT_TRUE(out[0]["error"]["message"].get<std::string>().starts_with(place)) << out[0];
  EXPECT_EQ(out[1]["method"], "window/showMessage");
  EXPECT_EQ(out[1]["params"]["type"], 1);
  EXPECT_EQ(out[1]["params"]["message"], out[0]["error"]["message"]);
  // The document tells why while the file stays as it is, shown once.
  std::vector<json> published = server.publish_pending();
  // A single message: the error was already shown with the failed request, so now it comes as a
  // diagnostic without a second showMessage.
  ASSERT_EQ(published.size(), 1u);
  const json& diagnostics = published[0]["params"]["diagnostics"];
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_EQ(diagnostics[0]["severity"], 1);
  EXPECT_EQ(diagnostics[0]["message"], out[0]["error"]["message"]);
  // Mended, the file's settings apply.
  put(".vemo.ini", "[Formatting Options]\nKey Word Case=2\n");
  EXPECT_EQ(formatted(uri, "select a from t;\n"), formatted_by_engine("select a from t;\n", {.keyword_case = 2}));
  published = server.publish_pending();
  // The formatting request marked the document as pending again. The empty list that follows is
  // what removes the old error from the client's display.
  ASSERT_EQ(published.size(), 1u);
  EXPECT_TRUE(published[0]["params"]["diagnostics"].empty());
}

TEST_F(LanguageServerTest, OnlyTheReplyToItsOwnRequestIsTheConfiguration) {
  // Initialized by hand, because start() declares no capabilities and the server asks for the
  // configuration only if the client supports it.
  reply(
      rpc_request(1, "initialize", {{"capabilities", {{"workspace", {{"configuration", true}}}}}}));
  const std::vector<json> asked = send(rpc_notification("initialized"));
  ASSERT_EQ(asked.size(), 1u);
  ASSERT_EQ(asked[0]["method"], "workspace/configuration");
  const json id = asked[0]["id"];
  const std::string text = "select a, b, c from t;\n";
  open(text);
  // The result is an array with one entry for each item asked for. The server asked for one
  // section and takes the first entry.
  const json settings = json::array({{{"keyword-case", "lower"}}});
  // An id 100 higher matches no open request, so the reply is dropped without an error and the
  // next formatting still uses the defaults.
  EXPECT_TRUE(send({{"jsonrpc", "2.0"}, {"id", id.get<int>() + 100}, {"result", settings}}).empty());
  EXPECT_EQ(formatted(kUri, text), formatted_by_engine(text));
  // The matching id applies the settings. The server sends nothing back, since a reply is not
  // itself answered.
  EXPECT_TRUE(send({{"jsonrpc", "2.0"}, {"id", id}, {"result", settings}}).empty());
  EXPECT_EQ(formatted(kUri, text), formatted_by_engine(text, {.keyword_case = 2}));
}

}  // namespace
}  // namespace vemo::lsp
