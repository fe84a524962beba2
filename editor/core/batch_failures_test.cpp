// The batch job's failure list: each outcome worded as vemo-format words it,
// and the summary in job list order.
#include "editor/core/batch_failures.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace vemo {
namespace {

// Checks the wording of single outcomes from a table, then the collected summary. The first test
// calls reason_not_formatted directly, while the second records through note and add and compares
// the complete message, so order, counts and line breaks are covered together.
TEST(BatchFailuresTest, ReasonsAreWordedAsTheCommandLineWordsThem) {
  struct Case {
    FileOutcome outcome;
    const char* last_notice;
    const char* reason;
  };
  // The rows cover each source of a reason: an error number, the outcome's own message, the
  // engine's notice with or without a line feed, and the fallback. Result -7 has neither message
  // nor notice, so its number appears in the text. The success row has a notice that must be
  // ignored.
  const Case cases[] = {
      {{FormatResult::kOk, 0, ""}, "Unbalanced parenthesis\n", ""},
      {{FormatResult::kInputNotOpened, ENOENT, ""}, "", "No such file or directory"},
      {{FormatResult::kInputNotOpened, EACCES, "Permission denied"}, "", "Permission denied"},
      {{FormatResult::kNoSqlFound, 0, ""}, "No SQL statements found\n", "No SQL statements found"},
      {{FormatResult::kScannerCondition, 0, ""}, "input buffer overflow", "input buffer overflow"},
      {{FormatResult::kOutputNotWritten, 0, ""}, "", "the output could not be written completely"},
      // The outcome's own words come first, whatever the engine showed.
      {{FormatResult::kBackupNameTaken, 0, "skipped: its backup name /a.sq~ keeps the original of /a.sqx"},
       "Treat the text as pure SQL\n",
       "skipped: its backup name /a.sq~ keeps the original of /a.sqx"},
      {{FormatResult{-7}, 0, ""}, "", "formatting failed (result -7)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(reason_not_formatted(c.outcome, c.last_notice), c.reason)
        << "result " << static_cast<int>(c.outcome.result);
  }
}

TEST(BatchFailuresTest, SummaryListsTheFilesInJobListOrder) {
  BatchFailures failures;
  // A success must leave no trace: if it were recorded, the heading below would count 4 files
  // instead of 3.
  failures.note(0, "/sql/a.sql", {FormatResult::kOk, 0, ""}, "");
  // The job runs from the last entry to the first.
  failures.note(4, "/sql/e.txt", {FormatResult::kNoSqlFound, 0, ""}, "No SQL statements found\n");
  failures.add(3, "/sql/d.sql", "locked");
  failures.note(1, "/sql/b.sql", {FormatResult::kInputNotOpened, ENOENT, ""}, "");
  // Entries were recorded as 4, 3, 1 and must come out as 1, 3, 4. The 5 is simply the argument;
  // no call mentions entry 2.
  EXPECT_EQ(failures.summary(5),
            "3 of 5 files were not formatted:\n"
            "/sql/b.sql: No such file or directory\n"
            "/sql/d.sql: locked\n"
            "/sql/e.txt: No SQL statements found");

  // With one failure in a job of one, both the noun and the verb take the singular.
  BatchFailures one;
  one.note(0, "/q", {FormatResult::kInputNotOpened, ENOENT, ""}, "");
  EXPECT_EQ(one.summary(1), "1 of 1 file was not formatted:\n/q: No such file or directory");
  EXPECT_TRUE(BatchFailures{}.empty());
}

}  // namespace
}  // namespace vemo
