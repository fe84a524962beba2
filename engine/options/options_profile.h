// Storing the formatting options in the profile VEMO.INI, section
// "Formatting Options", and reading them back; shared by the editor and
// vemo-format --profile.
#pragma once

#include <string>
#include <string_view>

#include "engine/format_engine.h"

namespace vemo {

inline constexpr std::string_view kOptionsSection = "Formatting Options";

// The user's VEMO.INI in the profile folder.
std::string vemo_ini_path();

// Writes each stored field of options (each descriptor of kOptionDescriptors
// with a profile key) to ini_path, in the table's order (Alignment, Key Word
// Case, And/OR position, ...), each as a signed decimal. Fields without a key
// (wrap_enabled, tab_width) are never stored. Write failures are not reported.
void SaveOptions(const FormatOptions& options, const std::string& ini_path);

// Reads each stored field's key from ini_path into options, a key missing
// from the file giving its descriptor's read default (Interval 5 where the
// record starts at 4), except that a missing Dialect reads as standard (6)
// when the file holds Backslash escapes: such a profile was saved before
// dialects existed and keeps the reading it had. Negative values read back as
// written; values beyond the 16-bit range saturate. The other fields stay as
// they are.
void LoadOptions(FormatOptions& options, const std::string& ini_path);

// SaveOptions and LoadOptions on the live record format_options and the
// user's VEMO.INI.
void SaveOptions();
void LoadOptions();

// Runs LoadOptions on the live record when the user's VEMO.INI has the
// section "Formatting Options", so a user who never saved keeps the record's
// initial values. Returns whether it loaded.
bool LoadOptionsAtStartup();

}  // namespace vemo
