// Backup names and the two halves of a path they are made from.
#include "engine/backup_name.h"

namespace vemo {

std::string_view file_name_part(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string folder_part(std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

std::string backup_name(std::string_view path) {
  std::string backup(path);
  if (file_name_part(path).find('.') == std::string_view::npos) {
    backup += ".~";
  } else {
    // The part from the name's last "." runs to the end of the path, so its
    // last character is the path's last one (the "." itself for "NAME.").
    backup.back() = '~';
  }
  return backup;
}

}  // namespace vemo
