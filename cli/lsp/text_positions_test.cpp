#include "cli/lsp/text_positions.h"

#include <gtest/gtest.h>

namespace vemo::lsp {
namespace {

// "é" is two bytes and one UTF-16 unit; "𝄞" four bytes and two units.
constexpr std::string_view kText = "ab\r\n\xC3\xA9x\n\xF0\x9D\x84\x9Ey\nlast";

TEST(TextPositions, ConvertsBothWaysInEitherEncoding) {
  const LineIndex index(kText);
  ASSERT_EQ(index.line_count(), 4u);
  EXPECT_EQ(index.line_text(0), "ab");
  struct Case {
    Position position;
    PositionEncoding encoding;
    std::size_t offset;
  } cases[] = {
      {{0, 2}, PositionEncoding::kUtf16, 2},  {{1, 1}, PositionEncoding::kUtf16, 6},
      {{1, 2}, PositionEncoding::kUtf8, 6},   {{2, 2}, PositionEncoding::kUtf16, 12},
      {{2, 4}, PositionEncoding::kUtf8, 12},  {{2, 3}, PositionEncoding::kUtf16, 13},
      {{3, 4}, PositionEncoding::kUtf16, 18},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(index.offset_of(c.position, c.encoding), c.offset) << c.position.line << ":" << c.position.character;
    EXPECT_EQ(index.position_of(c.offset, c.encoding), c.position) << c.offset;
  }
}

TEST(TextPositions, ClampsPositionsPastTheirLineOrTheText) {
  const LineIndex index(kText);
  EXPECT_EQ(index.offset_of({0, 99}, PositionEncoding::kUtf16), 2u);  // before the CR LF
  EXPECT_EQ(index.offset_of({9, 0}, PositionEncoding::kUtf16), kText.size());
  // Inside the surrogate pair: the character's end.
  EXPECT_EQ(index.offset_of({2, 1}, PositionEncoding::kUtf16), 12u);
  // A byte that is no UTF-8 counts one unit.
  EXPECT_EQ(code_units("a\xFF" "b", PositionEncoding::kUtf16), 3u);
}

}  // namespace
}  // namespace vemo::lsp
