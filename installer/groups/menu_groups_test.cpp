// The group building from a setup script: the commands in their order, the
// progress lines, the window placement, and a group manager that is missing.
#include "installer/groups/menu_groups.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "installer/groups/setup_groups_test_support.h"
#include "installer/session/setup_session_test_support.h"
#include "platform/base/base_test_support.h"
#include "platform/profile.h"

namespace vemo::setup {
namespace {

using Lines = std::vector<std::string>;

// Three groups: Tools without a marker, Extras with an empty one and no item
// section, Vemo with a marker and items of two, three and four fields.
constexpr std::string_view kScript =
    "[progman.groups]\r\n"
    "Tools\r\n"
    "Extras,\r\n"
    "Vemo,1\r\n"
    "[Tools]\r\n"
    "Formatter,vemo-format\r\n"
    "[Vemo]\r\n"
    "\"Vemo Editor\",disk1\\bin\\vemo\r\n"
    "Help,a:help.html,icons/vemo.ico\r\n"
    "Tool,c:\\tools\\tool,tool.ico,7abc\r\n";

// The programs of kScript's items, as the copy put them in place.
constexpr const char* kPrograms[] = {"vemo-format", "vemo", "help.html", "tool"};

// Runs wsBuildGroups with a real folder and profile file but a recording server, directory and
// dialog, so that commands and progress calls can be compared as text. A test calls load first, as
// that fills the session, and sets directory.server when a group manager is to answer.
class MenuGroupsTest : public ::testing::Test {
 protected:
  // Loads the script, with the installation directory holding the programs.
  void load(std::string_view script) {
    ASSERT_TRUE(infLoadBytes(session.image, script));
    session.install_dir = folder.file("vemo");
    session.dialogs = &dialogs;
    std::filesystem::create_directory(session.install_dir);
    // Empty files will do, because the building asks only whether a regular file is there. The
    // icon files are not made, and their paths still go into the commands.
    for (const char* program : kPrograms) write_test_file(folder.file("vemo/") + program, "");
  }
  // lines with "@" standing for the installation directory.
  Lines inInstallDir(Lines lines) const {
    for (std::string& line : lines) {
      for (std::size_t at = line.find('@'); at != std::string::npos; at = line.find('@', at)) {
        line.replace(at, 1, session.install_dir);
        // Steps past the inserted path, so that an "@" within the path itself is not replaced
        // again.
        at += session.install_dir.size();
      }
    }
    return lines;
  }
  std::string windowKey() const {
    return get_profile_string("Settings", "Window", "<none>", progman_ini);
  }

  TestFolder folder;
  // Uses folder in its initialiser, so folder must stay declared before it.
  std::string progman_ini = folder.file("progman.ini");
  FakeSetupDialogs dialogs;
  RecordingServer server;
  RecordingDirectory directory;
  SetupSession session;
};

// The groups are built one after the other, then those without a marker are minimised, then one is
// activated and the conversation ends. Extras takes part in both later steps: its empty marker
// counts as none for minimising, yet the field is present, which makes it the first line to
// activate.
TEST_F(MenuGroupsTest, SendsTheCommandsOfTheScriptInOrder) {
  load(kScript);
  directory.server = &server;
  dialogs.screen_info = {.width = 1024, .height = 768, .colours = 256};
  DdeClient client(directory);
  wsBuildGroups(session, client, progman_ini);

  // Paths keep only the file name under the installation folder: "a:help.html" gives "@/help.html"
  // and "icons/vemo.ico" gives "@/vemo.ico". The index "7abc" is read as 7, and a missing index as
  // 0.
  EXPECT_EQ(server.commands, inInstallDir({
                                 "[deletegroup(Tools)]",
                                 "[creategroup(Tools)]",
                                 "[AddItem(@/vemo-format,Formatter,,0)]",
                                 "[deletegroup(Extras)]",
                                 "[creategroup(Extras)]",
                                 "[deletegroup(Vemo)]",
                                 "[creategroup(Vemo)]",
                                 "[AddItem(@/vemo,Vemo Editor,,0)]",
                                 "[AddItem(@/help.html,Help,@/vemo.ico,0)]",
                                 "[AddItem(@/tool,Tool,@/tool.ico,7)]",
                                 "[showgroup(Tools,2)]",
                                 "[showgroup(Extras,2)]",
                                 "[creategroup(Extras)]",
                                 "[exitprogman(1)]",
                             }));
  EXPECT_EQ(dialogs.calls, (Lines{
                               "open",
                               "text 4001 Building Program Manager Groups...",
                               "range 3",
                               "text 4002 Tools",
                               "text 4003 Formatter",
                               "advance 1",
                               "text 4002 Extras",
                               "advance 1",
                               "text 4002 Vemo",
                               "text 4003 Vemo Editor",
                               "text 4003 Help",
                               "text 4003 Tool",
                               "advance 1",
                               "close",
                           }));
  // A tenth of 1024 by 768 is 102 by 76 in whole numbers; the other two values are 1024 - 102 =
  // 922 and 768 - 2 * 76 = 616.
  EXPECT_EQ(windowKey(), "102 76 922 616 1");
  EXPECT_EQ(client.progmanWindow(), nullptr);
}

TEST_F(MenuGroupsTest, ItemsWhoseProgramIsMissingAreLeftOutAndTheirGroupIsKept) {
  load(kScript);
  // With two of its programs gone Vemo is incomplete, so it gets no deletegroup; the editor item
  // is still added.
  std::filesystem::remove(folder.file("vemo/help.html"));
  std::filesystem::remove(folder.file("vemo/tool"));
  std::filesystem::create_directory(folder.file("vemo/tool"));  // a folder is no program
  directory.server = &server;
  DdeClient client(directory);
  wsBuildGroups(session, client, progman_ini);

  // Tools is complete and made anew; Vemo keeps what it holds, so that its
  // entries from an earlier installation are not lost for ones that start
  // nothing.
  const std::vector<std::string> vemo_group(server.commands.begin() + 5,
                                            server.commands.begin() + 7);
  // Extras fills places 3 and 4 with its delete and create, so Vemo starts at 5 and the minimising
  // at 7.
  EXPECT_EQ(std::vector<std::string>(server.commands.begin(), server.commands.begin() + 3),
            inInstallDir({"[deletegroup(Tools)]", "[creategroup(Tools)]",
                          "[AddItem(@/vemo-format,Formatter,,0)]"}));
  EXPECT_EQ(vemo_group, inInstallDir({"[creategroup(Vemo)]", "[AddItem(@/vemo,Vemo Editor,,0)]"}));
  EXPECT_EQ(server.commands.at(7), "[showgroup(Tools,2)]");
  EXPECT_EQ(dialogs.callsStartingWith("text 4003 "), (Lines{"text 4003 Formatter",
                                                            "text 4003 Vemo Editor"}));
  EXPECT_EQ(dialogs.advanced, 3);
}

TEST_F(MenuGroupsTest, ScriptWithoutGroupListOnlyPlacesTheWindow) {
  load("[data]\ndefdir=c:\\vemo\n");
  directory.server = &server;
  // The other section must outlive the write, and the old Window value must be replaced.
  write_test_file(progman_ini, "[Groups]\nGroup1=x\n[Settings]\nWindow=0 0 10 10 0\n");
  DdeClient client(directory);
  wsBuildGroups(session, client, progman_ini);

  EXPECT_EQ(windowKey(), "64 48 576 384 1");
  EXPECT_EQ(get_profile_string("Groups", "Group1", "", progman_ini), "x");
  EXPECT_TRUE(server.commands.empty());
  EXPECT_TRUE(directory.initiates.empty());
  EXPECT_TRUE(dialogs.calls.empty());
}

// With no server and a failing launch, build_group has nothing to talk to and returns, while the
// window is still placed and the progress runs to its end.
TEST_F(MenuGroupsTest, GroupsArePassedOverWhenNoServerCanBeStarted) {
  load(kScript);
  DdeClient client(directory);
  wsBuildGroups(session, client, progman_ini);

  EXPECT_EQ(dialogs.advanced, 3);
  EXPECT_EQ(dialogs.calls.back(), "close");
  EXPECT_FALSE(directory.launches.empty());
  EXPECT_EQ(windowKey(), "64 48 576 384 1");
}

TEST_F(MenuGroupsTest, ServerThatStopsAnsweringGetsNoMoreCommands) {
  load(kScript);
  // An unanswered command ends the exchange: neither the items of Tools, nor the other groups, nor
  // the closing command reach the server.
  server.replies["[creategroup(Tools)]"] = {
      .answered = false, .acknowledged = false, .terminated = false};
  directory.server = &server;
  DdeClient client(directory);
  wsBuildGroups(session, client, progman_ini);

  EXPECT_EQ(server.commands, (Lines{"[deletegroup(Tools)]", "[creategroup(Tools)]"}));
  EXPECT_EQ(dialogs.advanced, 3);
  EXPECT_EQ(dialogs.calls.back(), "close");
}

}  // namespace
}  // namespace vemo::setup
