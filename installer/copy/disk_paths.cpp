// Disk designators to folders.
#include "installer/copy/disk_paths.h"

#include "installer/copy/setup_paths.h"
#include "installer/copy/whole_field.h"
#include "installer/session/setup_texts.h"
#include "platform/base/ascii_case.h"

namespace vemo::setup {

// directory is written only on the paths that return true, so the caller's value survives a
// failure.
bool wsDiskDir(const SetupSession& session, char designator, std::string& directory) {
  if (designator == '0') {
    directory = session.install_dir;
    return true;
  }
  // The user's word for where a disk lies outweighs the script's guess.
  if (const auto confirmed = session.confirmed_disks.find(ascii_upper(designator));
      confirmed != session.confirmed_disks.end()) {
    directory = confirmed->second;
    return true;
  }
  std::string value;
  if (designator == '\0' ||
      !infGetSectionKey(session.image, kDisksSection, std::string_view(&designator, 1), value,
                        std::string::npos)) {
    return false;
  }
  std::string folder = whole_field(value, 1);
  if (!folder.empty() && folder[0] != '.') {
    directory = folder;
    return true;
  }
  std::string_view relative = folder;
  // Strips every leading "./" or ".\", so "././disk2" becomes "disk2"; "../disk2" stays whole
  // because its second character is a dot.
  while (relative.size() >= 2 && relative[0] == '.' &&
         (relative[1] == '/' || relative[1] == '\\')) {
    relative.remove_prefix(2);
  }
  // With the root "/media/cdrom", "disk2" gives "/media/cdrom/disk2"; with the root already
  // "/media/cdrom/disk2", nothing is added.
  directory = session.source_root;
  // A source root the user already pointed into the disk's own folder is not
  // extended a second time.
  if (!contains_ignoring_case(session.source_root, relative)) wsJoinPath(directory, relative);
  return true;
}

std::optional<char> entry_disk(const SetupSession& session, std::string_view entry) {
  std::string folder;
  // The length test must come before entry[1] is read. 0 is refused here because wsDiskDir would
  // accept it; of that call only the success matters, not the folder.
  if (entry.size() < 2 || entry[1] != ':' || entry[0] == '0' ||
      !wsDiskDir(session, entry[0], folder)) {
    return std::nullopt;
  }
  return ascii_upper(entry[0]);
}

void confirm_disk_folder(SetupSession& session, char disk, const std::string& folder) {
  // wsDiskDir looks up the upper-case designator, so a lower-case letter stored here would not be
  // found. Confirming a disk again replaces its folder.
  session.confirmed_disks[disk] = folder;
}

std::string wsResolvePath(const SetupSession& session, std::string_view path) {
  std::string directory;
  if (path.size() < 2 || path[1] != ':' || !wsDiskDir(session, path[0], directory)) {
    return std::string(path);
  }
  // "2:docs/a.txt" becomes the folder of disk 2 joined with "docs/a.txt".
  wsJoinPath(directory, path.substr(2));
  return directory;
}

}  // namespace vemo::setup
