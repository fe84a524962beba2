// The menu server on real folders: the files of a group and its items, names
// that try to leave the menu folders, Exec lines, a second installation and
// the deletion of a group; the directory that starts the server.
#include "installer/groups/menu_server.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "installer/groups/menu_entries.h"
#include "platform/base/base_test_support.h"

namespace vemo::setup {
namespace {
namespace fs = std::filesystem;

// Each test gets its own temporary folder and a server that has not been started. No test here
// calls start(), so the commands themselves have to make the menu folders they write into.
class MenuServerTest : public ::testing::Test {
 protected:
  // Checks that the server answered at all and returns whether the answer was positive. A refused
  // command must therefore still be answered, with a negative acknowledgement rather than silence.
  bool run(std::string_view command) {
    const DdeReply reply = server.execute(command);
    EXPECT_TRUE(reply.answered) << command;
    return reply.acknowledged;
  }
  // Every file below the test folder, relative to it.
  std::set<std::string> files() const {
    // A set makes comparisons independent of the order in which the folders are walked. Folders
    // are not listed, so an empty one left behind goes unnoticed.
    std::set<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
      if (entry.is_regular_file()) found.insert(fs::relative(entry.path(), folder.path()).string());
    }
    return found;
  }
  // The file name comes from group_item_file, so callers pass the plain group and title. An item
  // that does not exist reads as "<missing>".
  std::string item(std::string_view group, std::string_view title) const {
    return read_test_file(server.applicationsFolder() + "/" + group_item_file(group, title));
  }

  // Must stay declared before server: members are initialized in declaration order, and the
  // server's folders are built from this one.
  TestFolder folder;
  MenuServer server{{folder.file("data"), folder.file("config")}};
};

TEST_F(MenuServerTest, CreatesTheGroupAndItsItems) {
  const std::string program = folder.file("vemo");
  write_test_file(program, "#!/bin/sh\n");
  // The execute permission makes the Exec line name the program directly. help.html is never
  // created, so its item is opened through xdg-open instead.
  chmod(program.c_str(), 0755);

  EXPECT_TRUE(run("[creategroup(Vemo)]"));
  EXPECT_TRUE(run("[AddItem(" + program + ",Vemo Editor," + folder.file("vemo.ico") + ",0)]"));
  EXPECT_TRUE(run("[AddItem(" + folder.file("help.html") + ",Help,,0)]"));

  // Five files: the test's own program and four from the server. A blank in a title is written as
  // _20 in the file name, while the Name line keeps the title as given.
  EXPECT_EQ(files(), (std::set<std::string>{"vemo", "data/desktop-directories/vemo-Vemo.directory",
                                            "config/menus/applications-merged/vemo-Vemo.menu",
                                            "data/applications/vemo-Vemo-Vemo_20Editor.desktop",
                                            "data/applications/vemo-Vemo-Help.desktop"}));
  EXPECT_EQ(read_test_file(server.directoriesFolder() + "/vemo-Vemo.directory"),
            "[Desktop Entry]\nType=Directory\nName=Vemo\n");
  EXPECT_EQ(item("Vemo", "Vemo Editor"),
            "[Desktop Entry]\nType=Application\nName=Vemo Editor\n"
            "Exec=" +
                program + "\nIcon=" + folder.file("vemo.ico") + "\nCategories=X-vemo-Vemo;\n");
  EXPECT_NE(item("Vemo", "Help").find("\nExec=xdg-open " + folder.file("help.html") + "\n"),
            std::string::npos);
  // Creating an existing group only makes it the one items go to.
  EXPECT_TRUE(run("[creategroup(Vemo)]"));
  EXPECT_TRUE(run("[showgroup(Vemo,2)]"));
  EXPECT_EQ(files().size(), 5u);
  // An item without a title is called after its program.
  EXPECT_TRUE(run("[AddItem(" + program + ",,,0)]"));
  // The empty title was replaced by the last part of the program's path, in the file name as well
  // as in the Name line.
  EXPECT_NE(item("Vemo", "vemo").find("\nName=vemo\n"), std::string::npos);
}

TEST_F(MenuServerTest, ExecQuotesAPathWithABlankAndADollar) {
  const fs::path dir = folder.path() / "my apps" / "$x";
  fs::create_directories(dir);
  const std::string program = (dir / "run").string();
  write_test_file(program, "#!/bin/sh\n");
  chmod(program.c_str(), 0755);

  EXPECT_TRUE(run("[creategroup(G)]"));
  EXPECT_TRUE(run("[AddItem(" + program + ",Run,,0)]"));
  // The literal stands for two backslashes before the dollar in the file. Quoting the Exec
  // argument puts one backslash before the dollar, and escaping the value as a desktop entry
  // string doubles it.
  const std::string quoted = "\"" + folder.path().string() + "/my apps/\\\\$x/run\"";
  EXPECT_NE(item("G", "Run").find("\nExec=" + quoted + "\n"), std::string::npos)
      << item("G", "Run");
}

TEST_F(MenuServerTest, NamesCannotLeaveTheMenuFolders) {
  for (std::string_view group : {"../x", "a/b", "..", "."}) {
    const std::string name(group);
    EXPECT_TRUE(run("[creategroup(" + name + ")]")) << group;
    EXPECT_TRUE(run("[AddItem(/bin/true,../../t/x,,0)]")) << group;
  }
  const std::set<std::string> folders = {"data/applications", "data/desktop-directories",
                                         "config/menus/applications-merged"};
  const std::set<std::string> found = files();
  // Four groups with a directory entry, a merge file and one item each make 4 * 3 = 12. A smaller
  // count would mean that two names shared a file or that one landed outside the test folder.
  EXPECT_EQ(found.size(), 12u);
  for (const std::string& file : found) {
    const fs::path path(file);
    // The parent must be exactly one of the three folders, so a slash in a name may not create a
    // subfolder either.
    EXPECT_TRUE(folders.contains(path.parent_path().string())) << file;
    EXPECT_TRUE(path.filename().string().starts_with("vemo-")) << file;
  }
}

TEST_F(MenuServerTest, DeleteGroupRemovesEverythingOfTheGroupOnly) {
  // Repeats what an installation does: delete the group, create it, add its items. The outcome of
  // the deletion is not checked, since the first time there is no such group.
  const auto install = [&](std::string_view group, std::initializer_list<std::string_view> titles) {
    const std::string name(group);
    run("[deletegroup(" + name + ")]");
    EXPECT_TRUE(run("[creategroup(" + name + ")]"));
    for (std::string_view title : titles) {
      EXPECT_TRUE(run("[AddItem(/bin/true," + std::string(title) + ",,0)]"));
    }
  };
  install("a", {"One", "Two"});
  // The name "ab" begins with "a", so deleting "a" by a bare name prefix would take this group's
  // files too.
  install("ab", {"One"});
  write_test_file(server.applicationsFolder() + "/other.desktop", "[Desktop Entry]\n");
  const std::set<std::string> first = files();

  install("a", {"One", "Two"});
  EXPECT_EQ(files(), first);
  // Leaves "a" as the group that items are added to, which the refused AddItem after the deletion
  // relies on.
  install("a", {"Three"});
  EXPECT_EQ(item("a", "One"), "<missing>");
  EXPECT_NE(item("a", "Three"), "<missing>");

  EXPECT_TRUE(run("[deletegroup(a)]"));
  EXPECT_EQ(files(), (std::set<std::string>{"data/applications/other.desktop",
                                            "data/applications/vemo-ab-One.desktop",
                                            "data/desktop-directories/vemo-ab.directory",
                                            "config/menus/applications-merged/vemo-ab.menu"}));
  // Items go nowhere once their group is gone.
  EXPECT_FALSE(run("[AddItem(/bin/true,Four,,0)]"));
  EXPECT_FALSE(run("[showgroup(a,2)]"));
}

TEST_F(MenuServerTest, RefusesWhatItDoesNotKnow) {
  // Runs before any group has been created, which is why the well-formed AddItem is refused. The
  // last text holds two commands, and only one is accepted at a time.
  for (std::string_view command :
       {"", "[foo(x)]", "[creategroup()]", "[creategroup(a,b)]", "[AddItem(/bin/true,T,,0)]",
        "[showgroup(nothing,2)]", "[exitprogman(2)]", "[deletegroup(a)][creategroup(b)]"}) {
    EXPECT_FALSE(run(command)) << command;
  }
  // Its file names would be longer than a file name can be.
  EXPECT_FALSE(run("[creategroup(" + std::string(100, '/') + ")]"));
  // Besides the letter case, this sets a current group, so the refusals below come from the
  // arguments and not from a missing group.
  EXPECT_TRUE(run("[CREATEGROUP(a)]"));
  for (std::string_view command : {"[AddItem(/bin/true,T,,x)]", "[AddItem(/bin/true,T,)]",
                                   "[AddItem(,T,,0)]", "[showgroup(a,x)]"}) {
    EXPECT_FALSE(run(command)) << command;
  }
  // Calls execute directly because run() drops the terminated flag.
  const DdeReply exit = server.execute("[exitprogman(1)]");
  EXPECT_TRUE(exit.acknowledged);
  EXPECT_TRUE(exit.terminated);
}

TEST(MenuServerDirectoryTest, StartingTheServerMakesItsFolders) {
  TestFolder folder;
  MenuServerDirectory directory({folder.file("data"), folder.file("config")});
  // The folders do not exist yet, so nothing answers until the launch has made them.
  EXPECT_EQ(directory.initiate("PROGMAN", "PROGMAN"), nullptr);
  EXPECT_FALSE(directory.launch("WINFILE"));
  EXPECT_TRUE(directory.launch("PROGMAN"));
  EXPECT_TRUE(fs::is_directory(folder.file("config/menus/applications-merged")));
  EXPECT_NE(directory.initiate("progman", "PROGMAN"), nullptr);
  EXPECT_EQ(directory.initiate("PROGMAN", "Other"), nullptr);

  MenuServerDirectory nowhere({"", ""});
  EXPECT_FALSE(nowhere.launch("PROGMAN"));
  EXPECT_EQ(nowhere.initiate("PROGMAN", "PROGMAN"), nullptr);
}

TEST(MenuFoldersTest, FoldersComeFromTheEnvironment) {
  // Copies the value, since a later setenv may invalidate the pointer from getenv, and keeps an
  // unset variable apart from an empty one.
  const auto saved = [](const char* name) {
    const char* value = getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const auto restore = [](const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  };
  const auto home = saved("HOME"), data = saved("XDG_DATA_HOME"), config = saved("XDG_CONFIG_HOME");

  setenv("HOME", "/home/u", 1);
  setenv("XDG_DATA_HOME", "/d", 1);
  // A relative path is passed over, so the configuration folder falls back to the one below HOME.
  setenv("XDG_CONFIG_HOME", "relative", 1);
  MenuFolders folders = menu_folders_from_environment();
  EXPECT_EQ(folders.data_home, "/d");
  EXPECT_EQ(folders.config_home, "/home/u/.config");
  unsetenv("XDG_DATA_HOME");
  // XDG_CONFIG_HOME is still relative here, so without HOME neither folder has anything left to
  // come from.
  unsetenv("HOME");
  folders = menu_folders_from_environment();
  EXPECT_EQ(folders.data_home, "");
  EXPECT_EQ(folders.config_home, "");

  // The environment belongs to the whole process. The checks above are EXPECT, which carry on
  // after a failure, so these lines are still reached; an ASSERT would skip them.
  restore("HOME", home);
  restore("XDG_DATA_HOME", data);
  restore("XDG_CONFIG_HOME", config);
}

}  // namespace
}  // namespace vemo::setup
