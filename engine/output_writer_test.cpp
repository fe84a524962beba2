// The writer's arithmetic: columns, lines, blanks before line breaks, keyword
// placement and wrapping, checked against the bytes written.
#include "engine/output_writer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/clause_context.h"
#include "engine/engine_state.h"
#include "engine/engine_test_support.h"
#include "engine/token_text.h"

namespace vemo {
namespace {

class Writer : public ::testing::Test {
 protected:
  Writer() {
    engine_.crlf_output = false;
    engine_.out_file = file_;
    engine_.status_sink = [this](std::string_view text) { shown_.emplace_back(text); };
  }
  ~Writer() override { std::fclose(file_); }

  std::string written() {
    flush_output(engine_);
    std::fflush(file_);
    std::string text = testing::read_all(file_);
    std::fseek(file_, 0, SEEK_END);
    return text;
  }
  void text(const char* t) { emit_text(engine_, t, static_cast<int>(std::strlen(t))); }
  void item(const char* t) { emit_item(engine_, t, static_cast<int>(std::strlen(t))); }
  void keyword(const char* t, KeywordBreak before = KeywordBreak::kBefore) {
    emit_clause_keyword(engine_, t, static_cast<int>(std::strlen(t)), before);
  }

  FILE* file_ = std::tmpfile();
  Engine engine_;
  std::vector<std::string> shown_;
};

TEST_F(Writer, TabsCountTabWidthWherever) {
  text("ab");
  text("\t");
  EXPECT_EQ(engine_.out_column, 10);
  text("x\n\ty");
  EXPECT_EQ(engine_.out_column, 9);
  EXPECT_EQ(engine_.out_line, 1);
  EXPECT_EQ(engine_.last_char, 'y');
  EXPECT_EQ(engine_.last_was_blank, 0);
  text("");
  EXPECT_EQ(engine_.out_column, 9);
}

TEST_F(Writer, NewLineEndsLinesWithOneBlank) {
  text("SELECT a");
  new_line(engine_, Break::kUnlessAtLineStart);
  new_line(engine_, Break::kUnlessAtLineStart);  // nothing: no empty line is made
  EXPECT_EQ(written(), "SELECT a \n");
  new_line(engine_, Break::kForced);  // forced right after a break: a line holding one blank
  text("x\t");
  new_line(engine_, Break::kUnlessAtLineStart);  // the tab already ends the line
  EXPECT_EQ(written(), "SELECT a \n \nx\t\n");
  EXPECT_EQ(engine_.out_line, 3);
}

TEST_F(Writer, ForcedBreakAsFirstWriteMakesABlankLine) {
  new_line(engine_, Break::kForced);
  EXPECT_EQ(written(), " \n");
}

TEST_F(Writer, KeywordsAlignInTheirSpan) {
  struct Case {
    int16_t alignment;
    const char* keyword;
    const char* expected;
  };
  const Case cases[] = {
      {2, "WHERE", " WHERE    "}, {2, "FROM", "  FROM    "},  {2, "GROUP BY", "GROUP BY  "},
      {1, "FROM", " FROM     "},  {1, "WHERE", "WHERE     "}, {0, "FROM", "FROM      "},
  };
  for (const Case& c : cases) {
    Engine engine;
    FILE* file = std::tmpfile();
    engine.crlf_output = false;
    engine.out_file = file;
    engine.format_options.alignment = c.alignment;
    set_clause_columns(engine.current_context, 0, 6, 4);
    emit_clause_keyword(engine, c.keyword, static_cast<int>(std::strlen(c.keyword)),
                        KeywordBreak::kBefore);
    flush_output(engine);
    EXPECT_EQ(testing::read_all(file), c.expected) << c.alignment << " " << c.keyword;
    std::fclose(file);
  }
}

TEST_F(Writer, KeywordPastItsItemColumnKeepsOneBlank) {
  set_clause_columns(engine_.current_context, 0, 2, 0);
  keyword("HAVING");
  EXPECT_EQ(written(), "HAVING ");
}

TEST_F(Writer, KeywordBreaksTheLineOnlyWhenAsked) {
  set_clause_columns(engine_.current_context, 0, 6, 4);
  text("x");
  keyword("FROM", KeywordBreak::kNone);
  keyword("WHERE", KeywordBreak::kBefore);
  EXPECT_EQ(written(), "xFROM     \nWHERE     ");
  engine_.format_options.new_line_after_select = 1;
  keyword("ON");
  EXPECT_EQ(written(), "xFROM     \nWHERE     \nON \n");
}

TEST_F(Writer, ItemsWrapWholeAtTheWrapLength) {
  set_clause_columns(engine_.current_context, 0, 6, 4);
  emit_blanks(engine_, 75);
  item("abcde");  // ends exactly at 80: stays
  EXPECT_EQ(engine_.out_column, 80);
  text("\n");
  emit_blanks(engine_, 76);
  item("abcde");  // would end at 81: moves, indented to the item column
  EXPECT_EQ(written(), std::string(75, ' ') + "abcde\n" + std::string(76, ' ') + "\n" +
                           std::string(10, ' ') + "abcde");
  EXPECT_TRUE(shown_.empty());
}

// The statement's end decides whether the item is reported.
TEST_F(Writer, FirstItemAtLineStartWithoutColumnIsKept) {
  item("x");
  text("\n");
  item("y");
  EXPECT_EQ(written(), "x\ny");
  EXPECT_EQ(engine_.unbalanced_near, "x");
  EXPECT_TRUE(shown_.empty());
}

TEST_F(Writer, BlanksAndEnsureBlank) {
  text("a");
  ensure_blank(engine_);
  ensure_blank(engine_);
  emit_blanks(engine_, 0);
  emit_blanks(engine_, -3);
  emit_blanks(engine_, 100);
  EXPECT_EQ(written(), "a" + std::string(101, ' '));
  EXPECT_EQ(engine_.out_column, 102);
  EXPECT_EQ(engine_.last_char, ' ');
}

TEST_F(Writer, TextModeStoresEachLineFeedAsCrLf) {
  engine_.crlf_output = true;
  text("a\nb\n\n");
  new_line(engine_, Break::kForced);
  EXPECT_EQ(written(), "a\r\nb\r\n\r\n \r\n");
  EXPECT_EQ(engine_.out_line, 4);
}

// Texts are copied in pieces of fixed sizes and searched for tabs and line feeds
// a word at a time: each of them, at every place in texts of up to three words,
// counts as it does alone; other low bytes (NUL, 1..8, 11..31) and high ones
// count one column each, and every byte is copied as it is.
TEST_F(Writer, TabsAndLineFeedsCountWhereverTheyStandInAWord) {
  const char specials[] = {'\t', '\n', '\0', '\x08', '\x0B', '\x1F', '\x80', '\xFF'};
  std::string all;
  for (std::size_t length = 1; length <= 24; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      for (char special : specials) {
        std::string token(length, 'x');
        token[at] = special;
        engine_.out_column = 3;
        engine_.out_line = 0;
        emit_text(engine_, token.data(), static_cast<int>(length));
        all += token;
        const int after = static_cast<int>(length - at - 1);
        int expected_column = 3 + static_cast<int>(length);
        if (special == '\t') expected_column += engine_.format_options.tab_width - 1;
        if (special == '\n') expected_column = after;
        EXPECT_EQ(engine_.out_column, expected_column)
            << length << " " << at << " " << int(special);
        EXPECT_EQ(engine_.out_line, special == '\n' ? 1 : 0) << length << " " << at;
      }
    }
  }
  EXPECT_TRUE(written() == all);  // every byte copied as it is
}

TEST_F(Writer, LongTextsPassTheBufferWhole) {
  std::string big;
  for (int i = 0; i < 30000; ++i) big += (i % 7 == 0) ? '\n' : 'x';
  engine_.crlf_output = true;
  emit_text(engine_, big.data(), static_cast<int>(big.size()));
  emit_text(engine_, big.data(), static_cast<int>(big.size()));
  std::string expected;
  for (char c : big + big) {
    if (c == '\n') expected += '\r';
    expected += c;
  }
  EXPECT_EQ(written(), expected);
}

}  // namespace
}  // namespace vemo
