// The group building: window placement first, then one pass over the group
// list for the groups and their items, then the minimising and activation.
#include "installer/groups/menu_groups.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "installer/copy/setup_paths.h"
#include "installer/groups/dde_commands.h"
#include "installer/session/setup_texts.h"
#include "platform/profile.h"

namespace vemo::setup {
namespace {

// Fields of the group list and of the group sections, as buffers of this size.
constexpr std::size_t kFieldCapacity = 128;

void write_window_placement(const ScreenInfo& screen, const std::string& progman_ini_path) {
  const int w = screen.width;
  const int h = screen.height;
  char value[64];
  std::snprintf(value, sizeof value, "%d %d %d %d 1", w / 10, h / 10, w - w / 10, h - 2 * (h / 10));
  write_profile_string("Settings", "Window", value, progman_ini_path);
}

// One item of a group's section, with its files in the installation directory.
struct MenuItem {
  std::string title;
  std::string program_path;
  std::string icon_path;  // empty when the line has no icon file
  int icon_index = 0;
};

std::vector<MenuItem> items_of(const SetupSession& session, std::string_view group) {
  std::vector<MenuItem> items;
  std::string program, icon, index;
  for (InfLine line = infFindSection(session.image, group); line != nullptr;
       line = infNextLine(line)) {
    MenuItem& item = items.emplace_back();
    infGetField(line, 1, item.title, kFieldCapacity);
    infGetField(line, 2, program, kFieldCapacity);
    item.program_path = session.install_dir + "/" + wsFileNamePart(program);
    if (infGetField(line, 3, icon, kFieldCapacity)) {
      item.icon_path = session.install_dir + "/" + wsFileNamePart(icon);
    }
    item.icon_index = infGetField(line, 4, index, kFieldCapacity) ? infParseNumber(index) : 0;
  }
  return items;
}

// True when the item's program file was installed: an item is never written
// for a program the copy left out.
bool program_installed(const MenuItem& item) {
  struct stat info;
  return stat(native_path(item.program_path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Opens the group and adds those of its items whose program is installed.
// The group is deleted first, so that running the setup again does not
// duplicate items, only when every program is there: otherwise its existing
// items stay, and an item of an earlier installation that still works is
// not lost for one that would start nothing.
void build_group(SetupSession& session, DdeClient& client, const std::string& group) {
  const std::vector<MenuItem> items = items_of(session, group);
  const bool complete = std::all_of(items.begin(), items.end(), program_installed);
  DdeServer* progman = client.ddeOpenProgman(group, complete);
  if (progman == nullptr) return;
  for (const MenuItem& item : items) {
    if (!program_installed(item)) continue;
    session.dialogs->wsSetProgressText(kTitleLine, item.title);
    client.ddeExecute(progman, format_add_item_command(item.program_path, item.title,
                                                       item.icon_path, item.icon_index));
  }
}

}  // namespace

void wsBuildGroups(SetupSession& session, DdeClient& client, const std::string& progman_ini_path) {
  SetupDialogs& dialogs = *session.dialogs;
  write_window_placement(dialogs.screen(), progman_ini_path);

  const InfLine groups = infFindSection(session.image, kGroupListSection);
  if (groups == nullptr) return;

  dialogs.wsOpenProgress();
  dialogs.wsSetProgressText(kPhaseLine, kGroupsPhase);
  dialogs.wsSetProgressRange(infLineCount(groups));

  std::string name;
  for (InfLine line = groups; line != nullptr; line = infNextLine(line)) {
    infGetField(line, 1, name, kFieldCapacity);
    dialogs.wsSetProgressText(kDescriptionLine, name);
    build_group(session, client, name);
    dialogs.wsAdvanceProgress(1);
  }

  std::string marker;
  for (InfLine line = groups; line != nullptr; line = infNextLine(line)) {
    if (!infGetField(line, 2, marker, kFieldCapacity) || marker.empty()) {
      infGetField(line, 1, name, kFieldCapacity);
      client.ddeExecute(client.progmanWindow(), format_group_command(kShowGroupFormat, name));
    }
  }

  for (InfLine line = groups; line != nullptr; line = infNextLine(line)) {
    if (infGetField(line, 2, marker, kFieldCapacity)) {
      infGetField(line, 1, name, kFieldCapacity);
      client.ddeExecute(client.progmanWindow(), format_group_command(kCreateGroupFormat, name));
      break;
    }
  }

  client.ddeCloseProgman();
  dialogs.wsCloseProgress();
}

}  // namespace vemo::setup
