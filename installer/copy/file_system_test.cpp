// Folder existence, one-level folder creation and free space.
#include "installer/copy/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include "platform/test_folder.h"

namespace vemo::setup {
namespace {

TEST(FileSystemTest, MakesOneLevelOfFolders) {
  TestFolder dir;
  const std::string made = dir.file("made");
  EXPECT_FALSE(wsDirExists(made));
  EXPECT_EQ(wsMakeDir(made), 0);
  EXPECT_TRUE(wsDirExists(made));
  EXPECT_TRUE(wsDirExists(dir.file("made") + "\\"));

  // Only the last level: a missing parent is path not found.
  EXPECT_EQ(wsMakeDir(dir.file("missing/deeper")), 3);
  EXPECT_FALSE(wsDirExists(dir.file("missing")));

  write_test_file(dir.file("plain"), "x");
  EXPECT_FALSE(wsDirExists(dir.file("plain")));
  EXPECT_EQ(wsMakeDir(dir.file("plain/sub")), 3);
}

TEST(FileSystemTest, ReadsFreeSpaceInSixtyFourBits) {
  TestFolder dir;
  struct statvfs info;
  ASSERT_EQ(statvfs(dir.path().c_str(), &info), 0);
  const auto expected = static_cast<std::int64_t>(info.f_bavail) * info.f_frsize;
  // The nearest existing folder stands for a folder not made yet.
  const std::int64_t free = wsFreeSpace(dir.file("not/made/yet"));
  // Other programs write to the same disk meanwhile; a 32-bit product would be
  // off by whole multiples of 4 GiB, not by a few megabytes.
  EXPECT_NEAR(static_cast<double>(free), static_cast<double>(expected), 64.0 * 1024 * 1024);
  EXPECT_GT(wsFreeSpace(dir.path().string()), 0);
  EXPECT_EQ(wsFreeSpace("relative/folder"), -1);
  EXPECT_EQ(wsFreeSpace(""), -1);
}

}  // namespace
}  // namespace vemo::setup
