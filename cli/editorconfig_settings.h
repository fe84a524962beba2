// What a project's .editorconfig says about a file that vemo-format formats:
// its line ends, whether lines keep trailing blanks, and its line length.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/line_end_style.h"

namespace vemo::cli {

struct EditorConfigSettings {
  std::optional<LineEndStyle> line_ends;   // end_of_line lf or crlf; cr keeps the input's
  std::optional<int16_t> trailing_blanks;  // trim_trailing_whitespace true 0, false 1
  std::optional<int16_t> wrap_length;      // max_line_length, within the option's range
  std::string warning;                     // "NAME: warning: TEXT" when a file cannot be read
};

// The properties of the .editorconfig files that apply to path (made absolute
// first), as the EditorConfig library finds and merges them.
EditorConfigSettings editorconfig_settings(const std::string& path);

}  // namespace vemo::cli
