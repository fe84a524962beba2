// Tests of the line-end choice: the first line feed decides, the stream is
// rewound for the run, and a read error is an error, never a guess.
#include "engine/line_end_style.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/engine_test_support.h"

namespace vemo {
namespace {

using testing::temporary_file_with;

TEST(LineEndStyleTest, FirstLineFeedDecidesAndStreamIsRewound) {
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

TEST(LineEndStyleTest, ForcedChoicesIgnoreTheInput) {
  FILE* crlf = temporary_file_with("a\r\n");
  FILE* lf = temporary_file_with("a\n");
  EXPECT_EQ(output_uses_crlf(LineEndStyle::kFirstLine, crlf), true);
  EXPECT_EQ(output_uses_crlf(LineEndStyle::kFirstLine, lf), false);
  EXPECT_EQ(output_uses_crlf(LineEndStyle::kLf, crlf), false);
  EXPECT_EQ(output_uses_crlf(LineEndStyle::kCrLf, lf), true);
  fclose(crlf);
  fclose(lf);
}

// A CR LF text whose first read fails once, as a flaky disk or a network file
// system may: later reads would deliver the text, so guessing LF would turn
// the file's line ends silently.
struct FlakyText {
  std::string bytes = "select a\r\nfrom t;\r\n";
  std::size_t at = 0;
  bool failed_once = false;
};

FILE* open_flaky(FlakyText& text) {
  cookie_io_functions_t functions{};
  functions.read = [](void* cookie, char* buffer, size_t size) -> ssize_t {
    auto& text = *static_cast<FlakyText*>(cookie);
    if (!text.failed_once) {
      text.failed_once = true;
      errno = EIO;
      return -1;
    }
    const std::size_t count = std::min(size, text.bytes.size() - text.at);
    memcpy(buffer, text.bytes.data() + text.at, count);
    text.at += count;
    return static_cast<ssize_t>(count);
  };
  functions.seek = [](void* cookie, off64_t* offset, int whence) -> int {
    auto& text = *static_cast<FlakyText*>(cookie);
    if (whence != SEEK_SET) return -1;
    text.at = static_cast<std::size_t>(*offset);
    return 0;
  };
  return fopencookie(&text, "r", functions);
}

TEST(LineEndStyleTest, ReadErrorWhileProbingIsAnError) {
  FlakyText text;
  FILE* file = open_flaky(text);
  ASSERT_NE(file, nullptr);
  errno = 0;
  EXPECT_EQ(output_uses_crlf(LineEndStyle::kFirstLine, file), std::nullopt);
  EXPECT_EQ(errno, EIO);
  // The stream is usable again: the failure was reported, not kept.
  EXPECT_EQ(first_line_break_is_crlf(file), true);
  fclose(file);
}

}  // namespace
}  // namespace vemo
