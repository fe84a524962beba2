// Quoted tokens read piece by piece: each reading of quotes and backslashes
// lays the token out whole, as one item; a token far past the scanner's buffer
// is copied through; and an input that ends inside a quote or comment is copied
// as written with a notice placed at what was left open.
#include "engine/quoted_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/detect_actions.h"
#include "engine/dialect.h"
#include "engine/engine_state.h"
#include "engine/engine_test_support.h"
#include "engine/input_place.h"

namespace vemo {
namespace {

using testing::format_text;
using testing::lines;

// With a line break after every comma, each item shows on a line of its own.
TEST(QuotedText, EachReadingLaysTheTokenOutWhole) {
  const struct {
    const char* token;  // the item, followed by ", z from t;"
    bool backslash_escapes;
  } cases[] = {
      {"'it''s'", true},       {"'it''s'", false}, {"'C:\\'", false},
      {"'C:\\', \\''", true},  // the backslash escapes the quote: the string runs on
      {"'a\\\\'", true},       // an escaped backslash
      {"E'x\\'y'", false},     // E'...' always takes escapes
      {"U&\"a\"\"b\"", true},  {"X'1F'", true}, {"N'\"'", true}, {"\"it's\"", false},
      {"'two\nlines'", false},
  };
  for (const auto& c : cases) {
    const testing::RunResult run = format_text(
        std::string("select ") + c.token + ", z from t;", [&](Engine& engine) {
          engine.format_options.multi_item = 0;
          engine.format_options.backslash_escapes = c.backslash_escapes ? 1 : 0;
        });
    EXPECT_EQ(run.result, FormatResult::kOk) << c.token;
    EXPECT_EQ(run.output, lines({std::string("SELECT    ") + c.token + ", ", "          z ",
                                 "FROM      t; ", " ", ""}))
        << c.token;
  }
}

// A literal of 2.2 MB, twice what the scanner's buffer may hold, lays out as
// any literal past the wrap column does: on a line of its own.
TEST(QuotedText, ALiteralPastTheBufferIsCopiedThrough) {
  const std::string body(2200000, 'x');
  const testing::RunResult run = format_text("select a, '" + body + "' b from t where c = 1;");
  EXPECT_EQ(run.result, FormatResult::kOk);
  const std::string expected = lines(
      {"SELECT    a, ", "          '" + body + "' ", "          b ", "FROM      t ", "WHERE     c = 1; ",
       " ", ""});
  const auto differ = std::mismatch(expected.begin(), expected.end(), run.output.begin(), run.output.end());
  EXPECT_TRUE(run.output == expected) << "differs at byte " << (differ.first - expected.begin()) << ": "
                                      << std::string(differ.second, run.output.end()).substr(0, 40);
  for (std::string_view message : run.messages) {
    if (message.ends_with('\n')) message.remove_suffix(1);
    EXPECT_TRUE(is_classification_notice(message)) << message;
  }
}

// What an unterminated token leaves: the run's result, its output (the open
// token and all after it as written), and the notice with its line and column.
TEST(QuotedText, AnInputEndingInsideATokenIsCopiedAndNamesWhereItOpened) {
  const struct {
    std::string input;
    std::string output;
    std::string notice;
    InputPlace place;
    Dialect dialect = Dialect::kAuto;
  } cases[] = {
      {"select a from t\nwhere b = 'it;\nselect 2;", "SELECT    a \nFROM      t \nWHERE     b = 'it;\nselect 2;",
       "unterminated string literal\n", {1, 10}},
      {"select \"col from t;", "SELECT    \"col from t;", "unterminated quoted identifier\n", {0, 7}},
      {"select a /* b,\n  c", "SELECT    a /* b,\n  c", "unterminated block comment\n", {0, 9}},
      {"select $f$ a,  b", "SELECT    $f$ a,  b", "unterminated dollar-quoted string\n", {0, 7}},
      {"int x;\nEXEC SQL COMMIT;\n/* host", "int x;\nEXEC SQL \nCOMMIT    ;\n/* host",
       "unterminated block comment\n", {2, 0}},
      // Past the scanner's buffer: the rest is copied, with no limit.
      {"select '" + std::string(1500000, 'q'), "SELECT    \n          '" + std::string(1500000, 'q'),
       "unterminated string literal\n", {0, 7}},
      // The dialect's openers: a q-quote, a character set's introducer, and E'...',
      // whose backslash escapes the quote though the option (0 here) says not.
      {"select q'[a]' x, q'[b'", "SELECT    q'[a]' x, q'[b'", "unterminated string literal\n", {0, 17},
       Dialect::kOracle},
      {"select _utf8mb4'a", "SELECT    _utf8mb4'a", "unterminated string literal\n", {0, 7},
       Dialect::kMysql},
      {"select E'a\\'", "SELECT    E'a\\'", "unterminated string literal\n", {0, 7}},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<std::string, InputPlace>> placed;
    InputPlaces places(c.input);
    const testing::RunResult run = format_text(c.input, [&](Engine& engine) {
      engine.format_options.dialect = static_cast<int16_t>(c.dialect);
      engine.format_options.backslash_escapes = 0;
      engine.status_sink = [&engine, &placed, &places](std::string_view notice) {
        if (engine.notice_offset != kNoInputOffset)
          placed.emplace_back(std::string(notice), places.at(engine.notice_offset));
      };
    });
    EXPECT_EQ(run.result, FormatResult::kUnterminated) << c.input.substr(0, 30);
    EXPECT_TRUE(run.output == c.output) << c.input.substr(0, 30) << "\n" << run.output.substr(0, 200);
    ASSERT_EQ(placed.size(), 1u) << c.input.substr(0, 30);
    EXPECT_EQ(placed[0].first, c.notice);
    EXPECT_EQ(placed[0].second, c.place) << c.input.substr(0, 30);
  }
}

}  // namespace
}  // namespace vemo
