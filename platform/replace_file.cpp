// A file replaced through a temporary sibling and one rename, each flushed.
#include "platform/replace_file.h"

#include <sys/stat.h>

#include "platform/base/path_parts.h"
#include "platform/base/replacement_file.h"

namespace vemo {

bool replace_file(const std::string& path, std::string_view bytes, mode_t mode) {
  const std::string folder = folder_part(path);
  ReplacementFile file(folder + "/.replace-");
  if (file.fd() < 0 || fchmod(file.fd(), mode) != 0 || !file.write(bytes)) return false;
  if (file.commit(path) != 0) return false;
  // The new name must reach the disk too.
  return flush_folder(folder);
}

}  // namespace vemo
