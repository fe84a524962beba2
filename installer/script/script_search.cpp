// Finding the setup script and loading it from disk: the folders it is looked
// for in, the fallbacks tried when its path does not open, and the read of
// the whole file for the byte machine.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <new>

#include "installer/script/inf_format.h"
#include "installer/script/setup_script.h"
#include "platform/base/ascii_case.h"

namespace vemo::setup {
namespace {

// Joins a folder and a path with "/", unless the folder already ends in a
// separator; a drive letter and colon in front of the path are dropped.
std::string join(const std::string& folder, std::string_view path) {
  if (path.size() >= 2 && path[1] == ':' && is_ascii_letter(path[0])) {
    path.remove_prefix(2);
  }
  std::string joined = folder;
  if (!joined.empty() && joined.back() != '/' && joined.back() != '\\' && joined.back() != ':') {
    joined += '/';
  }
  joined += path;
  return joined;
}

// The folders named by PATH, in order; empty entries are left out.
std::vector<std::string> path_folders() {
  std::vector<std::string> folders;
  const char* path = std::getenv("PATH");
  if (path == nullptr) return folders;
  std::string_view rest(path);
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    if (!folder.empty()) folders.emplace_back(folder);
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return folders;
}

enum class ReadResult { kNotOpened, kRead, kFailed };

// Reads the whole regular file at path, or just past the script size limit
// for the loader to refuse. Folders and other non-regular files do not open;
// O_NONBLOCK keeps a FIFO from holding the open.
ReadResult read_script(const std::string& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return ReadResult::kNotOpened;
  struct stat info {};
  ReadResult result = ReadResult::kNotOpened;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    result = ReadResult::kRead;
    char block[1024];
    while (bytes.size() <= kMaxScriptBytes) {
      const ssize_t got = ::read(fd, block, sizeof block);
      if (got == 0) break;
      if (got < 0) {
        result = ReadResult::kFailed;
        break;
      }
      bytes.append(block, static_cast<std::size_t>(got));
    }
  }
  ::close(fd);
  return result;
}

}  // namespace

std::string find_setup_script(const std::string& program_dir) {
  std::vector<std::string> folders{"."};
  if (!program_dir.empty()) folders.push_back(program_dir);
  for (std::string& folder : path_folders()) folders.push_back(std::move(folder));
  for (const std::string& folder : folders) {
    const std::filesystem::path candidate = join(folder, kScriptName);
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) {
      const std::filesystem::path full = std::filesystem::absolute(candidate, error);
      if (!error) return full.lexically_normal().string();
    }
  }
  return {};
}

bool infLoad(InfImage& image, const std::string& path, const std::string& install_dir) {
  try {
    std::vector<std::string> candidates{path};
    // Before the installation directory is chosen it is empty, and there is
    // nothing to look in below it.
    if (!install_dir.empty()) {
      candidates.push_back(join(join(install_dir, "system"), path));
      candidates.push_back(join(install_dir, path));
    }
    for (const std::string& folder : path_folders()) candidates.push_back(join(folder, path));
    for (const std::string& candidate : candidates) {
      std::string bytes;
      switch (read_script(candidate, bytes)) {
        case ReadResult::kNotOpened: continue;
        case ReadResult::kRead: return infLoadBytes(image, bytes);
        case ReadResult::kFailed: return false;
      }
    }
  } catch (const std::bad_alloc&) {
  }
  return false;
}

}  // namespace vemo::setup
