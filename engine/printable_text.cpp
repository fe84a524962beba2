// Escaping for notices that quote the input.
#include "engine/printable_text.h"

#include "platform/base/utf8_sequence.h"

namespace vemo {

// Walks the input once, one byte or one whole UTF-8 character per step; at counts input bytes, not
// the longer escaped output.
std::string printable_text(std::string_view text, std::size_t limit) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  std::size_t at = 0;
  while (at < text.size() && at < limit) {
    // Unsigned, so that bytes from 0x80 up compare as high and index kHex within its range.
    const auto c = static_cast<unsigned char>(text[at]);
    if (c >= 0x20 && c < 0x7F) {
      if (c == '\\') shown += '\\';
      shown += static_cast<char>(c);
      ++at;
    } else if (const std::size_t length = c >= 0x80 ? utf8_sequence_length(text.substr(at)) : 0; length > 0) {
      // Copied whole even across the limit: a three-byte character starting at byte 63 of a
      // 64-byte limit ends at 66.
      shown.append(text.substr(at, length));
      at += length;
    } else {
      shown += "\\x";
      shown += kHex[c >> 4];
      shown += kHex[c & 0xF];
      ++at;
    }
  }
  if (at < text.size()) shown += "...";
  return shown;
}

}  // namespace vemo
