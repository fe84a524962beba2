// Cutting a text of the setup program's windows to the size of the buffer it
// was always held in, without splitting a UTF-8 character in two.
#pragma once

#include <cstddef>
#include <string_view>

namespace vemo::setup {

// The longest start of text that has at most max_bytes bytes and ends at a
// character boundary.
constexpr std::string_view cutText(std::string_view text, std::size_t max_bytes) {
  if (text.size() <= max_bytes) return text;
  std::size_t end = max_bytes;
  // Step back over continuation bytes (10xxxxxx) so the cut falls before the
  // lead byte of the character that does not fit.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace vemo::setup
