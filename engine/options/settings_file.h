// A project's settings file (.vemo.ini, or one named on the command line): the
// section "Formatting Options" with the editor profile's keys, read strictly,
// since a typing error in a repository's file must not format every file of
// it with a silent default.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/format_engine.h"

namespace vemo {

struct OptionDescriptor;

// One key of the file: the option it names and the value it gives.
struct FileSetting {
  const OptionDescriptor* option = nullptr;
  int16_t value = 0;
};

struct SettingsFile {
  std::vector<FileSetting> settings;  // in the file's order; a later key wins
  // Each "NAME:LINE: warning: TEXT", for keys that are read past.
  std::vector<std::string> warnings;
  // "NAME:LINE: TEXT" for the first line that cannot be read, or "NAME: TEXT"
  // when the file cannot be; empty for a good file.
  std::string error;

  // options with every setting applied in order.
  FormatOptions applied_over(FormatOptions options) const;
  // Whether the file gives a value for field.
  bool gives(int16_t FormatOptions::*field) const;
};

// Reads text, named name in its messages. Blank lines, comments (';' or '#'
// first) and sections ("[NAME]") are read past; a line "KEY=VALUE" in
// "Formatting Options" sets the option of that profile key (letter case aside)
// to VALUE, an integer within the option's range. A key that names no option,
// or stands before any section, is a warning; a key of another section is
// another program's and read past. Any other line, or a value that is no
// integer of the range, is the error.
SettingsFile parse_settings_file(std::string_view text, std::string_view name);

// parse_settings_file on the file at path, named by path.
SettingsFile read_settings_file(const std::string& path);

}  // namespace vemo
