#include "cli/lsp/message_text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace vemo::lsp {
namespace {

using nlohmann::json;

std::string library_text(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

TEST(MessageText, IsTheLibrarysTextForEveryKindOfValue) {
  const std::string strings[] = {
      "",
      "plain SELECT a FROM t;\n",
      "quote \" backslash \\ slash / tab \t cr \r ff \f bs \b",
      std::string("nul \0 unit \x1f del \x7f", 18),
      "two \xc3\xa9 three \xe2\x82\xac four \xf0\x9d\x84\x9e at the end \xf4\x8f\xbf\xbf",
      // Not UTF-8: a lone continuation, a cut sequence, an overlong form, a
      // surrogate, a code point past U+10FFFF, a sequence cut by the end.
      "lone \x80 here", "cut \xc3 here", "overlong \xc0\xaf", "surrogate \xed\xa0\x80",
      "beyond \xf4\x90\x80\x80", "at the end \xe2\x82",
  };
  for (const std::string& text : strings) {
    EXPECT_EQ(message_text(json(text)), library_text(json(text))) << text;
  }
  // Each byte that needs care at every place of an eight-byte word.
  for (const std::string special : {"\"", "\\", "\n", "\x01", "\xc3\xa9", "\xc3", "\x7f"}) {
    for (std::size_t before = 0; before <= 16; ++before) {
      const std::string text = std::string(before, 'a') + special + std::string(9, 'b');
      EXPECT_EQ(message_text(json(text)), library_text(json(text))) << before << " " << special;
    }
  }
  json message = {{"jsonrpc", "2.0"},
                  {"id", 7},
                  {"result", json::array({{{"range", {{"start", {{"line", 0}, {"character", 0}}}}},
                                           {"newText", strings[4]}},
                                          nullptr, true, false, -3, 2.5, json::object(), json::array()})}};
  message["zz \xc3 key"] = "a key that is no UTF-8";
  EXPECT_EQ(message_text(message), library_text(message));
}

}  // namespace
}  // namespace vemo::lsp
