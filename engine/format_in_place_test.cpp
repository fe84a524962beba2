// Tests of formatting files in place: backup names, the swap after a good run,
// and that a failed run leaves the file and its older backup untouched.
#include "engine/format_in_place.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/engine_state.h"
#include "engine/test_support.h"
#include "platform/test_folder.h"

namespace vemo {
namespace {

namespace fs = std::filesystem;

TEST(BackupNameTest, ReplacesLastCharacterAfterLastDotOrAppendsDotTilde) {
  const struct {
    const char* path;
    const char* backup;
  } cases[] = {
      {"REPORT.SQL", "REPORT.SQ~"},
      {"A.TXT", "A.TX~"},
      {"NAME.", "NAME~"},
      {"C:\\MY.DIR\\FILE", "C:\\MY.DIR\\FIL~"},
      {"QUERY", "QUERY.~"},
      {"/srv/sql/orders.sql", "/srv/sql/orders.sq~"},
      {"/srv/v1.2/notes", "/srv/v1.2/note~"},
      {"REPORT.SQ~", "REPORT.SQ~"},
  };
  for (const auto& c : cases) EXPECT_EQ(backup_name(c.path), c.backup) << c.path;
}

std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// What a fresh engine with the same line-end choice makes of the text.
std::string formatted(std::string_view text, bool crlf) {
  const testing::RunResult run = testing::format_text(text, {}, crlf);
  EXPECT_EQ(run.result, kFormatOk);
  return run.output;
}

class FormatInPlaceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(folder_.empty()); }

  TestFolder temp_;
  const fs::path folder_ = temp_.path();
  Engine engine_;
};

constexpr const char* kSql =
    "select name, total from orders o join customers c on o.id = c.id where total > 10;\n";

TEST_F(FormatInPlaceTest, GoodRunReplacesFileAndKeepsOriginalAsBackup) {
  const fs::path file = folder_ / "orders.sql";
  const fs::path backup = folder_ / "orders.sq~";
  write_test_file(file, kSql);
  write_test_file(backup, "an older backup\n");
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  engine_.crlf_output = false;

  ASSERT_EQ(FormatFileInPlace(engine_, file.c_str()), kFormatOk);

  const std::string once = formatted(kSql, false);
  EXPECT_NE(once, kSql);
  EXPECT_EQ(read_test_file(file), once);
  EXPECT_EQ(read_test_file(backup), kSql);
  struct stat status {};
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(names_in(folder_), (std::set<std::string>{"orders.sql", "orders.sq~"}));

  // A second run makes the once-formatted text the backup.
  ASSERT_EQ(FormatFileInPlace(engine_, file.c_str()), kFormatOk);
  EXPECT_EQ(read_test_file(backup), once);
}

TEST_F(FormatInPlaceTest, EngineLineEndChoiceApplies) {
  const fs::path file = folder_ / "q.sql";
  write_test_file(file, kSql);
  engine_.crlf_output = true;
  ASSERT_EQ(FormatFileInPlace(engine_, file.c_str()), kFormatOk);
  const std::string text = read_test_file(file);
  EXPECT_EQ(text, formatted(kSql, true));
  EXPECT_NE(text.find("\r\n"), std::string::npos);
}

TEST_F(FormatInPlaceTest, FailedRunLeavesFileAndOlderBackupAlone) {
  const fs::path file = folder_ / "notes.txt";
  const fs::path backup = folder_ / "notes.tx~";
  const std::string text = "Just some prose, no statements in here.\n";
  write_test_file(file, text);
  write_test_file(backup, "the only other copy\n");

  EXPECT_EQ(FormatFileInPlace(engine_, file.c_str()), kNoSqlFound);
  EXPECT_EQ(FormatFileInPlace(engine_, file.c_str()), kNoSqlFound);

  EXPECT_EQ(read_test_file(file), text);
  EXPECT_EQ(read_test_file(backup), "the only other copy\n");
  EXPECT_EQ(names_in(folder_), (std::set<std::string>{"notes.txt", "notes.tx~"}));
}

TEST_F(FormatInPlaceTest, FileWhoseBackupNameIsItselfIsLeftAlone) {
  const fs::path file = folder_ / "orders.sq~";
  write_test_file(file, kSql);
  EXPECT_EQ(FormatFileInPlace(engine_, file.c_str()), kBackupNotMade);
  EXPECT_EQ(read_test_file(file), kSql);
  EXPECT_EQ(names_in(folder_), (std::set<std::string>{"orders.sq~"}));
}

TEST_F(FormatInPlaceTest, RenameThatFailsLeavesEverythingAsItWas) {
  // A folder in the backup's place cannot be replaced by a file.
  const fs::path file = folder_ / "orders.sql";
  const fs::path backup = folder_ / "orders.sq~";
  write_test_file(file, kSql);
  fs::create_directory(backup);
  write_test_file(backup / "inside", "x");

  EXPECT_EQ(FormatFileInPlace(engine_, file.c_str()), kBackupNotMade);
  EXPECT_EQ(read_test_file(file), kSql);
  EXPECT_EQ(read_test_file(backup / "inside"), "x");
  EXPECT_EQ(names_in(folder_), (std::set<std::string>{"orders.sql", "orders.sq~"}));
}

TEST_F(FormatInPlaceTest, MissingFileOrFolderIsNotOpened) {
  const fs::path file = folder_ / "missing.sql";
  errno = 0;
  EXPECT_EQ(FormatFileInPlace(engine_, file.c_str()), kInputNotOpened);
  EXPECT_EQ(errno, ENOENT);
  fs::create_directory(folder_ / "sub.d");
  EXPECT_EQ(FormatFileInPlace(engine_, (folder_ / "sub.d").c_str()), kInputNotOpened);
  EXPECT_EQ(errno, EISDIR);
  EXPECT_EQ(names_in(folder_), (std::set<std::string>{"sub.d"}));
}

}  // namespace
}  // namespace vemo
