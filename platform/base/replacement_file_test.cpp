// The temporary beside a file: it takes the file's name only when committed,
// and is gone afterwards whichever way its owner ends.
#include "platform/base/replacement_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/base/base_test_support.h"

namespace vemo {
namespace {

// Runs ReplacementFile and replace_file on real folders and finds leftover temporaries by counting
// entries. The count includes dot files, as the temporaries are, but not "." and "..", so a folder
// holding just the target gives 1. Tests count after an inner block closes, because the destructor
// removes an uncommitted temporary there.
std::size_t entries_in(const std::filesystem::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

TEST(ReplacementFileTest, CommitReplacesTheFileOrALinkThereAndLeavesNoTemporary) {
  TestFolder dir;
  const std::string target = dir.file("profile.ini");
  write_test_file(dir.file("elsewhere"), "kept");
  ASSERT_EQ(symlink(dir.file("elsewhere").c_str(), target.c_str()), 0);
  {
    ReplacementFile file(dir.file(".profile.ini.new-"));
    ASSERT_GE(file.fd(), 0);
    EXPECT_TRUE(file.path().starts_with(dir.file(".profile.ini.new-")));
    const std::string block(100000, 'x');
    ASSERT_TRUE(file.write(block));
    ASSERT_TRUE(file.write("end"));
    EXPECT_EQ(read_test_file(target), "kept");  // not yet
    EXPECT_EQ(file.commit(target), 0);
  }
  EXPECT_FALSE(std::filesystem::is_symlink(target));
  EXPECT_EQ(read_test_file(target), std::string(100000, 'x') + "end");
  EXPECT_EQ(read_test_file(dir.file("elsewhere")), "kept");
  // The two entries are the target and "elsewhere"; a leftover temporary would make three.
  EXPECT_EQ(entries_in(dir.path()), 2u);
  EXPECT_TRUE(flush_folder(dir.path().string()));
}

TEST(ReplacementFileTest, AnUncommittedOrFailedTemporaryIsRemovedAndTheFileKept) {
  TestFolder dir;
  const std::string target = dir.file("menu.desktop");
  write_test_file(target, "old");
  {
    ReplacementFile file(dir.file(".menu-"));
    ASSERT_TRUE(file.write("half"));
  }
  EXPECT_EQ(read_test_file(target), "old");
  EXPECT_EQ(entries_in(dir.path()), 1u);

  {
    // A rename into a folder that is missing fails with its errno.
    ReplacementFile file(dir.file(".menu-"));
    ASSERT_TRUE(file.write("new"));
    // The flush and close succeed and the rename fails, so the object keeps its path and the
    // destructor still unlinks the temporary.
    EXPECT_EQ(file.commit(dir.file("gone/menu.desktop")), ENOENT);
  }
  EXPECT_EQ(entries_in(dir.path()), 1u);

  // Cleared so that the ENOENT below must come from the constructor.
  errno = 0;
  const ReplacementFile nowhere(dir.file("gone/.menu-"));
  EXPECT_EQ(nowhere.fd(), -1);
  EXPECT_EQ(errno, ENOENT);
}

TEST(ReplaceFileTest, ReplacesTheContentWithTheGivenModeOrLeavesTheFolderAsItWas) {
  TestFolder dir;
  const std::string target = dir.file("VEMO.INI");
  write_test_file(target, "old");
  ASSERT_TRUE(replace_file(target, "[S]\nK=1\n", 0640));
  EXPECT_EQ(read_test_file(target), "[S]\nK=1\n");
  struct stat info {};
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  // The mask drops the file type bits. The mode is exactly 0640 whatever the umask, since fchmod
  // does not apply it.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(entries_in(dir.path()), 1u);

  EXPECT_FALSE(replace_file(dir.file("gone/VEMO.INI"), "new", 0644));
  EXPECT_EQ(entries_in(dir.path()), 1u);
}

}  // namespace
}  // namespace vemo
