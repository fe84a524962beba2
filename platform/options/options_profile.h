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

// Writes the eleven stored fields of options to ini_path, in the order
// Alignment, Key Word Case, And/OR position, Multi Item, New Line On Select,
// New Line After Select, Match Parenthesis, Interval, Starting indentation,
// Wrap length, Backslash escapes, each as a signed decimal. wrap_enabled and tab_width are never
// stored. Write failures are not reported.
void SaveOptions(const FormatOptions& options, const std::string& ini_path);

// Reads the eleven keys from ini_path into options, each key missing from the
// file taking its read default: Multi Item 1, Match Parenthesis 1, Interval 5,
// Wrap length 80, Backslash escapes 1 (a profile saved before the key existed
// keeps that reading), every other key 0. Negative values read back as written;
// values beyond the 16-bit range saturate. The other fields stay as they are.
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
