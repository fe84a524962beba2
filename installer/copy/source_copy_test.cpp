// Copying the files of one source path: wildcards, the ".sy$" names, dates and
// execute bits, and the failures of a search, a source and a destination.
#include "installer/copy/source_copy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "installer/copy/dos_errors.h"
#include "platform/base/base_test_support.h"

namespace vemo::setup {
namespace {

// Runs wsCopyFiles on real files, from a source folder into a destination folder that are made
// afresh for each test inside one temporary folder. Tests put files into the source, copy by name
// or pattern, then check the returned code, the names and bytes at the destination and, for
// failures, the CopyFault. A write failure is brought about by a lowered file-size limit, and a
// cancel by a callback that counts its calls.
class SourceCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_dir.path().empty());
    std::filesystem::create_directory(m_source);
    std::filesystem::create_directory(m_dest);
  }
  void put(const std::string& name, const std::string& bytes) {
    write_test_file(m_source + "/" + name, bytes);
  }
  std::string copied(const std::string& name) const { return read_test_file(m_dest + "/" + name); }
  // Lists names with a leading full stop too, so a leftover ".vemo-setup-" temporary would show up
  // in a comparison. Sorted because a directory is read in no set order.
  std::vector<std::string> destNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_dest)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // Must stay declared before the two paths below, whose initialisers call it: members are
  // initialised in order of declaration.
  TestFolder m_dir;
  std::string m_source = m_dir.file("disk1");
  std::string m_dest = m_dir.file("dest");
};

TEST_F(SourceCopyTest, CopiesEveryVisibleRegularMatch) {
  put("b.txt", "bee");
  put("a.txt", std::string(200000, 'a'));  // several transfers of the buffer
  put("c.dat", "sea");
  put(".hidden.txt", "no");
  std::filesystem::create_directory(m_source + "/dir.txt");
  // dir.txt matches the pattern but is not a regular file, and the leading full stop rules out
  // .hidden.txt.
  EXPECT_EQ(wsCopyFiles(m_source + "\\*.txt", m_dest), 0);
  EXPECT_EQ(destNames(), (std::vector<std::string>{"a.txt", "b.txt"}));
  EXPECT_EQ(copied("a.txt"), std::string(200000, 'a'));
  EXPECT_EQ(copied("b.txt"), "bee");

  // "*.*" is every name, also one without a full stop.
  put("README", "read me");
  EXPECT_EQ(wsCopyFiles(m_source + "/*.*", m_dest), 0);
  EXPECT_EQ(destNames(), (std::vector<std::string>{"README", "a.txt", "b.txt", "c.dat"}));
}

TEST_F(SourceCopyTest, KeepsDatesAndExecuteBits) {
  put("tool", "#!/bin/sh\n");
  put("notes.txt", "text");
  chmod((m_source + "/tool").c_str(), 0555);
  chmod((m_source + "/notes.txt").c_str(), 0444);
  // Access time first, then modification time. The 500 nanoseconds show that the copy keeps more
  // than whole seconds.
  const timespec times[2] = {{1000000000, 0}, {900000000, 500}};
  ASSERT_EQ(utimensat(AT_FDCWD, (m_source + "/tool").c_str(), times, 0), 0);
  ASSERT_EQ(wsCopyFiles(m_source + "/*", m_dest), 0);

  struct stat info;
  // Taken before anything reads the copy, since a read may move its access time.
  ASSERT_EQ(stat((m_dest + "/tool").c_str(), &info), 0);
  EXPECT_EQ(info.st_atim.tv_sec, 1000000000);
  EXPECT_EQ(info.st_mtim.tv_sec, 900000000);
  EXPECT_EQ(info.st_mtim.tv_nsec, 500);
  // The mask can be read only by setting it, so the second call puts it back.
  const mode_t mask = umask(0);
  umask(mask);
  // 0555 contributes its execute bits 0111 to 0666, giving 0777 before the mask; with a mask of
  // 022 the copy has 0755.
  EXPECT_EQ(info.st_mode & 0777, 0777 & ~mask);
  // A read-only source still gives a file the user can replace later.
  ASSERT_EQ(stat((m_dest + "/notes.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
  EXPECT_EQ(wsCopyFiles(m_source + "/notes.txt", m_dest), 0);
}

TEST_F(SourceCopyTest, FindsSystemFilesUnderTheirDiskNames) {
  put("VEMO.SY$", "from the disk");
  put("VEMO.SYS", "not this");
  put("a.sy$", "a");
  put("b.sy$", "b");
  put("other.sys", "plain");
  EXPECT_EQ(wsCopyFiles(m_source + "/VEMO.SYS", m_dest), 0);
  // Searched as "*.sy$", which finds a.sy$ and b.sy$. That is a match, so the ".sys" names are not
  // searched and other.sys stays behind; VEMO.SY$ differs in case and does not match.
  EXPECT_EQ(wsCopyFiles(m_source + "/*.sys", m_dest), 0);
  // No "$" file: the ".sys" file itself.
  EXPECT_EQ(wsCopyFiles(m_source + "/other.sys", m_dest), 0);
  EXPECT_EQ(destNames(), (std::vector<std::string>{"VEMO.SYS", "a.sys", "b.sys", "other.sys"}));
  EXPECT_EQ(copied("VEMO.SYS"), "from the disk");
  EXPECT_EQ(copied("a.sys"), "a");

  // Only the text after the first full stop of the name counts, not a full
  // stop in a folder name.
  std::filesystem::create_directory(m_dir.file("disk.2"));
  write_test_file(m_dir.file("disk.2/x.sy$"), "x");
  EXPECT_EQ(wsCopyFiles(m_dir.file("disk.2/x.sys"), m_dest), 0);
  EXPECT_EQ(copied("x.sys"), "x");
  put("y.old.sy$", "y");
  // The text after the first full stop is "old.sys", not "sys", so y.old.sy$ is not tried and the
  // search for the plain name finds nothing.
  EXPECT_EQ(wsCopyFiles(m_source + "/y.old.sys", m_dest), DosError::kFileNotFound);
}

TEST_F(SourceCopyTest, ReportsWhatIsMissingAndWhere) {
  CopyFault fault;
  EXPECT_EQ(wsCopyFiles(m_source + "/none*.txt", m_dest, &fault), DosError::kFileNotFound);
  // The search ended before any file was opened, so there is no path to report.
  EXPECT_TRUE(fault.path.empty());
  EXPECT_EQ(wsCopyFiles(m_dir.file("disk9/a.txt"), m_dest, &fault), DosError::kPathNotFound);

  put("a.txt", "a");
  // The source opens, but the temporary cannot be created in a missing folder, so the fault names
  // the destination file.
  EXPECT_EQ(wsCopyFiles(m_source + "/a.txt", m_dir.file("gone"), &fault), DosError::kPathNotFound);
  EXPECT_EQ(fault.path, m_dir.file("gone") + "/a.txt");
  EXPECT_TRUE(fault.at_destination);
}

TEST_F(SourceCopyTest, LeavesAFileCopiedOntoItself) {
  put("a.txt", "keep me");
  // The destination is found to be the same file as the source before a temporary is made.
  EXPECT_EQ(wsCopyFiles(m_source + "/a.txt", m_source), 0);
  EXPECT_EQ(read_test_file(m_source + "/a.txt"), "keep me");
}

TEST_F(SourceCopyTest, ReportsAnUnreadableSource) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
  put("a.txt", "a");
  put("b.txt", "b");
  chmod((m_source + "/a.txt").c_str(), 0);
  CopyFault fault;
  EXPECT_EQ(wsCopyFiles(m_source + "/*.txt", m_dest, &fault), DosError::kAccessDenied);
  EXPECT_EQ(fault.path, m_source + "/a.txt");
  EXPECT_FALSE(fault.at_destination);
}

// A file-size limit makes a write fall short the way a full disk does.
class FileSizeLimit {
 public:
  // Going over the limit raises SIGXFSZ, which by default ends the process; ignored, it lets the
  // write return an error instead. Lowering just the soft limit allows the destructor to raise it
  // again.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_saved);
    m_old_handler = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_saved;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit goes back first, so the signal stays ignored for as long as the limit is low.
    setrlimit(RLIMIT_FSIZE, &m_saved);
    signal(SIGXFSZ, m_old_handler);
  }

 private:
  rlimit m_saved;
  sighandler_t m_old_handler;
};

TEST_F(SourceCopyTest, AFailedWriteLeavesTheOldFileOrNone) {
  put("a.txt", "small");
  put("b.txt", std::string(5000, 'b'));
  put("c.txt", "never reached");
  write_test_file(m_dest + "/b.txt", "the old b");
  // The limit covers the whole process, so it lives just for the copy and is gone before the test
  // reads or writes files again. At 1000 bytes a.txt fits and the 5000 bytes of b.txt do not.
  const auto copy_with_limit = [&](CopyFault& fault) {
    FileSizeLimit limit(1000);
    return wsCopyFiles(m_source + "/*.txt", m_dest, &fault);
  };
  CopyFault fault;
  EXPECT_EQ(copy_with_limit(fault), DosError::kWriteFault);
  EXPECT_EQ(fault.path, m_dest + "/b.txt");
  EXPECT_TRUE(fault.at_destination);
  EXPECT_EQ(copied("a.txt"), "small");
  EXPECT_EQ(copied("b.txt"), "the old b");
  // No cut file under any name: the temporary is gone too.
  EXPECT_EQ(destNames(), (std::vector<std::string>{"a.txt", "b.txt"}));

  // With no old b.txt to keep, the failed copy must leave none.
  std::filesystem::remove(m_dest + "/b.txt");
  EXPECT_EQ(copy_with_limit(fault), DosError::kWriteFault);
  EXPECT_EQ(destNames(), std::vector<std::string>{"a.txt"});
}

TEST_F(SourceCopyTest, ReplacesASymbolicLinkInsteadOfWritingThroughIt) {
  put("a.txt", "new a");
  const std::string elsewhere = m_dir.file("precious.txt");
  write_test_file(elsewhere, "not the setup's to change");
  ASSERT_EQ(symlink(elsewhere.c_str(), (m_dest + "/a.txt").c_str()), 0);
  ASSERT_EQ(wsCopyFiles(m_source + "/a.txt", m_dest), 0);
  struct stat info;
  // lstat looks at the entry itself; stat would follow a link and report a regular file even if
  // the link were still there.
  ASSERT_EQ(lstat((m_dest + "/a.txt").c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(copied("a.txt"), "new a");
  EXPECT_EQ(read_test_file(elsewhere), "not the setup's to change");
}

TEST_F(SourceCopyTest, StopsBetweenBlocksWhenAskedAndRemovesTheTemporary) {
  const std::string large(200000, 'x');  // four blocks of the buffer
  put("large.bin", large);
  write_test_file(m_dest + "/large.bin", "old");
  int calls = 0;
  // The first call returns true and the second false, so the copy stops with two blocks already in
  // the temporary.
  EXPECT_EQ(wsCopyFiles(m_source + "/large.bin", m_dest, nullptr, [&] { return ++calls < 2; }),
            kCancelledDuringEntry);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(destNames(), std::vector<std::string>{"large.bin"});
  EXPECT_EQ(copied("large.bin"), "old");

  calls = 0;
  // This callback never asks to stop. Three whole blocks are each followed by a call; the shorter
  // fourth is not, so the read that finds the end of the file comes without one.
  EXPECT_EQ(wsCopyFiles(m_source + "/large.bin", m_dest, nullptr, [&] { return ++calls > 0; }), 0);
  EXPECT_EQ(calls, 3);  // before each block after a whole one
  EXPECT_EQ(copied("large.bin"), large);
}

}  // namespace
}  // namespace vemo::setup
