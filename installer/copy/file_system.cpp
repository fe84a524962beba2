// Folder existence, folder creation and free space on POSIX.
#include "installer/copy/file_system.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <vector>

#include "installer/copy/dos_errors.h"
#include "installer/copy/setup_paths.h"

namespace vemo::setup {
namespace {

// The folder that holds path: "" for a name without a "/", "/" for a name in
// the root.
std::string parent_of(const std::string& path) {
  const std::size_t last = path.find_last_of('/');
  if (last == std::string::npos) return {};
  return last == 0 ? std::string("/") : path.substr(0, last);
}

}  // namespace

bool wsDirExists(const std::string& path) {
  struct stat info;
  return stat(native_path(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int wsMakeDir(const std::string& path, FolderFault* fault, std::vector<std::string>* made) {
  std::string folder = native_path(path);
  while (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
  // The missing levels, deepest first.
  std::vector<std::string> missing;
  struct stat info;
  for (std::string level = folder; !level.empty() && stat(level.c_str(), &info) != 0;
       level = parent_of(level)) {
    missing.push_back(level);
  }
  for (auto level = missing.rbegin(); level != missing.rend(); ++level) {
    if (mkdir(level->c_str(), 0777) == 0) {
      if (made != nullptr) made->push_back(*level);
      continue;
    }
    // Another program may make the same folder meanwhile.
    if (errno == EEXIST && wsDirExists(*level)) continue;
    const int error = errno;
    if (fault != nullptr) *fault = {*level, error};
    return dos_folder_error_from_errno(error);
  }
  if (missing.empty() && !wsDirExists(folder)) {
    if (fault != nullptr) *fault = {folder, ENOTDIR};
    return dos_folder_error_from_errno(ENOTDIR);
  }
  return 0;
}

void remove_empty_folders(const std::vector<std::string>& made) {
  // rmdir refuses a folder that holds anything.
  for (auto folder = made.rbegin(); folder != made.rend(); ++folder) rmdir(folder->c_str());
}

std::optional<FreeBlocks> wsFreeBlocks(const std::string& path) {
  std::string folder = native_path(path);
  if (!folder.starts_with('/')) return std::nullopt;
  for (;;) {
    struct statvfs info;
    if (statvfs(folder.c_str(), &info) == 0) return FreeBlocks{info.f_frsize, info.f_bavail};
    if (folder == "/") return std::nullopt;
    // Up one level: the folder the missing part would be made in.
    folder = parent_of(folder);
  }
}

std::int64_t wsFreeSpace(const std::string& path) {
  const std::optional<FreeBlocks> free = wsFreeBlocks(path);
  if (!free) return -1;
  // Both factors are unsigned 64-bit; only a product beyond the signed range
  // needs a cap.
  const auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (free->block_size != 0 && free->available > max / free->block_size) {
    return std::numeric_limits<std::int64_t>::max();
  }
  return static_cast<std::int64_t>(free->available * free->block_size);
}

}  // namespace vemo::setup
