// A word-at-a-time search for the first byte below a limit, for the writer and the
// token-text helpers: the bytes they must treat one by one (tabs, line feeds,
// white space) are all low, and most token text holds none of them.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace vemo {

inline constexpr uint64_t kOnes = 0x0101010101010101u;
inline constexpr uint64_t kHighBits = 0x8080808080808080u;

// The high bit of each byte of word that is below limit (at most 128), in
// memory order from the lowest bit up. A borrow can only mark bytes after a true
// one, so the lowest mark is always true.
inline uint64_t bytes_below(uint64_t word, unsigned char limit) {
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return (word - kOnes * limit) & ~word & kHighBits;
}

// The number of bytes at the start of the text that are limit or above; length
// when there is none below it. limit is at most 128.
inline int count_bytes_not_below(const char* text, int length, unsigned char limit) {
  int i = 0;
  for (; i + 8 <= length; i += 8) {
    uint64_t word;
    std::memcpy(&word, text + i, sizeof word);
    if (const uint64_t below = bytes_below(word, limit); below != 0) {
      return i + std::countr_zero(below) / 8;
    }
  }
  if (i == length) return length;
  // The last bytes: one more read, which may go over bytes already searched
  // but never past the text, tells whether any of them is below the limit.
  if (length >= 8) {
    uint64_t word;
    std::memcpy(&word, text + length - 8, sizeof word);
    if (bytes_below(word, limit) == 0) return length;
  } else if (length - i >= 4) {
    uint32_t first, last;
    std::memcpy(&first, text + i, sizeof first);
    std::memcpy(&last, text + length - 4, sizeof last);
    constexpr uint32_t kOnes32 = 0x01010101u, kHighBits32 = 0x80808080u;
    const uint32_t below =
        ((first - kOnes32 * limit) & ~first) | ((last - kOnes32 * limit) & ~last);
    if ((below & kHighBits32) == 0) return length;
  }
  while (i < length && static_cast<unsigned char>(text[i]) >= limit) ++i;
  return i;
}

// The same, for a text followed by at least 7 more readable bytes: its last word
// is read whole, and the bytes past the text are left out of the answer.
inline int count_bytes_not_below_padded(const char* text, int length, unsigned char limit) {
  for (int i = 0; i < length; i += 8) {
    uint64_t word;
    std::memcpy(&word, text + i, sizeof word);
    uint64_t below = bytes_below(word, limit);
    if (length - i < 8) below &= (uint64_t{1} << (8 * (length - i))) - 1;
    if (below != 0) return i + std::countr_zero(below) / 8;
  }
  return length;
}

}  // namespace vemo
