// Formatting a file on disk in place, keeping its previous content under its
// "~" backup name. Used by the batch job and by `vemo-format --in-place`.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/format_engine.h"

namespace vemo {

// The file could not be moved to its backup name, or the backup name equals it.
inline constexpr int16_t kBackupNotMade = -12;

// The backup name of a file path: the last character of the part that begins at
// the last "." of the whole path becomes "~" (REPORT.SQL gives REPORT.SQ~,
// NAME. gives NAME~); a path without "." gets ".~" appended (QUERY gives QUERY.~).
std::string backup_name(std::string_view path);

// Formats the file at path in place with the given engine and its options:
// the formatted text goes to a fresh temporary file in the same folder, and
// only a run that returns 0 replaces the file, whose previous content then
// becomes its backup (an older backup is replaced). The file keeps its
// permission bits. On any failure the file and its backup stay as they were
// and the temporary file is removed.
// Returns 0, a result of format_stream (-1 with errno set when the file cannot
// be opened, -2 when no temporary file can be made, -3, -4, -999), or
// kBackupNotMade when the backup name equals the path or a rename fails (errno
// then tells why).
// Like a formatting run it leaves a starting_indent that an embedded statement
// rewrote; callers that want the option back restore it themselves.
int16_t FormatFileInPlace(Engine& engine, const char* path);

// The same with the program's one engine.
int16_t FormatFileInPlace(const char* path);

}  // namespace vemo
