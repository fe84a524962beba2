// Token-text helpers: in place, never longer, ASCII-only case folding.
#include "engine/token_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vemo {
namespace {

// The helper writes no terminator and only returns the new length, so the resize cuts off the
// stale bytes behind it.
std::string squeezed(std::string text) {
  text.resize(static_cast<std::size_t>(squeeze_blanks(text.data(), static_cast<int>(text.size()))));
  return text;
}

std::string stripped(std::string text) {
  text.resize(static_cast<std::size_t>(strip_blanks(text.data(), static_cast<int>(text.size()))));
  return text;
}

// Changing case keeps the length, so no resize is needed.
std::string recased(int16_t keyword_case, std::string text) {
  apply_keyword_case(keyword_case, text.data(), static_cast<int>(text.size()));
  return text;
}

TEST(TokenText, SqueezeBlanks) {
  EXPECT_EQ(squeezed("GROUP\n  BY"), "GROUP BY");
  EXPECT_EQ(squeezed(" ORDER  BY "), "ORDER BY ");
  EXPECT_EQ(squeezed("CREATE\t\f\rUNIQUE\vINDEX"), "CREATE UNIQUE INDEX");
  EXPECT_EQ(squeezed(" \n\t"), "");
}

TEST(TokenText, StripBlanks) {
  EXPECT_EQ(stripped("( SELECT"), "(SELECT");
  EXPECT_EQ(stripped(":x -> y . z"), ":x->y.z");
  EXPECT_EQ(stripped("a\vb"), "ab");
}

// Bytes above 0x7F pass through unchanged. Both 2 and -1 select lower case, as does every value
// except 0 and 1.
TEST(TokenText, KeywordCaseFoldsAsciiOnly) {
  EXPECT_EQ(recased(0, "select \xE9t\xFF"), "SELECT \xE9T\xFF");
  EXPECT_EQ(recased(1, "SeLeCt"), "SeLeCt");
  EXPECT_EQ(recased(2, "SELECT \xC9"), "select \xC9");
  EXPECT_EQ(recased(-1, "FROM"), "from");
  apply_keyword_case(0, nullptr, 3);  // a null text is ignored
}

TEST(TokenText, ReservedWords) {
  for (const char* word : {"SELECT", "select", "SeLeCt", "as", "GROUP", "of"}) {
    EXPECT_EQ(is_reserved_word(word, static_cast<int>(std::strlen(word))), 1) << word;
  }
  // The whole word must match: SELECTED fails although it begins with SELECT, and BY and LIKE are
  // not in the table.
  for (const char* word : {"SELECTED", "", "emp", "BY", "LIKE"}) {
    EXPECT_EQ(is_reserved_word(word, static_cast<int>(std::strlen(word))), 0) << word;
  }
}

TEST(TokenText, OperatorRunsAreCutAsPostgreSqlCutsThem) {
  const struct {
    const char* run;
    int length;
  } cases[] = {
      {"->>", 3}, {"@>", 2},  {"<<=", 3},   {"||/", 3},  // runs stay whole
      {"=-", 1},  {"<>-", 2}, {"*-+", 1},                // a trailing + or - splits off
      {"!=-", 3}, {"@-", 2},  {"?|-", 3},                // unless one of ~!@#%^&|`? is in the run
      {"+--", 1}, {"*/*", 1}, {"<>/*-", 2},              // a comment opener inside ends it
      {"-", 1},   {"+-", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(operator_length(c.run, static_cast<int>(std::strlen(c.run))), c.length) << c.run;
  }
}

}  // namespace
}  // namespace vemo
