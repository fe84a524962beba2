// Folder existence, folder creation with missing parents, and free space.
#include "installer/copy/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>

#include "installer/copy/dos_errors.h"
#include "platform/base/base_test_support.h"

namespace vemo::setup {
namespace {

TEST(FileSystemTest, MakesFoldersWithTheirMissingParents) {
  TestFolder dir;
  const std::string made = dir.file("made");
  EXPECT_FALSE(wsDirExists(made));
  EXPECT_EQ(wsMakeDir(made), 0);
  EXPECT_TRUE(wsDirExists(made));
  EXPECT_TRUE(wsDirExists(dir.file("made") + "\\"));
  EXPECT_EQ(wsMakeDir(made), 0);  // already there
  EXPECT_EQ(wsMakeDir(dir.file("missing\\deeper/deepest/")), 0);
  EXPECT_TRUE(wsDirExists(dir.file("missing/deeper/deepest")));

  // A file where a folder should be: the folder that could not be made and why.
  write_test_file(dir.file("plain"), "x");
  FolderFault fault;
  EXPECT_EQ(wsMakeDir(dir.file("plain/sub/deeper"), &fault), DosError::kPathNotFound);
  EXPECT_EQ(fault.folder, dir.file("plain/sub"));
  EXPECT_EQ(fault.error, ENOTDIR);
  EXPECT_EQ(wsMakeDir(dir.file("plain"), &fault), DosError::kPathNotFound);
  EXPECT_EQ(fault.folder, dir.file("plain"));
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
