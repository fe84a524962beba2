// The smallest set of whole-line replacements that turns one text into another,
// so that an editor applying them keeps its cursor, marks and undo steps on
// the lines that did not change.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vemo::lsp {

// Lines [first_line, first_line + removed_lines) of the old text give way to
// text (whole lines with their line ends, possibly empty). Lines count from 0;
// a text's last line may lack a line end.
struct LineEdit {
  std::size_t first_line = 0;
  std::size_t removed_lines = 0;
  std::string text;
  friend bool operator==(const LineEdit&, const LineEdit&) = default;
};

// The text cut into lines, each with its line end.
std::vector<std::string_view> split_lines(std::string_view text);

// Edits in ascending line order that do not overlap, found by a shortest edit
// script over lines. When the texts differ in more than max_differences
// lines, the lines between the first and the last difference are one edit:
// the search's cost grows with the square of the differences.
std::vector<LineEdit> line_edits(std::string_view old_text, std::string_view new_text,
                                 std::size_t max_differences = 2000);

}  // namespace vemo::lsp
