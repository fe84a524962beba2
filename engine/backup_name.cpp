// Backup names, made from the file-name part of a path.
#include "engine/backup_name.h"

#include "platform/base/path_parts.h"

namespace vemo {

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
