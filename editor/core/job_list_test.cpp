// The job list: no duplicates ignoring case, removal by index, list files in
// reverse order, the Add button's pattern test, and the batch run on disk.
#include "editor/core/job_list.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/format_engine.h"
#include "platform/base/base_test_support.h"

namespace vemo {
namespace {

using Paths = std::vector<std::string>;

// The files a job did not format, as "path: reason", in job list order.
Paths not_formatted(const BatchFailures& failures) {
  Paths lines;
  for (const NotFormattedFile& file : failures.files())
    lines.push_back(file.path + ": " + file.reason);
  return lines;
}

class JobListTest : public ::testing::Test {
 protected:
  // The options belong to the whole process, so a starting_indent set by one test would otherwise
  // reach the next.
  void SetUp() override { format_options() = FormatOptions{}; }

  std::string path(const std::string& name) const { return m_dir.file(name); }
  static void write(const std::string& file, const std::string& bytes) {
    write_test_file(file, bytes);
  }
  static std::string read(const std::string& file) { return read_test_file(file); }

  TestFolder m_dir;
  JobList m_list;
};

TEST_F(JobListTest, AddKeepsInsertionOrderAndRefusesDuplicatesIgnoringCase) {
  EXPECT_TRUE(m_list.add("/sql/B.sql"));
  EXPECT_TRUE(m_list.add("/sql/a.sql"));
  // Matches the first entry apart from letter case; the entry keeps the spelling it was first
  // added with.
  EXPECT_FALSE(m_list.add("/SQL/b.SQL"));
  EXPECT_EQ(m_list.entries(), (Paths{"/sql/B.sql", "/sql/a.sql"}));
}

TEST_F(JobListTest, RemoveTakesExactlyTheSelectedEntries) {
  for (const char* p : {"/0", "/1", "/2", "/3", "/4"}) m_list.add(p);
  // Unsorted, with 3 given twice and 99 past the end. Sorted and made unique this is 0, 1, 3, 99;
  // erasing from the back skips 99 and takes 3, 1 and 0. Erasing 3 twice would also lose "/4".
  m_list.remove({3, 0, 1, 3, 99});
  EXPECT_EQ(m_list.entries(), (Paths{"/2", "/4"}));
}

TEST_F(JobListTest, AddNamedFileSkipsPatterns) {
  EXPECT_FALSE(add_named_file(m_list, "/sql", "*.txt"));
  EXPECT_FALSE(add_named_file(m_list, "/sql", " x.sql"));
  EXPECT_TRUE(add_named_file(m_list, "/sql", "q.sql"));
  // The directory already ends in a slash, so the joined path must not get a second one.
  EXPECT_TRUE(add_named_file(m_list, "/", "r.sql"));
  EXPECT_TRUE(add_named_file(m_list, "/sql/", ""));  // an empty name adds the folder
  EXPECT_EQ(m_list.entries(), (Paths{"/sql/q.sql", "/r.sql", "/sql/"}));
}

TEST_F(JobListTest, SavedListHoldsTheEntriesLastFirstAndLoadsBackReversed) {
  m_list.add("/sql/first.sql");
  m_list.add("/sql/second.sql");
  ASSERT_TRUE(m_list.save(path("jobs.lis")));
  EXPECT_EQ(read(path("jobs.lis")), "/sql/second.sql\r\n/sql/first.sql\r\n");

  JobList loaded;
  ASSERT_TRUE(loaded.load(path("jobs.lis")));
  // save writes last first and load adds in file order, so one round trip reverses the list and a
  // second would restore it.
  EXPECT_EQ(loaded.entries(), (Paths{"/sql/second.sql", "/sql/first.sql"}));
}

TEST_F(JobListTest, LoadSplitsAtWhiteSpaceAndSkipsListedPaths) {
  // Covers a blank, CR LF, a tab and a bare LF as separators, and a last word without a line end.
  // "/A.SQL" repeats "/a.sql" apart from case.
  write(path("jobs.lis"), "/a.sql /b.sql\r\n\t/A.SQL\n/c.sql");
  m_list.add("/c.sql");
  ASSERT_TRUE(m_list.load(path("jobs.lis")));
  // The entry listed beforehand keeps its place at the front, although the file names it last.
  EXPECT_EQ(m_list.entries(), (Paths{"/c.sql", "/a.sql", "/b.sql"}));
}

TEST_F(JobListTest, ListFilesThatCannotBeOpenedFail) {
  m_list.add("/a.sql");
  // Opening a file for writing does not create its folders, so save fails at the open.
  EXPECT_FALSE(m_list.save(path("no/such/folder/jobs.lis")));
  EXPECT_FALSE(m_list.load(path("missing.lis")));
  // A load that cannot open its file leaves the list as it was instead of clearing it.
  EXPECT_EQ(m_list.entries(), Paths{"/a.sql"});
}

TEST_F(JobListTest, BatchRunFormatsEachFileAndKeepsItsBackup) {
  const std::string sql = "select a from t;\r\n";
  write(path("ORDERS.SQL"), sql);
  write(path("NOTES"), sql);
  // Replacing the last letter of this extension by "~" gives the same name again, so there is no
  // separate name for a backup.
  write(path("old.sq~"), sql);
  m_list.add(path("ORDERS.SQL"));
  m_list.add(path("NOTES"));
  m_list.add(path("old.sq~"));
  m_list.add(path("missing.sql"));

  // The run goes from the last entry to the first, yet the failures are expected in list order:
  // entry 2 before entry 3.
  EXPECT_EQ(not_formatted(run_batch_job(m_list)),
            (Paths{path("old.sq~") + ": not formatted in place: the name is its own backup name",
                   path("missing.sql") + ": No such file or directory"}));
  const std::string once = read(path("ORDERS.SQL"));
  EXPECT_NE(once, sql);
  // The backup name replaces the last letter of the extension, while a name without one, such as
  // NOTES below, gets ".~" added.
  EXPECT_EQ(read(path("ORDERS.SQ~")), sql);
  EXPECT_EQ(read(path("NOTES")), once);
  EXPECT_EQ(read(path("NOTES.~")), sql);
  EXPECT_EQ(read(path("old.sq~")), sql);  // a backup name already: left alone
  EXPECT_EQ(read(path("missing.sq~")), "<missing>");

  // A second run replaces the backup with the once-formatted text.
  run_batch_job(m_list);
  // The backup is replaced on every run, so after the second one the original text is no longer on
  // disk.
  EXPECT_EQ(read(path("ORDERS.SQ~")), once);
}

TEST_F(JobListTest, BatchRunNamesEveryFileItDidNotFormatAndWhy) {
  write(path("good.sql"), "select a from t;\r\n");
  write(path("prose.txt"), "Dear reader,\r\n");
  // An empty file name box adds the folder itself.
  for (const char* name : {"gone.sql", "good.sql", "prose.txt", ""}) m_list.add(path(name));
  std::vector<std::string> shown;
  // run_batch_job wraps this sink for each file to catch the reason, and must still pass every
  // text on to it.
  set_status_sink([&shown](std::string_view text) { shown.emplace_back(text); });
  const BatchFailures failures = run_batch_job(m_list);
  // The sink refers to the local vector, so it is removed before the test returns.
  set_status_sink({});

  // The formatted good.sql is absent. The engine's text serves as the reason without the line feed
  // that it carries on the status line.
  EXPECT_EQ(not_formatted(failures), (Paths{path("gone.sql") + ": No such file or directory",
                                            path("prose.txt") + ": No SQL statements found",
                                            path("") + ": Is a directory"}));
  EXPECT_EQ(read(path("prose.txt")), "Dear reader,\r\n");
  // A file the engine gave up on is not moved, so no backup name appears.
  EXPECT_EQ(read(path("prose.tx~")), "<missing>");
  // The engine's texts still reach the status line.
  EXPECT_NE(std::ranges::find(shown, "No SQL statements found\n"), shown.end());
  EXPECT_NE(std::ranges::find(shown, "Treat the text as pure SQL\n"), shown.end());
}

TEST_F(JobListTest, BatchRunKeepsEachFilesLineEndStyle) {
  write(path("unix.sql"), "select a from t;\nselect b from u;\n");
  // Mixed on purpose: the first line ends in CR LF and the second in LF, and the first line
  // decides for the whole file.
  write(path("dos.sql"), "select a from t;\r\nselect b from u;\n");
  m_list.add(path("unix.sql"));
  m_list.add(path("dos.sql"));
  EXPECT_TRUE(not_formatted(run_batch_job(m_list)).empty());
  const std::string unix_text = read(path("unix.sql"));
  const std::string dos_text = read(path("dos.sql"));
  // Compared with its backup to show that the file was rewritten and did not keep its line ends
  // merely by being left alone.
  EXPECT_NE(unix_text, read(path("unix.sq~")));
  EXPECT_EQ(unix_text.find('\r'), std::string::npos) << unix_text;
  std::string dos_as_lf = dos_text;
  std::erase(dos_as_lf, '\r');
  EXPECT_EQ(dos_as_lf, unix_text);
  // One extra byte for each LF: together with the comparison above, this shows as many CRs as
  // there are lines, including those from the statement that ended in a bare LF.
  EXPECT_EQ(dos_text.size(), unix_text.size() + std::ranges::count(unix_text, '\n'));
}

TEST_F(JobListTest, BatchRunNeverGivesTwoFilesOneBackup) {
  // The last entry runs first: q.sqx takes q.sq~, and q.sql is refused.
  write(path("q.sql"), "select a from t;\n");
  write(path("q.sqx"), "select x from y;\n");
  m_list.add(path("q.sql"));
  // Added last and therefore run first, which gives it the backup name that both files would use.
  m_list.add(path("q.sqx"));
  EXPECT_EQ(not_formatted(run_batch_job(m_list)),
            Paths{path("q.sql") + ": skipped: its backup name " + path("q.sq~") +
                  " keeps the original of " + path("q.sqx") + " in this run"});
  // The backup still holds the original of q.sqx; formatting q.sql as well would have overwritten
  // it.
  EXPECT_EQ(read(path("q.sq~")), "select x from y;\n");
  EXPECT_EQ(read(path("q.sql")), "select a from t;\n");
}

TEST_F(JobListTest, BatchRunPutsTheStartingIndentBackAfterEveryFile) {
  // The first file run (the last entry) rewrites starting_indent to the column
  // of its EXEC SQL; the pure SQL file must not start at that column.
  write(path("host.pc"), "int x;\r\n        EXEC SQL select a from t;\r\n");
  write(path("pure.sql"), "select a from t;\r\n");
  // Added first so that it runs after host.pc, whose EXEC SQL stands at column 8.
  m_list.add(path("pure.sql"));
  m_list.add(path("host.pc"));
  format_options().starting_indent = 2;
  run_batch_job(m_list);
  EXPECT_EQ(format_options().starting_indent, 2);
  // Two blanks and the six letters of SELECT make the 8 characters compared; a leaked column would
  // give 8 blanks instead.
  EXPECT_EQ(read(path("pure.sql")).substr(0, 8), "  SELECT");
}

}  // namespace
}  // namespace vemo
