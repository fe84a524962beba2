#include "engine/input_place.h"

#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "engine/engine_test_support.h"

namespace vemo {
namespace {

TEST(InputPlace, CountsCrLfAsOneByteOfTheLineEnd) {
  InputPlaces places("ab\r\ncd\nef\x1a" "gh");
  EXPECT_EQ(places.at(0), (InputPlace{0, 0}));
  EXPECT_EQ(places.at(2), (InputPlace{0, 2}));
  EXPECT_EQ(places.at(3), (InputPlace{1, 0}));  // c: input offset 3, text byte 4
  EXPECT_EQ(places.at(6), (InputPlace{2, 0}));
  EXPECT_EQ(places.at(99), (InputPlace{2, 2}));  // the 0x1A byte ends the input
  EXPECT_EQ(places.at(1), (InputPlace{0, 1}));   // asked again from the start
}

// The places that the notices about unbalanced parentheses carry, in both
// line-end forms, and past the scanner's first buffer.
std::vector<std::pair<std::string, InputPlace>> placed_notices(const std::string& text) {
  std::vector<std::pair<std::string, InputPlace>> placed;
  InputPlaces places(text);
  testing::format_text(text, [&](Engine& engine) {
    engine.format_options.wrap_length = 20;  // AND then starts a line outside any clause
    engine.status_sink = [&engine, &placed, &places](std::string_view notice) {
      if (engine.notice_offset != kNoInputOffset)
        placed.emplace_back(std::string(notice), places.at(engine.notice_offset));
    };
  });
  return placed;
}

TEST(InputPlace, UnbalancedParenthesisNoticesCarryTheirPlaces) {
  for (const std::string line_end : {"\n", "\r\n"}) {
    const auto placed = placed_notices("select a from t" + line_end + "  where x in (1)) and y = 2;" + line_end);
    ASSERT_EQ(placed.size(), 2u) << line_end.size();
    EXPECT_EQ(placed[0].first, "Error detected, unbalanced parenthesis near token AND");
    EXPECT_EQ(placed[0].second, (InputPlace{1, 18}));
    EXPECT_EQ(placed[1].first, "Unbalanced parenthesis\n");
    EXPECT_EQ(placed[1].second, (InputPlace{0, 0}));

    std::string text;
    for (int i = 0; i < 2000; ++i) text += "select a from t where x = " + std::to_string(i) + ";" + line_end;
    text += "  select (b from u;" + line_end;
    const auto far = placed_notices(text);
    ASSERT_EQ(far.size(), 1u);
    EXPECT_EQ(far[0].second, (InputPlace{2000, 2}));
  }
}

}  // namespace
}  // namespace vemo
