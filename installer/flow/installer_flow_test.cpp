// The setup program's phases with scripted windows: what is recorded and
// built after a complete copy, and what is not after a cancel or a failure.
#include "installer/flow/installer_flow.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <map>
#include <optional>

#include "installer/copy/file_system.h"
#include "installer/groups/menu_server.h"
#include "installer/session/setup_session_test_support.h"
#include "installer/session/setup_texts.h"
#include "platform/base/base_test_support.h"
#include "platform/profile.h"

namespace vemo::setup {
namespace {

namespace fs = std::filesystem;

constexpr const char* kScript =
    "[data]\ndefdir = ~/Vemo\n"
    "[disks]\n1 = ., \"Disk one\"\n"
    "[app.copy.appstuff]\n#files, 0:\n"
    "[files]\n1:readme.txt, \"the notes\"\n"
    "[progman.groups]\nTools, 1\n"
    "[Tools]\n\"Notes\", readme.txt\n";

// A distribution folder, a destination, a profile folder and menu folders,
// with the current folder and PATH pointing where no other script lies.
class InstallerFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"disk", "dest", "profile", "data", "config", "elsewhere"})
      fs::create_directory(m_folder.path() / name);
    setenv("VEMO_PROFILE_DIR", m_folder.file("profile").c_str(), 1);
    setenv("PATH", m_folder.file("elsewhere").c_str(), 1);
    m_cwd = fs::current_path();
    fs::current_path(m_folder.path() / "elsewhere");
    session.dialogs = &dialogs;
  }
  void TearDown() override { fs::current_path(m_cwd); }

  void writeDistribution(const std::string& script) {
    write_test_file(disk("appsetup.inf"), script);
    write_test_file(disk("readme.txt"), "notes\n");
  }
  std::string disk(const std::string& name) const { return m_folder.file("disk/" + name); }
  std::string dest() const { return m_folder.file("dest/vemo"); }
  std::string installDir() const {
    return get_profile_string("VEMO", "INSTALLDIR", "<none>", profile_path("WIN.INI"));
  }
  int run() {
    MenuServerDirectory menus(MenuFolders{m_folder.file("data"), m_folder.file("config")});
    DdeClient client(menus);
    return wsMain(session, m_folder.file("disk"), client);
  }
  // The boxes, warnings and questions shown, in order.
  std::vector<std::string> messages() const {
    std::vector<std::string> shown;
    for (const std::string& call : dialogs.calls)
      if (call.starts_with("message") || call.starts_with("not copied") ||
          call.starts_with("warn") || call.starts_with("confirm"))
        shown.push_back(call);
    return shown;
  }
  bool menuHasItems() const {
    return fs::exists(m_folder.path() / "data" / "applications") &&
           !fs::is_empty(m_folder.path() / "data" / "applications");
  }

  TestFolder m_folder;
  fs::path m_cwd;
  FakeSetupDialogs dialogs;
  SetupSession session;
};

TEST_F(InstallerFlowTest, CompleteRunCopiesRecordsBuildsGroupsAndSaysSo) {
  writeDistribution(kScript);
  dialogs.typed = {dest()};
  EXPECT_EQ(run(), kSetupEnded);
  EXPECT_EQ(read_test_file(dest() + "/readme.txt"), "notes\n");
  EXPECT_EQ(installDir(), dest());
  EXPECT_EQ(get_profile_string("Settings", "Window", "", profile_path("progman.ini")),
            "64 48 576 384 1");
  EXPECT_TRUE(menuHasItems());
  EXPECT_EQ(messages(), std::vector<std::string>{"message 438"});
  EXPECT_EQ(session.source_root, m_folder.file("disk"));
}

TEST_F(InstallerFlowTest, HomeFolderOfTheTypedDirectoryIsExpanded) {
  writeDistribution(kScript);
  setenv("HOME", m_folder.file("dest").c_str(), 1);
  dialogs.typed = {std::string("~/vemo")};
  EXPECT_EQ(run(), kSetupEnded);
  EXPECT_EQ(installDir(), dest());
  EXPECT_TRUE(fs::exists(dest() + "/readme.txt"));
}

TEST_F(InstallerFlowTest, MissingScriptIsReportedAndNothingRuns) {
  EXPECT_EQ(run(), kSetupFailed);
  EXPECT_EQ(messages(), std::vector<std::string>{"message 372"});
  EXPECT_TRUE(dialogs.callsStartingWith("install").empty());
}

TEST_F(InstallerFlowTest, ConfirmedCancelInTheDirectoryDialogEndsWithoutARecord) {
  writeDistribution(kScript);
  dialogs.typed = {std::nullopt};
  EXPECT_EQ(run(), kSetupEnded);
  EXPECT_EQ(installDir(), "<none>");
  EXPECT_FALSE(fs::exists(dest()));
  EXPECT_TRUE(messages().empty());
}

TEST_F(InstallerFlowTest, DirectoryWithoutRoomIsRefusedAndAskedForAgain) {
  writeDistribution(kScript);
  // A relative path names no file system to test, so it never has room.
  dialogs.typed = {std::string("relative/vemo"), dest()};
  EXPECT_EQ(run(), kSetupEnded);
  EXPECT_EQ(dialogs.callsStartingWith("install").size(), 2u);
  EXPECT_EQ(messages(), (std::vector<std::string>{"warn 435", "message 438"}));
  EXPECT_EQ(installDir(), dest());
}

TEST_F(InstallerFlowTest, SpaceTestComparesTheNeedWithTheFreeBytes) {
  session.install_dir = dest();
  ASSERT_TRUE(infLoadBytes(session.image, "[data]\ndefdir=x\n"));
  EXPECT_TRUE(wsCheckSpace(session)) << "a script without a need passes";

  const std::int64_t free = wsFreeSpace(m_folder.path().string());
  ASSERT_GT(free, 0);
  SetupSession large;
  large.install_dir = dest();
  // The largest need a script can state, 2 GiB less one byte, fits on a
  // file system with more free; a 32-bit count of the free bytes overflowed
  // there and refused the disk.
  ASSERT_TRUE(infLoadBytes(large.image, "[needed.space]\nminspace=2147483647\n"));
  EXPECT_EQ(wsCheckSpace(large), free >= INT32_MAX);
}

TEST_F(InstallerFlowTest, SpaceTestCountsTheFilesOfTheCopyList) {
  // A script whose stated need is too small: the files it copies decide. A
  // sparse file stands for a product larger than the free space.
  const std::optional<FreeBlocks> free = wsFreeBlocks(m_folder.path().string());
  ASSERT_TRUE(free.has_value());
  ASSERT_TRUE(infLoadBytes(session.image,
                           "[needed.space]\nminspace=1\n[disks]\n1=.\n"
                           "[app.copy.appstuff]\n1:large.dat,0:\n"));
  session.source_root = m_folder.file("disk");
  session.install_dir = dest();
  write_test_file(disk("large.dat"), "");
  const auto fits = [&](std::uint64_t blocks) {
    std::filesystem::resize_file(disk("large.dat"), blocks * free->block_size);
    return wsCheckSpace(session);
  };
  EXPECT_TRUE(fits(1));
  // Other programs write to the same disk meanwhile; a margin of 64 MiB.
  EXPECT_FALSE(fits(free->available + (64u << 20) / free->block_size));
}

TEST_F(InstallerFlowTest, CopyThatDoesNotFinishRecordsNothingAndBuildsNoGroups) {
  struct Case {
    const char* name;
    bool remove_source;
    std::deque<PumpResult> pump_answers;
  } cases[] = {
      {"source missing, Exit chosen", true, {}},
      {"quit seen before the first entry", false, {PumpResult::kQuitSeen}},
      {"quit seen after the first entry", false, {PumpResult::kNoQuit, PumpResult::kQuitSeen}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder profile;
    setenv("VEMO_PROFILE_DIR", profile.path().c_str(), 1);
    writeDistribution(kScript);
    if (c.remove_source) fs::remove(disk("readme.txt"));
    dialogs = FakeSetupDialogs();
    dialogs.typed = {dest()};
    dialogs.pump_answers = c.pump_answers;
    session = SetupSession();
    session.dialogs = &dialogs;
    EXPECT_EQ(run(), kSetupFailed);
    EXPECT_EQ(installDir(), "<none>");
    EXPECT_FALSE(fs::exists(profile_path("progman.ini")));
    EXPECT_TRUE(messages().empty());
  }
}

// The text of every desktop entry of the menu, by file name.
std::map<std::string, std::string> menuEntries(const fs::path& data_home) {
  std::map<std::string, std::string> entries;
  const fs::path folder = data_home / "applications";
  if (fs::exists(folder))
    for (const auto& entry : fs::directory_iterator(folder))
      entries[entry.path().filename().string()] = read_test_file(entry.path());
  return entries;
}

// A complete installation into dest() whose menu entry works, and a second
// one into another folder whose errors are ignored.
class SecondInstallationTest : public InstallerFlowTest {
 protected:
  void SetUp() override {
    InstallerFlowTest::SetUp();
    writeDistribution(kScript);
    dialogs.typed = {dest()};
    ASSERT_EQ(run(), kSetupEnded);
    working = menuEntries(m_folder.path() / "data");
    ASSERT_EQ(working.size(), 1u);
    ASSERT_NE(working.begin()->second.find("/dest/vemo/readme.txt"), std::string::npos);
  }
  int runAgainIgnoringErrors(const std::string& typed) {
    dialogs = FakeSetupDialogs();
    dialogs.typed = {typed};
    dialogs.error_answers = {ErrorAnswer::kIgnore};
    session = SetupSession();
    session.dialogs = &dialogs;
    return run();
  }

  std::map<std::string, std::string> working;
};

TEST_F(SecondInstallationTest, IgnoredFilesAreNamedAndGetNoMenuItemWhileTheOldOneStays) {
  // With the file gone from the disk the copy is still done, recorded and
  // completed, as ever, but the box before the completion names the file,
  // and the menu entry still starts the file of the first installation.
  fs::remove(disk("readme.txt"));
  const std::string second = m_folder.file("dest/second");
  EXPECT_EQ(runAgainIgnoringErrors(second), kSetupEnded);
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "not copied 1 file was not copied:\n" + second + "/readme.txt",
                            "message 438"}));
  EXPECT_EQ(installDir(), second);
  EXPECT_EQ(menuEntries(m_folder.path() / "data"), working);
}

TEST_F(SecondInstallationTest, IgnoreAfterAFailedFolderKeepsTheWorkingMenuEntryAndFails) {
  // A file stands where a folder of the new destination would have to be.
  write_test_file(m_folder.file("dest/file"), "");
  EXPECT_EQ(runAgainIgnoringErrors(m_folder.file("dest/file/vemo")), kSetupFailed);
  EXPECT_EQ(dialogs.callsStartingWith("folder error ").size(), 1u);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(installDir(), dest());
  EXPECT_EQ(menuEntries(m_folder.path() / "data"), working);
}

TEST(NotCopiedTextTest, CountsTheFilesAndNamesTheFirstFew) {
  const std::vector<std::string> seven = {"/v/a", "/v/b", "/v/c", "/v/d", "/v/e", "/v/f", "/v/g"};
  EXPECT_EQ(not_copied_text({"/v/a"}), "1 file was not copied:\n/v/a");
  EXPECT_EQ(not_copied_text({seven.begin(), seven.begin() + 5}),
            "5 files were not copied:\n/v/a\n/v/b\n/v/c\n/v/d\n/v/e");
  EXPECT_EQ(not_copied_text(seven),
            "7 files were not copied:\n/v/a\n/v/b\n/v/c\n/v/d\n/v/e\nand 2 more.");
}

}  // namespace
}  // namespace vemo::setup
