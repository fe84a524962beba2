// Formatting text held in memory, the whole of it or a part of it as the
// editor's Beautify formats a selection; no file is read or written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/format_result.h"
#include "engine/line_end_style.h"

namespace vemo {

class Engine;

// The column at which a selection starting at byte start stands: bytes from
// the last LF before it (or the text's start) to it, a tab counting one;
// saturated at the engine's 16-bit column range.
int16_t selection_column(std::string_view text, std::size_t start);

// A part of a text, as byte offsets [begin, end).
struct TextSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// Lines first_line to last_line (from 0, both included) as a selection: from
// the first character of first_line that is no blank or tab to the end of
// last_line, its line end included. Lines past the text's end are cut off.
TextSpan lines_span(std::string_view text, std::size_t first_line, std::size_t last_line);

// Formats text with the engine's options into output (replaced) and returns
// the run's result. The input's first line decides the line ends, as for a
// file (LineEndStyle::kFirstLine).
FormatResult format_text(Engine& engine, std::string_view text, std::string& output,
                         LineEndStyle line_ends = LineEndStyle::kFirstLine);

// Formats text[span] as a selection: the engine's output column and starting
// indent are the span's column for this run and are put back afterwards.
// output receives the whole text, the formatted part between the rest as it was.
FormatResult format_text_span(Engine& engine, std::string_view text, TextSpan span,
                              std::string& output,
                              LineEndStyle line_ends = LineEndStyle::kFirstLine);

}  // namespace vemo
