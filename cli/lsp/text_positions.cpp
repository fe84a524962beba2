// Conversions between protocol positions and byte offsets of UTF-8 text.
#include "cli/lsp/text_positions.h"

#include <algorithm>

namespace vemo::lsp {
namespace {

// The length of the UTF-8 sequence that starts at text[i] and the code units
// it stands for in UTF-16 (2 for a character beyond the basic plane); an
// invalid or cut sequence is one byte of one unit.
struct Sequence {
  std::size_t bytes;
  std::size_t utf16_units;
};

Sequence sequence_at(std::string_view text, std::size_t i) {
  const auto byte = static_cast<unsigned char>(text[i]);
  std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 && byte < 0xF5 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
  // Counting one byte here keeps every caller's loop moving forward and inside the text.
  if (length == 0 || i + length > text.size()) return {1, 1};
  for (std::size_t k = 1; k < length; ++k) {
    // Continuation bytes have the form 10xxxxxx. If one is missing, only the first byte is
    // consumed, so the character after it is still read on its own.
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return {1, 1};
  }
  return {length, length == 4 ? 2u : 1u};
}

std::size_t units_of(const Sequence& sequence, PositionEncoding encoding) {
  return encoding == PositionEncoding::kUtf8 ? sequence.bytes : sequence.utf16_units;
}

}  // namespace

std::size_t code_units(std::string_view utf8, PositionEncoding encoding) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const Sequence sequence = sequence_at(utf8, i);
    units += units_of(sequence, encoding);
    i += sequence.bytes;
  }
  return units;
}

// The index keeps a view, so the text must outlive it and stay unchanged.
LineIndex::LineIndex(std::string_view text) : m_text(text) {
  m_starts.push_back(0);
  for (std::size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1)) {
    m_starts.push_back(i + 1);
  }
}

std::string_view LineIndex::line_text(std::size_t line) const {
  const std::size_t start = m_starts[line];
  std::size_t end = line + 1 < m_starts.size() ? m_starts[line + 1] - 1 : m_text.size();
  // The check against start keeps an empty line from looking at a byte before it. For "ab\r\n" end
  // is 3 at first, then 2.
  if (end > start && m_text[end - 1] == '\r') --end;
  return m_text.substr(start, end - start);
}

std::size_t LineIndex::offset_of(Position position, PositionEncoding encoding) const {
  if (position.line >= m_starts.size()) return m_text.size();
  const std::string_view line = line_text(position.line);
  std::size_t units = 0;
  std::size_t i = 0;
  // Sequences are taken whole: character 1 inside a four-byte character adds 2 units and 4 bytes,
  // ending after it.
  while (i < line.size() && units < position.character) {
    const Sequence sequence = sequence_at(line, i);
    units += units_of(sequence, encoding);
    i += sequence.bytes;
  }
  return m_starts[position.line] + i;
}

std::size_t LineIndex::line_of(std::size_t offset) const {
  const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), offset);
  return static_cast<std::size_t>(after - m_starts.begin()) - 1;
}

Position LineIndex::position_of(std::size_t offset, PositionEncoding encoding) const {
  offset = std::min(offset, m_text.size());
  const std::size_t line = line_of(offset);
  const std::string_view text = line_text(line);
  // In "ab\r\n" offset 3 is the LF; it is cut back to 2, the end of the line's text.
  const std::size_t within = std::min(offset - m_starts[line], text.size());
  return {line, code_units(text.substr(0, within), encoding)};
}

}  // namespace vemo::lsp
