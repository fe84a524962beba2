// Replacing a file as a whole, so that a reader never sees half of it and a
// failed write leaves the old file as it was.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace vemo {

// Writes bytes to a private temporary file beside path with the permission
// bits mode and renames it onto path. The folder must exist. False, with the
// temporary file removed and path untouched, when any step fails.
bool replace_file(const std::string& path, std::string_view bytes, mode_t mode);

}  // namespace vemo
