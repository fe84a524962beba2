// The README's table of layout options against the options table: the same
// options in the same order, each with its values or range and its default, so
// that the documentation cannot drift from what vemo-format accepts.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/format_option_table.h"

namespace vemo {
namespace {

// A table row's option and default cells, as the README writes them.
using Row = std::pair<std::string, std::string>;

// "a|b" as a Markdown table cell writes it.
std::string escaped_bars(std::string_view text) {
  std::string cell;
  for (char c : text) cell += c == '|' ? std::string("\\|") : std::string(1, c);
  return cell;
}

Row expected_row(const OptionDescriptor& option) {
  const std::string flag(option.flag);
  const int16_t initial = option.record_default();
  const ValueRange range = option.range();
  switch (option.kind) {
    case OptionKind::kChoice: {
      std::string numbers;
      for (int index = 0; index < option.choice_count(); ++index) {
        numbers += (index == 0 ? "" : "\\|") + std::to_string(index);
      }
      return {"`--" + flag + "=" + escaped_bars(option.choices) + "` [" + numbers + "]",
              std::string(option.choice(initial))};
    }
    case OptionKind::kSwitch: {
      std::string forms = "`--" + flag + "`, `--no-" + flag + "`";
      std::string numbers = "1\\|0";
      for (int index = 2; index < option.choice_count(); ++index) {
        forms += ", `--" + flag + "=" + std::string(option.choice(index)) + "`";
        numbers += "\\|" + std::to_string(index);
      }
      const std::string named = initial == 0   ? "no"
                                : initial == 1 ? flag
                                               : std::string(option.choice(initial));
      return {forms + " [" + numbers + "]", named};
    }
    case OptionKind::kNumber: break;
  }
  return {
      "`--" + flag + "=N` (" + std::to_string(range.min) + " to " + std::to_string(range.max) + ")",
      std::to_string(initial)};
}

// The cells of a Markdown table line, trimmed; "\|" stays inside its cell.
std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> found;
  std::string cell;
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (line[i] == '|' && line[i - 1] != '\\') {
      const auto begin = cell.find_first_not_of(' ');
      const auto end = cell.find_last_not_of(' ');
      found.push_back(begin == std::string::npos ? "" : cell.substr(begin, end - begin + 1));
      cell.clear();
    } else {
      cell += line[i];
    }
  }
  return found;
}

// The rows of the README's "### Layout options" table for layout fields: all
// but --profile and --eol, which set no field of the options record.
std::vector<Row> readme_rows() {
  std::ifstream file(VEMO_README_PATH);
  std::string line;
  bool in_section = false;
  std::vector<Row> rows;
  while (std::getline(file, line)) {
    if (line.starts_with("### ")) in_section = line == "### Layout options";
    if (!in_section || !line.starts_with("| `--")) continue;
    const std::vector<std::string> row = cells(line);
    if (row.size() < 2 || row[0].starts_with("`--profile") || row[0].starts_with("`--eol")) {
      continue;
    }
    rows.emplace_back(row[0], row[1]);
  }
  return rows;
}

TEST(ReadmeOptionsTest, LayoutTableMatchesTheOptionsTable) {
  std::vector<Row> expected;
  for (const OptionDescriptor& option : kOptionDescriptors) {
    if (!option.flag.empty()) expected.push_back(expected_row(option));
  }
  const std::vector<Row> documented = readme_rows();
  ASSERT_FALSE(documented.empty()) << "no layout table in " << VEMO_README_PATH;
  std::ostringstream wanted;
  for (const auto& [option, initial] : expected)
    wanted << "| " << option << " | " << initial << " |\n";
  EXPECT_EQ(documented, expected) << "README.md's rows should read, in this order:\n"
                                  << wanted.str();
}

}  // namespace
}  // namespace vemo
