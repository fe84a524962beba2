// The directory search for a source path.
#include "installer/copy/source_matches.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "installer/copy/dos_errors.h"
#include "installer/copy/setup_paths.h"
#include "platform/base/ascii_case.h"

namespace vemo::setup {
namespace {

constexpr int kNoMatch = 2;

// The regular, not hidden files of the folder part of path whose names match
// its file-name part, sorted by name: 0, or the DOS code of the search.
int find_matches(std::string_view path, std::vector<std::string>& names) {
  names.clear();
  std::string folder(path);
  wsDirPart(folder);
  std::string pattern = wsFileNamePart(path);
  if (pattern == "*.*") pattern = "*";  // the DOS way of writing every name
  const std::string native = folder.empty() ? std::string(".") : native_path(folder);
  DIR* dir = opendir(native.c_str());
  if (dir == nullptr) return dos_folder_error_from_errno(errno);
  while (const dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    struct stat info;
    if (name[0] == '.' || fnmatch(pattern.c_str(), name, 0) != 0 ||
        fstatat(dirfd(dir), name, &info, 0) != 0 || !S_ISREG(info.st_mode)) {
      continue;
    }
    names.emplace_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names.empty() ? kNoMatch : 0;
}

// True when the text after the first full stop of the file-name part of path
// is "sys" in any case: such files lie on the disk with a "$" for the "s".
bool names_system_file(std::string_view path) {
  const std::string name = wsFileNamePart(path);
  const std::size_t stop = name.find('.');
  if (stop == std::string::npos || name.size() - stop != 4) return false;
  return equal_ignoring_case(std::string_view(name).substr(stop + 1), "sys");
}

}  // namespace

SourceMatches wsMatchSource(std::string_view source) {
  SourceMatches matches;
  std::string path(source);
  if (names_system_file(source)) {
    path.back() = '$';
    matches.alternative = find_matches(path, matches.names) == 0;
  }
  if (!matches.alternative) {
    path = source;
    matches.code = find_matches(path, matches.names);
  }
  matches.folder = path;
  wsDirPart(matches.folder);
  return matches;
}

std::string copied_name(const SourceMatches& matches, std::string_view source,
                        const std::string& name) {
  if (!matches.alternative) return name;
  // The "$" becomes the source's own last letter, which also names each match
  // of a wildcard pattern.
  std::string proper = name;
  proper.back() = source.back();
  return proper;
}

}  // namespace vemo::setup
