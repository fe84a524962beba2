// Formatting runs end to end: results, files, text mode, reads across the input
// buffer's edges and what one run leaves for the next.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/test_support.h"
#include "platform/test_folder.h"

namespace vemo {
namespace {

using testing::format_text;
using testing::lines;

const char kPureExample[] =
    "select a, b, c from emp e, dept d where e.deptno = d.deptno and e.sal > "
    "(select avg(sal) from emp) order by a;";

std::string crlf(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

class FormatFile : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(folder_.path().empty()); }
  std::string path(const char* name) const { return folder_.file(name); }

  TestFolder folder_;
};

TEST_F(FormatFile, WorkedExamplesThroughTheProcessEngineInTextMode) {
  std::vector<std::string> shown;
  set_status_sink([&](std::string_view text) { shown.emplace_back(text); });
  write_test_file(path("pure.sql"), kPureExample);
  ASSERT_EQ(format_file(path("pure.sql").c_str(), path("pure.out").c_str()), kFormatOk);
  EXPECT_EQ(read_test_file(path("pure.out")),
            crlf(lines({"SELECT    a, b, c ", "FROM      emp e, dept d ", "WHERE     e.deptno = d.deptno ",
                        "          AND e.sal > (SELECT    avg(sal) ", "                       FROM      emp ",
                        "                      ) ", "ORDER BY  a; ", " ", ""})));

  write_test_file(path("host.c"), "    EXEC SQL UPDATE emp SET sal = :sal WHERE empno = :id;\r\n");
  ASSERT_EQ(format_file(path("host.c").c_str(), path("host.out").c_str()), kFormatOk);
  EXPECT_EQ(read_test_file(path("host.out")),
            "    EXEC SQL \r\n    UPDATE    emp \r\n    SET       sal = :sal \r\n"
            "    WHERE     empno = :id; \r\n\r\n");
  EXPECT_EQ(shown, (std::vector<std::string>{"Treat the text as pure SQL\n", "Treat the text as embedded SQL\n"}));
  // The embedded statement moved the left margin, and the run leaves it there.
  EXPECT_EQ(format_options.starting_indent, 4);
  format_options.starting_indent = 0;
  set_status_sink({});
}

TEST_F(FormatFile, ReportsFilesThatCannotBeOpenedOrWritten) {
  Engine engine;
  write_test_file(path("out.txt"), "keep me");
  EXPECT_EQ(format_file(engine, path("missing.sql").c_str(), path("out.txt").c_str()), kInputNotOpened);
  EXPECT_EQ(read_test_file(path("out.txt")), "keep me");

  write_test_file(path("in.sql"), "select a from t;");
  EXPECT_EQ(format_file(engine, path("in.sql").c_str(), path("no/such/dir/out").c_str()), kOutputNotOpened);
  // A full device: the text did not reach the file, so the run must not claim success.
  if (access("/dev/full", W_OK) == 0) {
    EXPECT_EQ(format_file(engine, path("in.sql").c_str(), "/dev/full"), kOutputNotWritten);
  }
  EXPECT_EQ(format_file(engine, path("in.sql").c_str(), path("out.txt").c_str()), kFormatOk);
}

TEST_F(FormatFile, EmptyInputHasNoStatements) {
  Engine engine;
  std::vector<std::string> shown;
  engine.status_sink = [&](std::string_view text) { shown.emplace_back(text); };
  write_test_file(path("empty.sql"), "");
  write_test_file(path("out.txt"), "old");
  EXPECT_EQ(format_file(engine, path("empty.sql").c_str(), path("out.txt").c_str()), kNoSqlFound);
  EXPECT_EQ(read_test_file(path("out.txt")), "");
  EXPECT_EQ(shown, std::vector<std::string>{"No SQL statements found\n"});
}

TEST_F(FormatFile, FolderIsNoInput) {
  Engine engine;
  EXPECT_EQ(format_file(engine, folder_.path().c_str(), path("out.txt").c_str()), kInputNotOpened);
  EXPECT_EQ(read_test_file(path("out.txt")), "<missing>");
}

TEST(FormatRun, InputConditionsEndTheRunNotTheProcess) {
  struct Case {
    const char* what;
    std::function<FILE*()> open;
    const char* message;
  };
  const Case cases[] = {
      // A folder opens as a stream on Linux, but reading it fails.
      {"read error", [] { return std::fopen("/tmp", "rb"); }, "input in flex scanner failed"},
      // The formatting pass must read the text again, which a pipe cannot give.
      {"pipe", [] { return popen("printf 'select a from t;'", "r"); },
       "input cannot be read again from its start"},
      // Text after a 0x1A would silently drop out of the output.
      {"text after Ctrl-Z", [] { return testing::temporary_file_with("select a from t;\x1A select b from u;"); },
       "input holds text after an end-of-file mark (Ctrl-Z)"},
  };
  for (const Case& c : cases) {
    Engine engine;
    std::vector<std::string> shown;
    engine.status_sink = [&](std::string_view text) { shown.emplace_back(text); };
    FILE* in = c.open();
    ASSERT_NE(in, nullptr) << c.what;
    FILE* out = std::tmpfile();
    EXPECT_EQ(format_stream(engine, in, out), kScannerCondition) << c.what;
    ASSERT_FALSE(shown.empty()) << c.what;
    EXPECT_EQ(shown.back(), c.message) << c.what;
    EXPECT_EQ(engine.out_column, 0) << c.what;
    std::fclose(out);
    if (std::string_view(c.what) == "pipe") {
      pclose(in);
    } else {
      std::fclose(in);
    }
  }
}

TEST(FormatRun, DetectionDecidesBetweenPureEmbeddedAndNothing) {
  struct Case {
    const char* input;
    int16_t result;
    const char* message;
  };
  const Case cases[] = {
      {"SELECT *", 0, "Treat the text as pure SQL\n"},
      {"FROM t", 0, "Treat the text as pure SQL\n"},
      {"RESELECT x", 0, "Treat the text as pure SQL\n"},
      {"SELECT  (x)", 0, "Treat the text as pure SQL\n"},
      {"insert\ninto t", 0, "Treat the text as pure SQL\n"},
      {"SELECT(x)", kNoSqlFound, "No SQL statements found\n"},
      {"SELECT (x)", kNoSqlFound, "No SQL statements found\n"},
      {"x SELECT", kNoSqlFound, "No SQL statements found\n"},
      {"/* select a */ 'select a' \"from t\"", kNoSqlFound, "No SQL statements found\n"},
      {"-- select a", kNoSqlFound, "No SQL statements found\n"},
      // Without line comments the quote would open a string that hides the statement.
      {"-- it's\nselect a from t; -- that's it", 0, "Treat the text as pure SQL\n"},
      {"select a from t; EXEC SQL COMMIT;", 0, "Treat the text as embedded SQL\n"},
      {"/* EXEC SQL */ 'exec sql' select a from t;", 0, "Treat the text as pure SQL\n"},
  };
  for (const Case& c : cases) {
    testing::RunResult run = format_text(c.input);
    EXPECT_EQ(run.result, c.result) << c.input;
    ASSERT_FALSE(run.messages.empty()) << c.input;
    EXPECT_EQ(run.messages.front(), c.message) << c.input;
    if (c.result == kNoSqlFound) {
      EXPECT_EQ(run.output, "") << c.input;
    }
  }
}

TEST(FormatRun, UnbalancedParenthesesAreReportedAndFormattingGoesOn) {
  testing::RunResult stray = format_text("SELECT a FROM b);");
  EXPECT_EQ(stray.messages,
            (std::vector<std::string>{"Treat the text as pure SQL\n", "Unbalanced parenthesis\n"}));
  testing::RunResult open = format_text("SELECT a FROM (b;");
  EXPECT_EQ(open.messages, std::vector<std::string>{"Treat the text as pure SQL\n"});
  // An item that starts a line with no item column stacked.
  testing::RunResult embedded = format_text("/* exec sql x; */\nEXEC SQL COMMIT;\n");
  EXPECT_EQ(embedded.messages[1], "Unbalanced parenthesis\n");
  testing::RunResult wrapped = format_text("EXEC SQL\nx;", [](Engine& e) { e.format_options.wrap_length = 2; });
  EXPECT_EQ(wrapped.messages[1], "Error detected, unbalanced parenthesis near token x");
}

TEST(FormatRun, CrLfInputReadsAsLfAndOutputStoresCrLf) {
  std::string lf = "select a,\nb from t\nwhere x = 'a\nb';\n";
  testing::RunResult from_lf = format_text(lf, {}, true);
  testing::RunResult from_crlf = format_text(crlf(lf), {}, true);
  EXPECT_EQ(from_crlf.output, from_lf.output);
  EXPECT_EQ(from_lf.output, crlf(format_text(lf).output));
  EXPECT_EQ(from_lf.output.find("\n"), from_lf.output.find("\r\n") + 1);
}

TEST(FormatRun, FinalCtrlZEndsTheInput) {
  EXPECT_EQ(format_text("select a from t;\x1A").output, format_text("select a from t;").output);
  EXPECT_EQ(format_text("select a from t;\r\n\x1A").output, format_text("select a from t;\n").output);
  EXPECT_EQ(format_text("\x1A").result, kNoSqlFound);
}

// The input arrives in 8192-byte blocks through a 16384-byte buffer.
TEST(FormatRun, TokensAcrossBlockEdgesStayWhole) {
  for (std::size_t edge : {8192u, 16384u, 24576u}) {
    for (std::size_t offset = 0; offset < 8; ++offset) {
      // Comments of under 8000 bytes fill the text up to the edge, so that the name
      // abcdefgh begins just before it; each comment is copied with a line break.
      std::string input = "select ", expected = "SELECT    ";
      std::size_t fill = edge - offset - input.size();
      while (fill > 0) {
        std::size_t size = std::min<std::size_t>(fill, 7000);
        std::string comment = "/*" + std::string(size - 4, 'c') + "*/";
        input += comment;
        expected += comment + "\n";
        fill -= size;
      }
      input += "abcdefgh from t;";
      expected += lines({"          abcdefgh ", "FROM      t; ", " ", ""});
      EXPECT_EQ(format_text(input).output, expected) << edge << " " << offset;
    }
  }
  // A CR LF split over the edge of a block still reads as one line feed. (After
  // the comma only the blank rule can match, so the scanner reads no further.)
  for (std::size_t edge : {8192u, 16384u}) {
    std::string split = "select a," + std::string(edge - 10, ' ') + "\r\nfrom t;";
    ASSERT_EQ(split[edge - 1], '\r');
    EXPECT_EQ(format_text(split).output, lines({"SELECT    a, ", "FROM      t; ", " ", ""})) << edge;
  }
}

TEST(FormatRun, LongInputsInManyBlocks) {
  std::string input, expected;
  for (int i = 0; i < 2000; ++i) {
    input += "select a" + std::to_string(i) + " from t;\n";
    expected += lines({"SELECT    a" + std::to_string(i) + " ", "FROM      t; ", " ", ""});
  }
  ASSERT_GT(input.size(), 2u * 16384u);
  EXPECT_EQ(format_text(input).output, expected);
}

TEST(FormatRun, TwoRunsInARowAreIndependent) {
  Engine engine;
  engine.crlf_output = false;
  auto run = [&] {
    FILE* in = testing::temporary_file_with("select a from (select b from (c; select x from y;");
    FILE* out = std::tmpfile();
    EXPECT_EQ(format_stream(engine, in, out), kFormatOk);
    std::string text = testing::read_all(out);
    std::fclose(in);
    std::fclose(out);
    return text;
  };
  std::string first = run();
  EXPECT_EQ(run(), first);
}

TEST(FormatRun, PresetColumnIsTakenAsAlreadyUsed) {
  testing::RunResult run = format_text("select a from t;", [](Engine& e) { e.out_column = 10; });
  // SELECT goes at once (its keyword column 0 lies behind column 10), then one blank.
  EXPECT_EQ(run.output, lines({"SELECT a ", "FROM      t; ", " ", ""}));
  testing::RunResult indented = format_text("select a from t;", [](Engine& e) {
    e.out_column = 10;
    e.format_options.starting_indent = 10;
  });
  EXPECT_EQ(indented.output, lines({"SELECT    a ", "          FROM      t; ", " ", ""}));
}

}  // namespace
}  // namespace vemo
