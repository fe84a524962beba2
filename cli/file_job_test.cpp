// Tests of one input's run: options start afresh for every input, the engine's
// notices and failures are reported under the input's name, and --check
// compares without writing.
#include "cli/file_job.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "engine/engine_state.h"
#include "engine/engine_test_support.h"
#include "engine/format_in_place.h"
#include "platform/base/base_test_support.h"

namespace vemo::cli {
namespace {

// Drives run_file_job with small inputs in temporary files and checks the outcome, the text
// written and the lines report_outcome prints. print opens both streams for a run and returns
// outcome and text together, and reported turns an outcome into the lines a user would see.
// Several tests pass one Engine through successive runs, so anything a run leaves behind in it can
// show up in the next. The table of failure lines needs no engine, because its outcomes are built
// by hand.
struct Printed {
  JobOutcome outcome;
  std::string text;
};

Printed print(Engine& engine, const RunSettings& settings, const std::string& input) {
  FileHandle in(testing::temporary_file_with(input));
  FileHandle out(tmpfile());
  // The text comes from the open stream, so "x.sql" serves only as the run's name and no such file
  // has to exist.
  JobOutcome outcome = run_file_job(engine, settings, "x.sql", in.get(), out.get());
  return {std::move(outcome), testing::read_all(out.get())};
}

std::string reported(std::string_view name, const JobOutcome& outcome, bool verbose = false) {
  char* text = nullptr;
  std::size_t size = 0;
  FILE* err = open_memstream(&text, &size);
  report_outcome(err, name, outcome, verbose);
  // open_memstream guarantees text and size only after a flush or close, so the stream is closed
  // before they are read. The buffer then belongs to the caller, who frees it once it is copied.
  fclose(err);
  std::string lines(text, size);
  free(text);
  return lines;
}

// Formatting has to change this text, since the --check test expects a difference. It holds no
// carriage return, which the line-end test relies on.
constexpr const char* kSql = "select a, b from t where a = 1 and b = 2;\n";
constexpr const char* kEmbedded = "int main() {\n    EXEC SQL select a into :x from t;\n}\n";

TEST(FileJobTest, EveryInputStartsFromTheGivenOptions) {
  RunSettings settings;
  settings.line_ends = LineEndStyle::kLf;
  Engine fresh;
  // The reference text comes from an engine that has run nothing else.
  const Printed alone = print(fresh, settings, kSql);
  ASSERT_EQ(alone.outcome.result, FormatResult::kOk);

  // An embedded statement moves starting_indent; the next input must not see it.
  Engine engine;
  ASSERT_EQ(print(engine, settings, kEmbedded).outcome.result, FormatResult::kOk);
  // Guards the test itself: had the embedded run left starting_indent as given, the comparison
  // below would pass without proving that the options are reset.
  ASSERT_NE(engine.format_options.starting_indent, settings.options.starting_indent);
  EXPECT_EQ(print(engine, settings, kSql).text, alone.text);
}

TEST(FileJobTest, LineEndsFollowTheInputUnlessForced) {
  RunSettings settings;
  Engine engine;
  const std::string crlf_input = "select a\r\nfrom t;\r\n";
  EXPECT_NE(print(engine, settings, crlf_input).text.find("\r\n"), std::string::npos);
  // The same engine has just written CR LF, so this also shows that the choice does not carry over
  // from one input to the next.
  EXPECT_EQ(print(engine, settings, kSql).text.find('\r'), std::string::npos);
  // Each forced style is tried on an input with the opposite line ends, so merely keeping the
  // input's own would fail.
  settings.line_ends = LineEndStyle::kCrLf;
  EXPECT_NE(print(engine, settings, kSql).text.find("\r\n"), std::string::npos);
  settings.line_ends = LineEndStyle::kLf;
  EXPECT_EQ(print(engine, settings, crlf_input).text.find('\r'), std::string::npos);
}

// What the run took the input for is shown only when asked; the file's name is
// the engine's, for its extension.
TEST(FileJobTest, VerboseNamesTheClassificationAndTheDialect) {
  Engine engine;
  const Printed printed = print(engine, RunSettings{}, "select `a` from t;\n");
  EXPECT_EQ(reported("x.sql", printed.outcome), "");
  EXPECT_EQ(reported("x.sql", printed.outcome, true),
            "x.sql: Dialect: mysql (backtick names)\nx.sql: Treat the text as pure SQL\n");
  EXPECT_EQ(engine.source_name, "x.sql");
}

TEST(FileJobTest, NoticesArriveWithoutTheirLineFeed) {
  Engine engine;
  const Printed printed = print(engine, RunSettings{}, "no statements here\n");
  EXPECT_EQ(printed.outcome.result, FormatResult::kNoSqlFound);
  // The notice has neither a line feed nor a place. The line feed in the reported line below is
  // added by report_outcome.
  EXPECT_EQ(printed.outcome.notices, (std::vector<Notice>{{"No SQL statements found", {}}}));
  EXPECT_EQ(reported("notes.txt", printed.outcome), "notes.txt: No SQL statements found\n");
}

// A named file is the run's source name; standard input (handed over as an
// open stream) has the name it is given, or none, whatever the engine held
// before.
TEST(FileJobTest, TheRunIsNamedAfterItsFile) {
  const TestFolder folder;
  const std::string file = (folder.path() / "orders.sql").string();
  write_test_file(file, kSql);
  Engine engine;
  // Stands for a name left by an earlier run, which the next run has to replace.
  engine.source_name = "earlier.sql";
  FileHandle out(tmpfile());
  // With a null input stream the run opens the named file itself.
  ASSERT_EQ(run_file_job(engine, RunSettings{}, file, nullptr, out.get()).result,
            FormatResult::kOk);
  EXPECT_EQ(engine.source_name, file);
  ASSERT_EQ(print(engine, RunSettings{}, kSql).outcome.result, FormatResult::kOk);
  EXPECT_EQ(engine.source_name, "x.sql");
  FileHandle in(testing::temporary_file_with(kSql));
  ASSERT_EQ(run_file_job(engine, RunSettings{}, "", in.get(), out.get()).result, FormatResult::kOk);
  EXPECT_EQ(engine.source_name, "");
}

TEST(FileJobTest, MissingFileIsReportedWithTheSystemsReason) {
  Engine engine;
  FileHandle out(tmpfile());
  const JobOutcome outcome =
      run_file_job(engine, RunSettings{}, "/nonexistent/orders.sql", nullptr, out.get());
  EXPECT_EQ(outcome.result, FormatResult::kInputNotOpened);
  EXPECT_EQ(outcome.error_number, ENOENT);
  // The line starts with the name handed to report_outcome, not the path that was opened:
  // "/nonexistent/orders.sql" fails, yet "orders.sql" is shown. The reason is the system's text
  // for ENOENT.
  EXPECT_EQ(reported("orders.sql", outcome), "orders.sql: No such file or directory\n");
}

// Without a place the notice is reported as name and text alone; with one, the line also carries
// line, column and "warning:".
JobOutcome with_notice(FormatResult result, std::string notice,
                       std::optional<InputPlace> place = std::nullopt) {
  JobOutcome outcome = outcome_of(result);
  outcome.notices.push_back({std::move(notice), place});
  return outcome;
}

// The message is printed as it stands after the file's name, in place of a text derived from the
// result.
JobOutcome with_failure(FormatResult result, std::string message) {
  JobOutcome outcome = outcome_of(result);
  outcome.message = std::move(message);
  return outcome;
}

TEST(FileJobTest, FailureLinesForEachResult) {
  JobOutcome would_change = outcome_of(FormatResult::kOk);
  would_change.would_change = true;
  // Places count from zero and are printed from one, so {0, 0} becomes 1:1 and {11, 6} becomes
  // 12:7. The pure SQL notice yields no line because reported leaves verbose off unless told
  // otherwise.
  const struct {
    JobOutcome outcome;
    const char* lines;
  } cases[] = {
      {outcome_of(FormatResult::kOutputNotOpened, ENOSPC),
       "a.sql: cannot create the output: No space left on device\n"},
      {outcome_of(FormatResult::kOutputNotWritten),
       "a.sql: the output could not be written completely\n"},
      {with_failure(FormatResult::kBackupNotMade, "cannot rename .a.sql.vemo-new-x to a.sql: Busy"),
       "a.sql: cannot rename .a.sql.vemo-new-x to a.sql: Busy\n"},
      {with_failure(FormatResult::kInputNotOpened, "Permission denied"),
       "a.sql: Permission denied\n"},
      {with_notice(FormatResult::kScannerCondition, "input in flex scanner failed"),
       "a.sql: input in flex scanner failed\n"},
      {std::move(would_change), "a.sql: would be reformatted\n"},
      {with_notice(FormatResult::kOk, "Unbalanced parenthesis"), "a.sql: Unbalanced parenthesis\n"},
      {with_notice(FormatResult::kOk, "Treat the text as pure SQL"), ""},
      {with_notice(FormatResult::kOk, "Unbalanced parenthesis", InputPlace{0, 0}),
       "a.sql:1:1: warning: Unbalanced parenthesis\n"},
      {with_notice(FormatResult::kOk, "Error detected, unbalanced parenthesis near token x",
                   InputPlace{11, 6}),
       "a.sql:12:7: warning: Error detected, unbalanced parenthesis near token x\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(reported("a.sql", c.outcome), c.lines);
  }
}

TEST(FileJobTest, CheckComparesWithoutWriting) {
  RunSettings settings;
  settings.mode = Mode::kCheck;
  Engine engine;
  const Printed changed = print(engine, settings, kSql);
  // A difference is not a failure: the result stays kOk and would_change alone carries the
  // finding.
  EXPECT_EQ(changed.outcome.result, FormatResult::kOk);
  EXPECT_TRUE(changed.outcome.would_change);
  EXPECT_EQ(changed.text, "");

  settings.mode = Mode::kPrint;
  // Formats once for real to get a text that --check must accept, so the test also requires that
  // formatting the formatter's own output changes nothing.
  const std::string formatted = print(engine, settings, kSql).text;
  settings.mode = Mode::kCheck;
  const Printed again = print(engine, settings, formatted);
  EXPECT_EQ(again.outcome.result, FormatResult::kOk);
  EXPECT_FALSE(again.outcome.would_change) << formatted;
}

}  // namespace
}  // namespace vemo::cli
