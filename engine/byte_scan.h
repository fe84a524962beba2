// A word-at-a-time search for the first byte below a limit, for the writer and the
// token-text helpers: the bytes they must treat one by one (tabs, line feeds,
// white space) are all low, and most token text holds none of them.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace vemo {

// The number of bytes at the start of the text that are limit or above; length
// when there is none below it. limit is at most 128.
inline int count_bytes_not_below(const char* text, int length, unsigned char limit) {
  constexpr uint64_t kOnes = 0x0101010101010101u;
  constexpr uint64_t kHighBits = 0x8080808080808080u;
  int i = 0;
  for (; i + 8 <= length; i += 8) {
    uint64_t word;
    std::memcpy(&word, text + i, sizeof word);
    // A byte below the limit sets its high bit here; a borrow can only mark
    // bytes above a true one, so the first marked byte is the answer.
    const uint64_t below = (word - kOnes * limit) & ~word & kHighBits;
    if (below != 0) {
      if constexpr (std::endian::native == std::endian::little) {
        return i + std::countr_zero(below) / 8;
      } else {
        return i + std::countl_zero(below) / 8;
      }
    }
  }
  while (i < length && static_cast<unsigned char>(text[i]) >= limit) ++i;
  return i;
}

}  // namespace vemo
