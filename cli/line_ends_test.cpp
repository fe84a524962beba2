// Tests of the line-end choice: the first line feed decides, and the stream is
// rewound for the run.
#include "cli/line_ends.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/test_support.h"

namespace vemo::cli {
namespace {

using testing::temporary_file_with;

TEST(LineEndsTest, FirstLineFeedDecidesAndStreamIsRewound) {
  const struct {
    std::string bytes;
    bool crlf;
  } cases[] = {
      {"select 1;\r\nselect 2;\n", true},
      {"select 1;\nselect 2;\r\n", false},
      {"select 1;", false},
      {"", false},
      {"\r\n", true},
      {"a\rb\n", false},
      // The CR ends one read block and the LF begins the next.
      {std::string(8191, 'x') + "\r\n", true},
      {std::string(8192, 'x') + "\n", false},
  };
  for (const auto& c : cases) {
    FILE* file = temporary_file_with(c.bytes);
    EXPECT_EQ(first_line_break_is_crlf(file), c.crlf) << c.bytes.size();
    EXPECT_EQ(ftell(file), 0) << c.bytes.size();
    fclose(file);
  }
}

TEST(LineEndsTest, ForcedChoicesIgnoreTheInput) {
  FILE* crlf = temporary_file_with("a\r\n");
  FILE* lf = temporary_file_with("a\n");
  EXPECT_TRUE(output_uses_crlf(LineEnds::kKeep, crlf));
  EXPECT_FALSE(output_uses_crlf(LineEnds::kKeep, lf));
  EXPECT_FALSE(output_uses_crlf(LineEnds::kLf, crlf));
  EXPECT_TRUE(output_uses_crlf(LineEnds::kCrLf, lf));
  fclose(crlf);
  fclose(lf);
}

}  // namespace
}  // namespace vemo::cli
