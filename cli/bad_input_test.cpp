// Runs the built vemo-format on inputs it must not damage: a binary file, a
// quote that never closes, a byte-order mark, a 2 MB literal and a text
// without SQL, printed, in place and as a filter.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_test_support.h"
#include "engine/engine_test_support.h"
#include "platform/base/base_test_support.h"

namespace {

namespace fs = std::filesystem;

using vemo::testing::Finished;

std::string formatted(const std::string& text) {
  return vemo::testing::format_text(text).output;
}

const std::string kBom = "\xEF\xBB\xBF";
const std::string kQuery = "select a, b from t where c = 1;\n";
constexpr char kBinaryBytes[] = "\x7F" "ELF\x02\x01\x01\0\0\0select from t;\n";
const std::string kBinary(kBinaryBytes, sizeof kBinaryBytes - 1);
const std::string kUnterminated = "select a from t\nwhere b = 'it;\nselect 2;\n";
const std::string kLiteral = "insert into t values ('" + std::string(2u << 20, 'L') + "');\n";
const std::string kProse = "Dear reader, nothing to format here.\n";

struct BadInput {
  const char* name;
  std::string input;
  bool filter;           // given on standard input, else as the file bad.sql
  std::string out;       // printed
  const char* notice;    // the message after the name, "" for none
  int status;            // printed
  std::string in_place;  // the file after -i
  int in_place_status;
};

const BadInput kBadInputs[] = {
    {"binary", kBinary, false, "", "binary file", 3, kBinary, 3},
    {"binary_filter", kBinary, true, kBinary, "binary file", 3, kBinary, 3},
    {"unterminated_quote", kUnterminated, false,
     "SELECT    a \nFROM      t \nWHERE     b = 'it;\nselect 2;\n", "unterminated string literal", 0,
     kUnterminated, 3},
    {"byte_order_mark", kBom + kQuery, false, kBom + formatted(kQuery), "", 0,
     kBom + formatted(kQuery), 0},
    {"two_megabyte_literal", kLiteral, false, formatted(kLiteral), "", 0, formatted(kLiteral), 0},
    {"no_sql_filter", kProse, true, kProse, "No SQL statements found", 0, kProse, 3},
    {"no_sql_file", kProse, false, "", "No SQL statements found", 3, kProse, 3},
};

class BadInputTest : public ::testing::TestWithParam<BadInput> {
 protected:
  Finished run(const std::vector<std::string>& args, const std::string& input = "") {
    return vemo::testing::run_program(VEMO_FORMAT_PROGRAM, args, folder_, input);
  }
  // The notice line: the file's name, and the text last, whatever place the
  // line gives between them.
  void expect_notice(const Finished& finished, const std::string& name, const char* notice) {
    if (*notice == '\0') {
      EXPECT_EQ(finished.err, "");
      return;
    }
    EXPECT_TRUE(finished.err.starts_with(name + ":")) << finished.err;
    EXPECT_TRUE(finished.err.ends_with(": " + std::string(notice) + "\n")) << finished.err;
    EXPECT_EQ(finished.err.find('\n'), finished.err.size() - 1) << finished.err;
  }

  vemo::TestFolder temp_;
  const fs::path folder_ = temp_.path();
};

TEST_P(BadInputTest, PrintedAndInPlaceNothingIsDamaged) {
  const BadInput& c = GetParam();
  const fs::path file = folder_ / "bad.sql";
  if (c.filter) {
    const Finished printed = run({}, c.input);
    EXPECT_EQ(printed.status, c.status);
    EXPECT_TRUE(printed.out == c.out) << printed.out.substr(0, 200);
    expect_notice(printed, "<stdin>", c.notice);
  } else {
    vemo::write_test_file(file, c.input);
    const Finished printed = run({"bad.sql"});
    EXPECT_EQ(printed.status, c.status);
    EXPECT_TRUE(printed.out == c.out) << printed.out.substr(0, 200);
    expect_notice(printed, "bad.sql", c.notice);
  }

  vemo::write_test_file(file, c.input);
  const Finished in_place = run({"-i", "bad.sql"});
  EXPECT_EQ(in_place.status, c.in_place_status) << in_place.err;
  EXPECT_TRUE(vemo::read_test_file(file) == c.in_place) << c.name;
  // A file left as it was keeps no backup of itself.
  EXPECT_EQ(fs::exists(folder_ / "bad.sq~"), c.in_place != c.input) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Inputs, BadInputTest, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
