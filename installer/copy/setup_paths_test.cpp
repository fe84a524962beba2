// Script paths: file-name and folder parts, joining, and the home folder.
#include "installer/copy/setup_paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

namespace vemo::setup {
namespace {

// Runs tables of script paths through wsFileNamePart, wsDirPart and wsJoinPath, which work on the
// text alone and need no such files on disk. The home-folder cases use a fixture that gives HOME a
// known value for expand_home and native_path, then puts the caller's environment back.
TEST(SetupPathsTest, TakesPathsApart) {
  struct Case {
    const char* path;
    const char* name;
    const char* folder;
  };
  const Case cases[] = {
      {"disk1\\vemo.exe", "vemo.exe", "disk1"}, {"a/b\\c.txt", "c.txt", "a/b"},
      {"1:vemo.exe", "vemo.exe", "1:"},         {"A:\\vemo.exe", "vemo.exe", "A:\\"},
      {"/vemo.exe", "vemo.exe", "/"},           {"\\vemo.exe", "vemo.exe", "\\"},
      {"/opt/vemo/", "", "/opt/vemo"},          {"vemo.exe", "vemo.exe", ""},
      {"../disk2/*.*", "*.*", "../disk2"},      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(wsFileNamePart(c.path), c.name);
    std::string folder = c.path;
    // wsDirPart cuts its argument in place. For "/opt/vemo/" the file name starts at 10 and the
    // cut moves back to 9; for "A:\vemo.exe" the ":" before the "\" keeps the cut at 3.
    wsDirPart(folder);
    EXPECT_EQ(folder, c.folder);
  }
}

TEST(SetupPathsTest, JoinsNamesToFolders) {
  struct Case {
    const char* folder;
    const char* name;
    const char* joined;
  };
  const Case cases[] = {
      {"/opt/vemo", "vemo.exe", "/opt/vemo/vemo.exe"},
      {"/opt/vemo/", "vemo.exe", "/opt/vemo/vemo.exe"},
      {"/opt\\", "vemo.exe", "/opt\\vemo.exe"},
      {"A:", "vemo.exe", "A:vemo.exe"},
      {"/src", "C:bin\\x", "/src/bin\\x"},
      {"/src", "./.\\disk2", "/src/disk2"},
      {"/src", "../disk2", "/src/../disk2"},
      {"/src", ".", "/src"},
      {"/src", "./", "/src"},
      {"/src", "", "/src"},
      {"", "vemo.exe", "vemo.exe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " + " + c.name);
    std::string folder = c.folder;
    wsJoinPath(folder, c.name);
    EXPECT_EQ(folder, c.joined);
  }
}

class HomeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An empty optional records that HOME was unset, which TearDown must tell apart from a HOME
    // set to an empty text.
    if (const char* home = getenv("HOME")) m_saved = home;
    setenv("HOME", "/home/ann", 1);
  }
  void TearDown() override {
    if (m_saved) {
      setenv("HOME", m_saved->c_str(), 1);
    } else {
      unsetenv("HOME");
    }
  }

 private:
  std::optional<std::string> m_saved;
};

TEST_F(HomeTest, ExpandsOnlyALeadingHomeFolder) {
  EXPECT_EQ(expand_home("~/vemo"), "/home/ann/vemo");
  EXPECT_EQ(expand_home("~/"), "/home/ann/");
  // expand_home looks for "~/" alone; native_path turns "\" into "/" first, so the same start does
  // expand there.
  EXPECT_EQ(expand_home("~\\vemo"), "~\\vemo");
  EXPECT_EQ(expand_home("/opt/~/vemo"), "/opt/~/vemo");
  EXPECT_EQ(expand_home("~vemo"), "~vemo");
  EXPECT_EQ(native_path("~\\vemo\\bin"), "/home/ann/vemo/bin");
  EXPECT_EQ(native_path("disk1\\sub/x.txt"), "disk1/sub/x.txt");
}

}  // namespace
}  // namespace vemo::setup
