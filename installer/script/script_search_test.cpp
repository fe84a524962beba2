// Finding the setup script and loading it from disk: the order of the folders
// searched, the fallbacks of the loader, and files that are not scripts.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "installer/script/setup_script.h"
#include "platform/base/base_test_support.h"

namespace vemo::setup {
namespace {

namespace fs = std::filesystem;

// Each test runs in an empty current folder with a PATH of its own, both put
// back afterwards.
class ScriptSearchTest : public ::testing::Test {
 protected:
  ScriptSearchTest() {
    const char* path = getenv("PATH");
    m_had_path = path != nullptr;
    if (m_had_path) m_saved_path = path;
    m_saved_cwd = fs::current_path();
    fs::create_directory(m_root.file("cwd"));
    fs::current_path(m_root.file("cwd"));
    setPath("");
  }
  ~ScriptSearchTest() override {
    fs::current_path(m_saved_cwd);
    if (m_had_path) {
      setenv("PATH", m_saved_path.c_str(), 1);
    } else {
      unsetenv("PATH");
    }
  }

  void setPath(const std::string& value) { setenv("PATH", value.c_str(), 1); }

  // Makes folder name below the test folder, with a script in it when script
  // is not empty; returns the folder.
  std::string folder(const std::string& name, const std::string& script = "") {
    const std::string path = m_root.file(name);
    fs::create_directories(path);
    if (!script.empty()) write_test_file(path + "/appsetup.inf", script);
    return path;
  }

  // The value of "s.k" in the image, "<none>" when it has none.
  static std::string marker(const InfImage& image) {
    std::string value;
    return infLookup(image, "s.k", value, 64) ? value : "<none>";
  }

  TestFolder m_root;
  fs::path m_saved_cwd;
  std::string m_saved_path;
  bool m_had_path = false;
};

TEST_F(ScriptSearchTest, LoadsTheGivenPathFirst) {
  const std::string dir = folder("given", "[s]\nk=given\n");
  folder("install/system", "[s]\nk=system\n");
  InfImage image;
  EXPECT_TRUE(infLoad(image, dir + "/appsetup.inf", m_root.file("install")));
  EXPECT_EQ(marker(image), "given");
}

TEST_F(ScriptSearchTest, FallsBackToTheInstallationDirectoryThenPath) {
  const std::string install = folder("install", "[s]\nk=install\n");
  folder("install/system", "[s]\nk=system\n");
  {
    InfImage image;
    EXPECT_TRUE(infLoad(image, "appsetup.inf", install));
    EXPECT_EQ(marker(image), "system");
  }
  fs::remove(install + "/system/appsetup.inf");
  {
    // A folder ending in a slash gets no second one.
    InfImage image;
    EXPECT_TRUE(infLoad(image, "appsetup.inf", install + "/"));
    EXPECT_EQ(marker(image), "install");
  }
  fs::remove(install + "/appsetup.inf");
  const std::string on_path = folder("bin", "[s]\nk=path\n");
  setPath(m_root.file("nowhere") + "::" + on_path);
  {
    InfImage image;
    EXPECT_TRUE(infLoad(image, "appsetup.inf", install));
    EXPECT_EQ(marker(image), "path");
  }
  {
    InfImage image;
    EXPECT_TRUE(infLoad(image, "appsetup.inf", ""));
    EXPECT_EQ(marker(image), "path");
  }
}

TEST_F(ScriptSearchTest, FailsWhenNothingOpensOrTheFileIsTooLarge) {
  const std::string install = folder("install");
  InfImage image;
  EXPECT_FALSE(infLoad(image, "appsetup.inf", install));
  EXPECT_FALSE(image.loaded());

  // A folder of the script's name is no script.
  fs::create_directory("appsetup.inf");
  EXPECT_FALSE(infLoad(image, "appsetup.inf", install));
  EXPECT_FALSE(image.loaded());

  const std::string large = m_root.file("large.inf");
  write_test_file(large, "[s]\nk=large\n" + std::string(65536, ' '));
  folder("install/system", "[s]\nk=system\n");
  EXPECT_FALSE(infLoad(image, large, install));
  EXPECT_FALSE(image.loaded());
}

TEST_F(ScriptSearchTest, KeepsTheFirstImageLoaded) {
  const std::string first = folder("first", "[s]\nk=first\n");
  const std::string second = folder("second", "[s]\nk=second\n");
  InfImage image;
  EXPECT_TRUE(infLoad(image, first + "/appsetup.inf", ""));
  EXPECT_TRUE(infLoad(image, second + "/appsetup.inf", ""));
  EXPECT_EQ(marker(image), "first");
}

TEST_F(ScriptSearchTest, FindsTheScriptInCurrentThenProgramThenPathFolders) {
  const std::string cwd = fs::current_path().string();
  const std::string program = folder("program");
  const std::string bin = folder("bin");
  setPath(m_root.file("nowhere") + ":" + bin);
  EXPECT_EQ(find_setup_script(program), "");

  // A folder of the script's name does not count.
  fs::create_directory(bin + "/appsetup.inf");
  EXPECT_EQ(find_setup_script(program), "");
  fs::remove(bin + "/appsetup.inf");

  write_test_file(bin + "/appsetup.inf", "[s]\n");
  EXPECT_EQ(find_setup_script(program), bin + "/appsetup.inf");
  write_test_file(program + "/appsetup.inf", "[s]\n");
  EXPECT_EQ(find_setup_script(program), program + "/appsetup.inf");
  write_test_file("appsetup.inf", "[s]\n");
  EXPECT_EQ(find_setup_script(program), cwd + "/appsetup.inf");
  EXPECT_EQ(find_setup_script(""), cwd + "/appsetup.inf");
}

TEST_F(ScriptSearchTest, ReturnsAnAbsolutePathForARelativeProgramFolder) {
  write_test_file(folder("cwd/program") + "/appsetup.inf", "[s]\n");
  const std::string found = find_setup_script("program");
  EXPECT_EQ(found, fs::current_path().string() + "/program/appsetup.inf");
}

}  // namespace
}  // namespace vemo::setup
