// Taking script paths apart and joining them, and their translation into the
// paths the file system is given.
#include "installer/copy/setup_paths.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/base/ascii_case.h"

namespace vemo::setup {
namespace {

bool is_separator(char c) { return c == '/' || c == '\\'; }

// Where the file-name part of path begins.
std::size_t file_name_start(std::string_view path) {
  const std::size_t last = path.find_last_of("/\\:");
  return last == std::string_view::npos ? 0 : last + 1;
}

std::string home_folder() {
  const char* home = getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  const passwd* entry = getpwuid(getuid());
  return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

}  // namespace

std::string wsFileNamePart(std::string_view path) {
  return std::string(path.substr(file_name_start(path)));
}

void wsDirPart(std::string& path) {
  std::size_t end = file_name_start(path);
  if (end >= 2 && is_separator(path[end - 1]) && path[end - 2] != ':') --end;
  path.resize(end);
}

void wsJoinPath(std::string& directory, std::string_view name) {
  if (name.size() >= 2 && is_ascii_letter(name[0]) && name[1] == ':') name.remove_prefix(2);
  while (name.size() >= 2 && name[0] == '.' && is_separator(name[1])) name.remove_prefix(2);
  if (name.empty() || name == ".") return;
  // An empty directory is the current one: the name stays relative rather
  // than turning into a path from the root.
  if (!directory.empty() && !is_separator(directory.back()) && directory.back() != ':') {
    directory += '/';
  }
  directory += name;
}

std::string expand_home(std::string_view path) {
  if (!path.starts_with("~/")) return std::string(path);
  const std::string home = home_folder();
  if (home.empty()) return std::string(path);
  std::string expanded = home;
  if (!expanded.ends_with('/')) expanded += '/';
  expanded += path.substr(2);
  return expanded;
}

std::string native_path(std::string_view path) {
  std::string native(path);
  std::replace(native.begin(), native.end(), '\\', '/');
  return expand_home(native);
}

std::string display_path(std::string_view path) {
  std::string shown = std::filesystem::path(native_path(path)).lexically_normal().string();
  if (shown.size() > 1 && shown.ends_with('/')) shown.pop_back();
  return shown;
}

}  // namespace vemo::setup
