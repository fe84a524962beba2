// Positions in a document as the protocol gives them (line, and a character
// count in UTF-16 or UTF-8 code units) and byte offsets into its UTF-8 text.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace vemo::lsp {

enum class PositionEncoding { kUtf16, kUtf8 };

struct Position {
  std::size_t line = 0;
  std::size_t character = 0;
  friend bool operator==(const Position&, const Position&) = default;
};

// Where each line of a text begins; lines end at LF (a CR before it belongs
// to the line's end, not to its text).
class LineIndex {
 public:
  explicit LineIndex(std::string_view text);
  std::size_t line_count() const { return m_starts.size(); }
  std::size_t line_start(std::size_t line) const { return m_starts[line]; }
  // The line's bytes without its line end.
  std::string_view line_text(std::size_t line) const;

  // The byte offset of a position; a line past the end gives the text's end, a
  // character past its line's end gives that end, and a character inside a
  // multi-byte sequence (or a UTF-16 surrogate pair) gives the sequence's end.
  std::size_t offset_of(Position position, PositionEncoding encoding) const;
  // The position of a byte offset (an offset inside a line end is that end).
  Position position_of(std::size_t offset, PositionEncoding encoding) const;
  // The line that holds a byte offset.
  std::size_t line_of(std::size_t offset) const;

 private:
  std::string_view m_text;
  std::vector<std::size_t> m_starts;
};

// Code units of the encoding in a run of UTF-8 bytes; bytes that are no valid
// UTF-8 count one unit each.
std::size_t code_units(std::string_view utf8, PositionEncoding encoding);

}  // namespace vemo::lsp
