// The word-at-a-time search: the first byte below the limit wherever it stands in
// the words and the tail, bytes at the limit or above it (high ones included)
// never taken for one.
#include "engine/byte_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace vemo {
namespace {

TEST(ByteScan, FindsTheFirstByteBelowTheLimitAnywhere) {
  for (const unsigned char limit :
       {static_cast<unsigned char>('\n' + 1), static_cast<unsigned char>(' ' + 1)}) {
    for (int length = 0; length <= 26; ++length) {
      // Bytes just at the limit and high ones, which must not count.
      std::string text;
      for (int i = 0; i < length; ++i)
        text += static_cast<char>(i % 3 == 0 ? limit : i % 3 == 1 ? 0xFF : 0x80);
      std::string padded = text + std::string(8, '\0');  // what follows a copy may be anything
      EXPECT_EQ(count_bytes_not_below(text.data(), length, limit), length) << length;
      EXPECT_EQ(count_bytes_not_below_padded(padded.data(), length, limit), length) << length;
      for (int at = 0; at < length; ++at) {
        for (const char low : {'\0', static_cast<char>(limit - 1)}) {
          std::string with_low = text;
          with_low[static_cast<std::size_t>(at)] = low;
          if (at + 1 < length)
            with_low[static_cast<std::size_t>(at) + 1] = low;  // a second one after it
          std::string padded_low = with_low + std::string(8, '\0');
          EXPECT_EQ(count_bytes_not_below(with_low.data(), length, limit), at)
              << length << " " << at;
          EXPECT_EQ(count_bytes_not_below_padded(padded_low.data(), length, limit), at)
              << length << " " << at;
        }
      }
    }
  }
}

}  // namespace
}  // namespace vemo
