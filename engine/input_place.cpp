// The walk from input offsets back to the text: a CR before an LF is no input
// byte, and a 0x1A byte ends the input, as the scanner's input reads them.
#include "engine/input_place.h"

#include "engine/scanner_input.h"

namespace vemo {

InputPlaces::InputPlaces(std::string_view text) : m_text(text) {
  if (m_text.starts_with(std::string_view(kByteOrderMark, kByteOrderMarkLength)))
    m_byte = kByteOrderMarkLength;
}

InputPlace InputPlaces::at(std::size_t offset) {
  if (offset < m_offset) *this = InputPlaces(m_text);
  while (m_offset < offset && m_byte < m_text.size()) {
    const char c = m_text[m_byte++];
    if (c == '\x1a') break;
    if (c == '\r' && m_byte < m_text.size() && m_text[m_byte] == '\n') continue;
    ++m_offset;
    if (c == '\n') {
      ++m_place.line;
      m_place.column = 0;
    } else {
      ++m_place.column;
    }
  }
  return m_place;
}

}  // namespace vemo
