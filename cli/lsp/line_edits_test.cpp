#include "cli/lsp/line_edits.h"

#include <gtest/gtest.h>

namespace vemo::lsp {
namespace {

// Applies the edits, from the last to the first, to the old text's lines.
std::string applied(std::string_view old_text, const std::vector<LineEdit>& edits) {
  std::vector<std::string> lines;
  for (std::string_view line : split_lines(old_text)) lines.emplace_back(line);
  for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(edit->first_line),
                lines.begin() + static_cast<std::ptrdiff_t>(edit->first_line + edit->removed_lines));
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(edit->first_line), edit->text);
  }
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

TEST(LineEdits, ReplacesOnlyTheLinesThatChanged) {
  const std::string old_text = "keep 1\nold a\nkeep 2\nkeep 3\nold b\nold c\nkeep 4\n";
  const std::string new_text = "keep 1\nnew a\nkeep 2\nkeep 3\nnew b\nkeep 4\nadded\n";
  const std::vector<LineEdit> edits = line_edits(old_text, new_text);
  EXPECT_EQ(edits, (std::vector<LineEdit>{{1, 1, "new a\n"}, {4, 2, "new b\n"}, {7, 0, "added\n"}}));
  EXPECT_EQ(applied(old_text, edits), new_text);
}

TEST(LineEdits, AppliedEditsGiveTheNewTextInEveryCase) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "a\n"},           {"a\n", ""},          {"a", "a\n"},
      {"x\ny", "x\nz"},      {"a\nb\nc\n", "c\nb\na\n"},
      {"same\n", "same\n"},  {"1\n2\n3\n4\n5\n", "0\n1\n3\n5\n6\n"},
  };
  for (const auto& [old_text, new_text] : cases) {
    EXPECT_EQ(applied(old_text, line_edits(old_text, new_text)), new_text) << old_text << "|" << new_text;
  }
  EXPECT_TRUE(line_edits("same\n", "same\n").empty());
}

TEST(LineEdits, OneEditWhenTheDifferencesPassTheLimit) {
  // Lines that all differ, and the same lines in reverse order: both need
  // more than ten differences, one found before the search, one by it.
  std::string old_lines, new_lines, reversed;
  for (int i = 0; i < 50; ++i) {
    old_lines += "old " + std::to_string(i) + "\n";
    new_lines += "new " + std::to_string(i) + "\n";
    reversed = "old " + std::to_string(i) + "\n" + reversed;
  }
  for (const std::string& changed : {new_lines, reversed}) {
    const std::string text_old = "head\n" + old_lines + "tail\n";
    const std::string text_new = "head\n" + changed + "tail\n";
    const std::vector<LineEdit> edits = line_edits(text_old, text_new, 10);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].first_line, 1u);
    EXPECT_EQ(edits[0].removed_lines, 50u);
    EXPECT_EQ(applied(text_old, edits), text_new);
  }
  // At the limit the search still runs: ten lines changed in place.
  std::string some_changed = old_lines;
  for (int i = 0; i < 5; ++i) {
    const std::string line = "old " + std::to_string(i * 10) + "\n";
    some_changed.replace(some_changed.find(line), line.size(), "new\n");
  }
  EXPECT_EQ(line_edits(old_lines, some_changed, 10).size(), 5u);
}

}  // namespace
}  // namespace vemo::lsp
