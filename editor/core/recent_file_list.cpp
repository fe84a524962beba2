// Reading and writing the recent-file list keys File1 .. File4.
#include "editor/core/recent_file_list.h"

#include <algorithm>

#include "platform/profile.h"

namespace vemo {
namespace {

// Maps the list's order onto numbered keys, index 0 to File1 and index 3 to File4, so that
// position alone records how recent a path is.
std::string entry_key(std::size_t index) { return "File" + std::to_string(index + 1); }

}  // namespace

std::vector<std::string> load_recent_file_list(const std::string& ini_path) {
  std::vector<std::string> list;
  for (std::size_t i = 0; i < kRecentFileCount; ++i) {
    std::string path = get_profile_string(kRecentFileSection, entry_key(i), "", ini_path);
    // A gap closes up here: with File2 missing, File3 lands at index 1 and the next save writes it
    // as File2.
    if (!path.empty()) list.push_back(std::move(path));
  }
  return list;
}

bool save_recent_file_list(const std::vector<std::string>& paths, const std::string& ini_path) {
  bool ok = true;
  for (std::size_t i = 0; i < kRecentFileCount; ++i) {
    // The profile call stands before && ok, so a failure at one key does not stop the later ones
    // from being written or removed.
    ok = (i < paths.size() && !paths[i].empty()
              ? write_profile_string(kRecentFileSection, entry_key(i), paths[i], ini_path)
              : remove_profile_key(kRecentFileSection, entry_key(i), ini_path)) &&
         ok;
  }
  return ok;
}

void add_to_recent_file_list(std::vector<std::string>& list, const std::string& path) {
  std::erase(list, path);
  list.insert(list.begin(), path);
  if (list.size() > kRecentFileCount) list.resize(kRecentFileCount);
}

}  // namespace vemo
