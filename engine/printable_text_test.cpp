#include "engine/printable_text.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

TEST(PrintableText, EscapesWhatWouldActOnATerminalAndCutsLongTokens) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"plain_name", "plain_name"},
      {"caf\xC3\xA9 \xE5\x90\x8D", "caf\xC3\xA9 \xE5\x90\x8D"},  // whole UTF-8 characters stay
      {"a\x1B[31mb", "a\\x1B[31mb"},                             // an escape sequence
      {std::string("n\0l\x7F", 4), "n\\x00l\\x7F"},
      {"\xFF\xC3(", "\\xFF\\xC3("},  // bytes of no well-formed character
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},  // a UTF-16 surrogate
      {"back\\slash", "back\\\\slash"},
      {std::string(70, 'w'), std::string(64, 'w') + "..."},
  };
  for (const auto& c : cases) EXPECT_EQ(printable_text(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace vemo
