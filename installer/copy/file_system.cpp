// Folder existence, folder creation and free space on POSIX.
#include "installer/copy/file_system.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <limits>

#include "installer/copy/dos_errors.h"
#include "installer/copy/setup_paths.h"

namespace vemo::setup {

bool wsDirExists(const std::string& path) {
  struct stat info;
  return stat(native_path(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int wsMakeDir(const std::string& path) {
  if (mkdir(native_path(path).c_str(), 0777) == 0) return 0;
  return dos_folder_error_from_errno(errno);
}

std::int64_t wsFreeSpace(const std::string& path) {
  std::string folder = native_path(path);
  if (!folder.starts_with('/')) return -1;
  for (;;) {
    struct statvfs info;
    if (statvfs(folder.c_str(), &info) == 0) {
      // Both factors are unsigned 64-bit; only a product beyond the signed
      // range needs a cap.
      const std::uint64_t blocks = info.f_bavail;
      const std::uint64_t size = info.f_frsize;
      const auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
      if (size != 0 && blocks > max / size) return std::numeric_limits<std::int64_t>::max();
      return static_cast<std::int64_t>(blocks * size);
    }
    if (folder == "/") return -1;
    // Up one level: the folder the missing part would be made in.
    const std::size_t last = folder.find_last_of('/');
    folder.resize(last == 0 ? 1 : last);
  }
}

}  // namespace vemo::setup
