// ASCII case folding: only the 52 letters are letters and change, whatever the
// other bytes.
#include "platform/base/ascii_case.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

TEST(AsciiCaseTest, FoldsOnlyAsciiLetters) {
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    const bool upper = byte >= 'A' && byte <= 'Z';
    const bool lower = byte >= 'a' && byte <= 'z';
    SCOPED_TRACE(byte);
    EXPECT_EQ(ascii_lower(c), upper ? static_cast<char>(byte + 32) : c);
    EXPECT_EQ(ascii_upper(c), lower ? static_cast<char>(byte - 32) : c);
    EXPECT_EQ(is_ascii_letter(c), upper || lower);
  }
}

TEST(AsciiCaseTest, ComparesAndSearchesWithLettersFolded) {
  EXPECT_TRUE(equal_ignoring_case("And/OR position", "AND/or POSITION"));
  EXPECT_FALSE(equal_ignoring_case("[disks]", "{disks}"));  // punctuation is never folded
  EXPECT_FALSE(equal_ignoring_case("\xc9", "\xe9"));        // nor are bytes above 127
  EXPECT_FALSE(equal_ignoring_case("abc", "ab"));
  EXPECT_EQ(to_ascii_lower("CreateGroup(\xc9)"), "creategroup(\xc9)");
  EXPECT_TRUE(contains_ignoring_case("/media/CDROM/Disk2", "cdrom/disk2"));
  EXPECT_TRUE(contains_ignoring_case("anything", ""));
  EXPECT_FALSE(contains_ignoring_case("/media/cdrom", "disk2"));
}

}  // namespace
}  // namespace vemo
