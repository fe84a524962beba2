// Which line ends a formatted file is written with: those of its own first
// line, or a style the caller forces.
#pragma once

#include <cstdio>
#include <optional>

namespace vemo {

enum class LineEndStyle {
  kFirstLine,  // CR LF when the input's first line feed has a CR before it, else LF
  kLf,
  kCrLf,
};

// True when the input's first line feed has a carriage return before it; an
// input without a line feed counts as LF. The stream is read up to that line
// feed and rewound to its start. Empty, with errno set, when reading or
// rewinding fails: a guess would turn a CR LF file into an LF one.
std::optional<bool> first_line_break_is_crlf(FILE* input);

// Whether the output of this input stores each line feed as CR LF; empty, with
// errno set, when the input's first line cannot be read.
std::optional<bool> output_uses_crlf(LineEndStyle style, FILE* input);

}  // namespace vemo
