// Replacing a file as a whole, so that a reader never sees half of it, a failed
// write leaves the old file as it was, and a reported success survives a crash.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace vemo {

// Writes bytes to a private temporary file beside path with the permission
// bits mode, flushes it to disk, renames it onto path and flushes the folder,
// so that the new name is on disk too (a file system that cannot flush a
// folder counts as flushed). The folder must exist. False when any
// step fails; a failure before the rename removes the temporary file and
// leaves path untouched.
bool replace_file(const std::string& path, std::string_view bytes, mode_t mode);

}  // namespace vemo
