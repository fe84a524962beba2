// The group building: window placement first, then one pass over the group
// list for the groups and their items, then the minimising and activation.
#include "installer/groups/menu_groups.h"

#include <cstdio>
#include <string_view>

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

// Adds the items of the group's section to the group just opened.
void add_items(const SetupSession& session, DdeClient& client, DdeServer* progman,
               std::string_view group) {
  std::string title, program, icon, index;
  for (InfLine line = infFindSection(session.image, group); line != nullptr;
       line = infNextLine(line)) {
    infGetField(line, 1, title, kFieldCapacity);
    infGetField(line, 2, program, kFieldCapacity);
    const std::string program_path = session.install_dir + "/" + wsFileNamePart(program);
    std::string icon_path;
    if (infGetField(line, 3, icon, kFieldCapacity)) {
      icon_path = session.install_dir + "/" + wsFileNamePart(icon);
    }
    const int icon_index = infGetField(line, 4, index, kFieldCapacity) ? infParseNumber(index) : 0;
    session.dialogs->wsSetProgressText(kTitleLine, title);
    client.ddeExecute(progman, format_add_item_command(program_path, title, icon_path, icon_index));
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
    if (DdeServer* progman = client.ddeOpenProgman(name, true)) {
      add_items(session, client, progman, name);
    }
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
