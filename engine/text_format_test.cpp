/*
 * Checks the formatting of text held in memory: how line numbers become a byte span and a column,
 * how a whole text is formatted, and how a span is formatted in place with the text around it
 * kept.
 */
#include "engine/text_format.h"

#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "engine/engine_test_support.h"

namespace vemo {
namespace {

TEST(TextFormat, LinesSpanStartsAtTheFirstLinesFirstCharacter) {
  const std::string_view text = "one\n  \ttwo\nthree\nfour";
  struct Case {
    std::size_t first, last;
    std::string_view selected;
  } cases[] = {
      {0, 0, "one\n"}, {1, 2, "two\nthree\n"}, {3, 3, "four"}, {2, 9, "three\nfour"}, {7, 8, ""},
  };
  for (const Case& c : cases) {
    const TextSpan span = lines_span(text, c.first, c.last);
    EXPECT_EQ(text.substr(span.begin, span.end - span.begin), c.selected) << c.first << "-" << c.last;
  }
  EXPECT_EQ(selection_column(text, lines_span(text, 1, 1).begin), 3);  // a tab counts one
  EXPECT_EQ(selection_column(text, 0), 0);
}

TEST(TextFormat, MemoryRunFormatsAsAFileRun) {
  const std::string text = "select a, b from t where x = 1;\r\nselect c from u;\r\n";
  Engine engine;
  std::string output;
  ASSERT_EQ(format_text(engine, text, output), FormatResult::kOk);
  // The first line's CR LF decides the line ends, as for a file.
  EXPECT_EQ(output, testing::format_text(text, {}, true).output);
  // The string still holds the first run's text; format_text clears it before reading.
  EXPECT_EQ(format_text(engine, "", output), FormatResult::kNoSqlFound);
  EXPECT_EQ(output, "");
}

TEST(TextFormat, SpanIsFormattedFromItsColumnAndTheIndentComesBack) {
  const std::string text = "keep this\n    select a from t;\nkeep that\n";
  Engine engine;
  // Differs from the span's column, 4, so a column left behind would show.
  engine.format_options.starting_indent = 2;
  std::string output;
  ASSERT_EQ(format_text_span(engine, text, lines_span(text, 1, 1), output), FormatResult::kOk);
  EXPECT_EQ(engine.format_options.starting_indent, 2);
  Engine reference;
  reference.out_column = 4;
  reference.format_options.starting_indent = 4;
  std::string part;
  format_text(reference, "select a from t;\n", part, LineEndStyle::kLf);
  EXPECT_EQ(output, "keep this\n    " + part + "keep that\n");
}

}  // namespace
}  // namespace vemo
