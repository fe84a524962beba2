// The menu server: commands read and carried out on the menu files, and the
// directory that offers it to the installer's conversation.
#include "installer/groups/menu_server.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "installer/groups/menu_command.h"
#include "installer/groups/menu_entries.h"
#include "platform/base/ascii_case.h"
#include "platform/base/replacement_file.h"

namespace vemo::setup {
namespace fs = std::filesystem;
namespace {

// Accepts one leading minus, so "-1" passes while "-" and the empty text do not; the size of the
// number is not limited.
bool is_number(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The folder from a variable when it is set and absolute, else home + fallback.
std::string xdg_folder(const char* variable, const char* fallback) {
  const char* value = getenv(variable);
  if (value != nullptr && value[0] == '/') return value;
  const char* home = getenv("HOME");
  if (home == nullptr || home[0] != '/') return {};
  return std::string(home) + fallback;
}

// Replaces the file at path by bytes through a temporary file in the same
// folder, so that a reader of the menu never sees half a file.
bool write_file_atomically(const std::string& path, const std::string& bytes) {
  const fs::path target(path);
  std::error_code error;
  fs::create_directories(target.parent_path(), error);
  if (error) return false;
  return replace_file(path, bytes, 0644);
}

// A file that was not there counts as removed, because fs::remove reports no error for it. A
// missing file of a group thus does not make deleteGroup fail.
bool remove_file(const std::string& path) {
  std::error_code error;
  fs::remove(path, error);
  return !error;
}

// The regular-file test is needed because a directory can also pass access with X_OK.
bool is_executable_file(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

MenuFolders menu_folders_from_environment() {
  return {xdg_folder("XDG_DATA_HOME", "/.local/share"), xdg_folder("XDG_CONFIG_HOME", "/.config")};
}

std::string MenuServer::applicationsFolder() const { return m_folders.data_home + "/applications"; }

std::string MenuServer::directoriesFolder() const {
  return m_folders.data_home + "/desktop-directories";
}

std::string MenuServer::mergedFolder() const {
  return m_folders.config_home + "/menus/applications-merged";
}

// An empty folder, which is what xdg_folder gives without a usable variable or HOME, would turn
// the paths built on it into "/applications" and the like at the root.
bool MenuServer::foldersUsable() const {
  return m_folders.data_home.starts_with('/') && m_folders.config_home.starts_with('/');
}

// Only looks and creates nothing, so initiate can stay unanswered until start has made the
// folders.
bool MenuServer::ready() const {
  std::error_code error;
  return foldersUsable() && fs::is_directory(applicationsFolder(), error) &&
         fs::is_directory(directoriesFolder(), error) && fs::is_directory(mergedFolder(), error);
}

bool MenuServer::start() {
  if (!foldersUsable()) return false;
  std::error_code error;
  for (const std::string& folder : {applicationsFolder(), directoriesFolder(), mergedFolder()}) {
    fs::create_directories(folder, error);
    if (error) return false;
  }
  return true;
}

// Each text is answered; a malformed or unknown command or wrong arguments only leave acknowledged
// false. Creating a group makes it the current one, which later additem commands go to, so the
// order of commands matters.
DdeReply MenuServer::execute(std::string_view text) {
  DdeReply reply{.answered = true, .acknowledged = false, .terminated = false};
  const std::optional<MenuCommand> command = parse_menu_command(text);
  if (!command || !foldersUsable()) return reply;
  const std::string name = to_ascii_lower(command->name);
  const std::vector<std::string>& args = command->args;
  if (name == "deletegroup" && args.size() == 1 && !args[0].empty()) {
    reply.acknowledged = deleteGroup(args[0]);
  } else if (name == "creategroup" && args.size() == 1 && !args[0].empty()) {
    reply.acknowledged = createGroup(args[0]);
  } else if (name == "additem" && args.size() == 4 && is_number(args[3])) {
    // The icon index args[3] must be a number but goes no further, as the entry names just the
    // icon file.
    reply.acknowledged = addItem(args[0], args[1], args[2]);
  } else if (name == "showgroup" && args.size() == 2 && is_number(args[1])) {
    // A menu has no minimised or restored state: an existing group is shown.
    reply.acknowledged = groupExists(args[0]);
  } else if (name == "exitprogman" && args.size() == 1 && (args[0] == "0" || args[0] == "1")) {
    // Nothing is held in memory that needs saving.
    m_current_group.clear();
    reply.acknowledged = true;
    reply.terminated = true;
  }
  return reply;
}

bool MenuServer::groupExists(const std::string& group) const {
  std::error_code error;
  return !group.empty() && fs::exists(mergedFolder() + "/" + group_merge_file(group), error);
}

bool MenuServer::deleteGroup(const std::string& group) {
  if (m_current_group == group) m_current_group.clear();
  bool ok = remove_file(mergedFolder() + "/" + group_merge_file(group));
  // Goes on after a failure so that as much as possible is removed: remove_file stands left of "&&
  // ok" and therefore runs even when ok is already false.
  ok = remove_file(directoriesFolder() + "/" + group_directory_file(group)) && ok;
  // The prefix ends in "-", which a stem never holds after "vemo-", so deleting "Vemo" looks for
  // "vemo-Vemo-" and leaves the "vemo-Vemo2-" items of Vemo2 alone.
  const std::string prefix = group_item_prefix(group);
  std::error_code error;
  for (fs::directory_iterator it(applicationsFolder(), error), end; !error && it != end;
       it.increment(error)) {
    const std::string file = it->path().filename().string();
    if (file.starts_with(prefix) && file.ends_with(".desktop")) {
      ok = remove_file(it->path().string()) && ok;
    }
  }
  // A missing applications folder holds no items of the group.
  return ok && (!error || error == std::errc::no_such_file_or_directory);
}

// Existing files are kept, so this also serves to activate a group. The merge file comes last
// because groupExists looks for it alone, and the group becomes current only when both files are
// there.
bool MenuServer::createGroup(const std::string& group) {
  std::error_code error;
  const std::string directory = directoriesFolder() + "/" + group_directory_file(group);
  const std::string merge = mergedFolder() + "/" + group_merge_file(group);
  if (!fs::exists(directory, error) &&
      !write_file_atomically(directory, directory_entry_text(group))) {
    return false;
  }
  if (!fs::exists(merge, error) && !write_file_atomically(merge, merge_file_text(group))) {
    return false;
  }
  m_current_group = group;
  return true;
}

bool MenuServer::addItem(const std::string& program, const std::string& title,
                         const std::string& icon) {
  if (m_current_group.empty() || program.empty()) return false;
  // An item without a title is called after its program, as it is listed.
  const std::string name = title.empty() ? fs::path(program).filename().string() : title;
  if (name.empty()) return false;
  // A file that cannot be run, such as a help page, is opened through xdg-open instead.
  const std::string exec =
      is_executable_file(program) ? exec_argument(program) : "xdg-open " + exec_argument(program);
  // The file name comes from group and title, so adding the same title again replaces the entry
  // rather than duplicating it.
  return write_file_atomically(applicationsFolder() + "/" + group_item_file(m_current_group, name),
                               item_entry_text(m_current_group, name, exec, icon));
}

// Answers with the same server each time, so the current group is kept from one initiate to the
// next.
DdeServer* MenuServerDirectory::initiate(std::string_view app, std::string_view topic) {
  const bool progman = equal_ignoring_case(app, "progman") && equal_ignoring_case(topic, "progman");
  return progman && m_server.ready() ? &m_server : nullptr;
}

// Starting means making the folders; ready then holds and the next initiate can be answered.
bool MenuServerDirectory::launch(std::string_view app) {
  return equal_ignoring_case(app, "progman") && m_server.start();
}

}  // namespace vemo::setup
