// Formatting runs end to end: results, files, text mode, reads across the input
// buffer's edges and what one run leaves for the next.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/engine_test_support.h"
#include "platform/base/base_test_support.h"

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

// The worked examples' layouts are pinned by the layout table; here the same
// texts go through files and the process engine, which must give those bytes
// with every line feed stored as CR LF, read CR LF input as LF, and leave the
// left margin an embedded statement moved.
TEST_F(FormatFile, WorkedExamplesThroughTheProcessEngineInTextMode) {
  const std::string host_line = "    EXEC SQL UPDATE emp SET sal = :sal WHERE empno = :id;\n";
  std::vector<std::string> shown;
  set_status_sink([&](std::string_view text) { shown.emplace_back(text); });
  write_test_file(path("pure.sql"), kPureExample);
  ASSERT_EQ(FormatResult{format_file(path("pure.sql").c_str(), path("pure.out").c_str())},
            FormatResult::kOk);
  EXPECT_EQ(read_test_file(path("pure.out")), crlf(format_text(kPureExample).output));

  write_test_file(path("host.c"), crlf(host_line));
  ASSERT_EQ(FormatResult{format_file(path("host.c").c_str(), path("host.out").c_str())},
            FormatResult::kOk);
  EXPECT_EQ(read_test_file(path("host.out")), crlf(format_text(host_line).output));
  EXPECT_EQ(shown, (std::vector<std::string>{"Dialect: standard (no signal)\n",
                                             "Treat the text as pure SQL\n",
                                             "Dialect: standard (no signal)\n",
                                             "Treat the text as embedded SQL\n"}));
  // The embedded statement moved the left margin, and the run leaves it there.
  EXPECT_EQ(format_options().starting_indent, 4);
  format_options().starting_indent = 0;
  set_status_sink({});
}

// Callers that hold the result as a number (the editor's commands, other
// programs) rely on these values.
TEST_F(FormatFile, ResultsKeepTheirNumbers) {
  const struct {
    FormatResult result;
    int16_t number;
  } cases[] = {
      {FormatResult::kOk, 0},
      {FormatResult::kInputNotOpened, -1},
      {FormatResult::kOutputNotOpened, -2},
      {FormatResult::kScannerCondition, -3},
      {FormatResult::kOutputNotWritten, -4},
      {FormatResult::kBackupNotMade, -12},
      {FormatResult::kAlreadyFormatted, -13},
      {FormatResult::kBackupNameTaken, -14},
      {FormatResult::kInterrupted, -15},
      {FormatResult::kChangedWhileFormatted, -16},
      {FormatResult::kLockedByAnother, -17},
      {FormatResult::kCobolSource, -20},
      {FormatResult::kNoSqlFound, -999},
  };
  for (const auto& c : cases) EXPECT_EQ(static_cast<int16_t>(c.result), c.number);

  // The process engine's entry hands the number on.
  write_test_file(path("empty.sql"), "");
  EXPECT_EQ(format_file(path("missing.sql").c_str(), path("out.txt").c_str()), -1);
  EXPECT_EQ(format_file(path("empty.sql").c_str(), path("out.txt").c_str()), -999);
}

TEST_F(FormatFile, ReportsFilesThatCannotBeOpenedOrWritten) {
  Engine engine;
  write_test_file(path("out.txt"), "keep me");
  EXPECT_EQ(format_file(engine, path("missing.sql").c_str(), path("out.txt").c_str()),
            FormatResult::kInputNotOpened);
  EXPECT_EQ(read_test_file(path("out.txt")), "keep me");

  write_test_file(path("in.sql"), "select a from t;");
  EXPECT_EQ(format_file(engine, path("in.sql").c_str(), path("no/such/dir/out").c_str()),
            FormatResult::kOutputNotOpened);
  // A full device: the text did not reach the file, so the run must not claim success.
  if (access("/dev/full", W_OK) == 0) {
    EXPECT_EQ(format_file(engine, path("in.sql").c_str(), "/dev/full"),
              FormatResult::kOutputNotWritten);
  }
  EXPECT_EQ(format_file(engine, path("in.sql").c_str(), path("out.txt").c_str()),
            FormatResult::kOk);
}

TEST_F(FormatFile, EmptyInputHasNoStatements) {
  Engine engine;
  std::vector<std::string> shown;
  engine.status_sink = [&](std::string_view text) { shown.emplace_back(text); };
  write_test_file(path("empty.sql"), "");
  write_test_file(path("out.txt"), "old");
  EXPECT_EQ(format_file(engine, path("empty.sql").c_str(), path("out.txt").c_str()),
            FormatResult::kNoSqlFound);
  EXPECT_EQ(read_test_file(path("out.txt")), "");
  EXPECT_EQ(shown, std::vector<std::string>{"No SQL statements found\n"});
}

TEST_F(FormatFile, FolderIsNoInput) {
  Engine engine;
  EXPECT_EQ(format_file(engine, folder_.path().c_str(), path("out.txt").c_str()),
            FormatResult::kInputNotOpened);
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
      {"text after Ctrl-Z",
       [] { return testing::temporary_file_with("select a from t;\x1A select b from u;"); },
       "input holds text after an end-of-file mark (Ctrl-Z)"},
  };
  for (const Case& c : cases) {
    Engine engine;
    std::vector<std::string> shown;
    engine.status_sink = [&](std::string_view text) { shown.emplace_back(text); };
    FILE* in = c.open();
    ASSERT_NE(in, nullptr) << c.what;
    FILE* out = std::tmpfile();
    EXPECT_EQ(format_stream(engine, in, out), FormatResult::kScannerCondition) << c.what;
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
    FormatResult result;
    const char* message;
  };
  const Case cases[] = {
      {"SELECT *", FormatResult::kOk, "Treat the text as pure SQL\n"},
      {"FROM t", FormatResult::kOk, "Treat the text as pure SQL\n"},
      {"RESELECT x", FormatResult::kOk, "Treat the text as pure SQL\n"},
      {"SELECT  (x)", FormatResult::kOk, "Treat the text as pure SQL\n"},
      {"insert\ninto t", FormatResult::kOk, "Treat the text as pure SQL\n"},
      {"SELECT(x)", FormatResult::kNoSqlFound, "No SQL statements found\n"},
      {"SELECT (x)", FormatResult::kNoSqlFound, "No SQL statements found\n"},
      {"x SELECT", FormatResult::kNoSqlFound, "No SQL statements found\n"},
      {"/* select a */ 'select a' \"from t\"", FormatResult::kNoSqlFound,
       "No SQL statements found\n"},
      {"-- select a", FormatResult::kNoSqlFound, "No SQL statements found\n"},
      // Without line comments the quote would open a string that hides the statement.
      {"-- it's\nselect a from t; -- that's it", FormatResult::kOk, "Treat the text as pure SQL\n"},
      {"select a from t; EXEC SQL COMMIT;", FormatResult::kOk, "Treat the text as embedded SQL\n"},
      {"/* EXEC SQL */ 'exec sql' select a from t;", FormatResult::kOk,
       "Treat the text as pure SQL\n"},
      // Detection reads comments as the host does: C's do not nest.
      {"/* a /* b */ EXEC SQL COMMIT;", FormatResult::kOk, "Treat the text as embedded SQL\n"},
      // C line comments hide their apostrophes as SQL's line comments do.
      {"// don't panic\nEXEC SQL COMMIT;\nc = 'x';", FormatResult::kOk,
       "Treat the text as embedded SQL\n"},
      // The other statement keywords count as whole words followed by a blank.
      {"ALTER TABLE t ADD c int;", FormatResult::kOk, "Treat the text as pure SQL\n"},
      {"GRANT ALL ON t TO u;\nDROP TABLE v;\nCOMMIT\n", FormatResult::kOk,
       "Treat the text as pure SQL\n"},
      {"rollback work", FormatResult::kOk, "Treat the text as pure SQL\n"},
      {"xdrop table t;", FormatResult::kNoSqlFound, "No SQL statements found\n"},
      {"\xC3\xA9" "ALTER x", FormatResult::kNoSqlFound, "No SQL statements found\n"},
      {"xDROPgrant x", FormatResult::kNoSqlFound, "No SQL statements found\n"},
      {"COMMIT;", FormatResult::kNoSqlFound, "No SQL statements found\n"},
  };
  for (const Case& c : cases) {
    testing::RunResult run = format_text(c.input);
    EXPECT_EQ(run.result, c.result) << c.input;
    ASSERT_FALSE(run.messages.empty()) << c.input;
    // The classification follows the notice that names the dialect.
    EXPECT_EQ(run.messages.back(), c.message) << c.input;
    if (c.result == FormatResult::kNoSqlFound) {
      EXPECT_EQ(run.output, "") << c.input;
    }
  }
}

// Host program source is never laid out as SQL: without EXEC SQL it is not
// formatted at all, whatever SQL words its host text holds; COBOL is refused.
TEST(FormatRun, HostSourceIsNeverPureSql) {
  const std::string informix_c =
      "#include <stdio.h>\n$include sqlca;\nint main() {\n  $int i;\n  $connect to db;\n"
      "  $select a into $i from t;\n}\n";
  const std::string cobol =
      "       PROCEDURE DIVISION.\n           EXEC SQL SELECT ENAME INTO :WS-ENAME FROM EMP\n"
      "           END-EXEC.\n           DISPLAY WS-ENAME.\n";
  struct Case {
    std::string input;
    const char* name;
    FormatResult result;
    const char* message;
  };
  const Case cases[] = {
      {informix_c, "", FormatResult::kNoSqlFound, "No EXEC SQL statements found in host program source\n"},
      {"select a from t;\n", "query.pgc", FormatResult::kNoSqlFound,
       "No EXEC SQL statements found in host program source\n"},
      {cobol, "", FormatResult::kCobolSource, "COBOL source is not supported yet\n"},
      {"select a from t;\n", "PAYROLL.CBL", FormatResult::kCobolSource, "COBOL source is not supported yet\n"},
      // A MySQL comment is no preprocessor line.
      {"# define the table\nselect a from t;\n", "", FormatResult::kOk, "Treat the text as pure SQL\n"},
  };
  for (const Case& c : cases) {
    testing::RunResult run = format_text(c.input, [&](Engine& engine) { engine.source_name = c.name; });
    EXPECT_EQ(run.result, c.result) << c.input;
    ASSERT_FALSE(run.messages.empty()) << c.input;
    EXPECT_NE(std::find(run.messages.begin(), run.messages.end(), c.message), run.messages.end())
        << c.input;
    if (c.result != FormatResult::kOk) {
      EXPECT_EQ(run.output, "") << c.input;
    }
  }
  // With EXEC SQL, the host text around it, $-lines too, is copied as it stands.
  const std::string embedded = "#include <stdio.h>\n$int i;\nEXEC SQL COMMIT;\n";
  testing::RunResult run = format_text(embedded);
  EXPECT_EQ(run.result, FormatResult::kOk);
  EXPECT_EQ(run.output, "#include <stdio.h>\n$int i;\nEXEC SQL \nCOMMIT    ;\n");
}

// The notices come at a statement's end, and only when its parentheses do not
// balance; the layout is the same either way.
TEST(FormatRun, UnbalancedParenthesesAreReportedAndFormattingGoesOn) {
  const std::string unbalanced = "Unbalanced parenthesis\n";
  const struct {
    const char* input;
    std::vector<std::string> notices;  // after the detection pass's
    int16_t wrap_length = 80;
  } cases[] = {
      {"SELECT a FROM b);", {unbalanced}},
      {"SELECT a FROM (b;", {unbalanced}},
      {"SELECT a FROM (b", {unbalanced}},  // at the end of the input
      {"SELECT a FROM b) + (c;", {unbalanced}},
      {"SELECT a FROM t WHERE x = ')' /* ( */ AND f((1));", {}},
      {"(SELECT a FROM t);", {}},
      {"ALTER TABLE t ADD c int; COMMIT;", {}},
      {"EXEC SQL INCLUDE SQLCA;\nEXEC SQL OPEN c;\n", {}},
      // An item at a line start without an item column is named, but only in
      // a statement that does not balance.
      {"EXEC SQL\nx;", {}, 2},
      {"EXEC SQL\nx(;", {"Error detected, unbalanced parenthesis near token x", unbalanced}, 2},
  };
  for (const auto& c : cases) {
    testing::RunResult run =
        format_text(c.input, [&](Engine& e) { e.format_options.wrap_length = c.wrap_length; });
    // After the dialect's and the classification's notices.
    ASSERT_GE(run.messages.size(), 2U) << c.input;
    EXPECT_EQ(std::vector<std::string>(run.messages.begin() + 2, run.messages.end()), c.notices)
        << c.input;
  }
  // The count starts afresh with each statement.
  testing::RunResult two = format_text("select f(a from t; select b) from u; select c from v;");
  EXPECT_EQ(two.messages,
            (std::vector<std::string>{"Dialect: standard (no signal)\n",
                                      "Treat the text as pure SQL\n", unbalanced, unbalanced}));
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
  EXPECT_EQ(format_text("select a from t;\r\n\x1A").output,
            format_text("select a from t;\n").output);
  EXPECT_EQ(format_text("\x1A").result, FormatResult::kNoSqlFound);
}

// The input arrives in 8192-byte blocks through a 16384-byte buffer, which only
// a longer token makes grow.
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
    EXPECT_EQ(format_text(split).output, lines({"SELECT    a, ", "FROM      t; ", " ", ""}))
        << edge;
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

// Block comments and dollar-quoted strings are read piece by piece, so neither
// meets the limit of one token.
TEST(FormatRun, LongCommentsAndDollarQuotesFitTheBuffer) {
  const std::string body(40000, 'x');
  for (const std::string& text : {
           "select a /* " + body + " */ from t;",
           "select $q$" + body + "$q$ from t;",
           "/* " + body + " */\nEXEC SQL COMMIT;\n",
           "EXEC SQL COMMIT; /* " + body + " */\n",
       }) {
    testing::RunResult run = format_text(text);
    EXPECT_EQ(run.result, FormatResult::kOk) << text.substr(0, 20);
    EXPECT_NE(run.output.find(body), std::string::npos) << text.substr(0, 20);
  }
  // The detection pass looks at the character after SELECT's blank without
  // taking it, so the quote opens no string that runs on to the end.
  std::string words;
  while (words.size() < 20000) words += "xy ";
  EXPECT_EQ(format_text("SELECT 'a';" + words).result, FormatResult::kOk);
}

// A host line longer than 16-bit columns reach: the statement is laid out from
// its EXEC SQL, every item past the wrap length on a line of its own.
TEST(FormatRun, HostLinesBeyondSixteenBitColumns) {
  const std::string host(40000, 'h');
  testing::RunResult run = format_text(host + " EXEC SQL SELECT a, b FROM t WHERE c = 1;\n");
  const std::string keywords(40010, ' '), items(40020, ' ');
  EXPECT_EQ(run.output, host + " EXEC SQL SELECT    \n" + items + "a \n" + items + ", \n" + items +
                            "b \n" + keywords + "FROM      \n" + items + "t \n" + keywords +
                            "WHERE     \n" + items + "c \n" + items + "= \n" + items + "1 \n" +
                            items + ";\n");
}

// Formatting formatted text changes nothing, in pure SQL and in host source.
TEST(FormatRun, SecondRunChangesNothing) {
  const char* const inputs[] = {
      kPureExample,
      "select a from t; update t set a = 1; /* x /* y */ */ select $$ a  b $$, 'it''s', x::int, "
      "a->>'k' from u;",
      "create function f() returns int as $f$\nbegin\n  return 1;\nend\n$f$ language plpgsql;\n"
      "select count(*) from (select a from t union select b from u) v where c in (1, 2) group by "
      "d;",
      "#include <stdio.h>\nEXEC SQL INCLUDE SQLCA;\nint f(int id) {\n  /* exec sql in a comment; "
      "*/\n"
      "  EXEC SQL SELECT a, b INTO :a, :b FROM t WHERE id = :id AND c = 'x;y';\n"
      "  printf(\"exec sql %d;\\n\", id); // exec sql\n  EXEC SQL COMMIT; return 0;\n}\n",
      "    EXEC SQL UPDATE emp SET sal = :sal WHERE empno = :id;\n    EXEC SQL COMMIT WORK;  \n",
      "select 'a'\n  'b', count(x) from t where y in(1);",
  };
  for (const char* input : inputs) {
    const std::string once = format_text(input).output;
    EXPECT_EQ(format_text(once).output, once) << input;
  }
}

TEST(FormatRun, TwoRunsInARowAreIndependent) {
  Engine engine;
  engine.crlf_output = false;
  auto run = [&] {
    FILE* in = testing::temporary_file_with("select a from (select b from (c; select x from y;");
    FILE* out = std::tmpfile();
    EXPECT_EQ(format_stream(engine, in, out), FormatResult::kOk);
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
