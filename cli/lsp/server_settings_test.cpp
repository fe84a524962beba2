/*
 * Checks how a JSON object of client settings changes a FormatOptions and what is reported about
 * the rest. Each test starts from default options and an empty problems string, then compares both
 * after one call.
 */
#include "cli/lsp/server_settings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vemo::lsp {
namespace {

// The three values cover the three forms: 40 becomes --wrap=40, "lower" becomes
// --keyword-case=lower and false becomes --no-multi-item.
TEST(ServerSettingsTest, LayoutOptionsApplyInTheirCommandLineForms) {
  std::string problems;
  const FormatOptions options = options_from_settings(
      nlohmann::json{{"wrap", 40}, {"keyword-case", "lower"}, {"multi-item", false}},
      FormatOptions{}, problems);
  EXPECT_EQ(problems, "");
  EXPECT_EQ(options.wrap_length, 40);
  EXPECT_EQ(options.keyword_case, 2);
  EXPECT_EQ(options.multi_item, 0);
}

// The command's own options set no layout: each is named and left out, none
// is taken silently.
TEST(ServerSettingsTest, CommandOptionsAreNamedAndLeftOut) {
  const char* const names[] = {"in-place", "check", "diff", "jobs", "lines", "eol", "verbose",
                               "version", "help", "lsp", "profile", "config", "no-config",
                               "stdin-filename", "include", "exclude", "backup", "unknown"};
  // One name per call lets the whole problems text be compared. The name is refused before its
  // value "x" is looked at.
  for (const char* name : names) {
    std::string problems;
    const FormatOptions options =
        options_from_settings(nlohmann::json{{name, "x"}}, FormatOptions{}, problems);
    EXPECT_EQ(problems, "setting \"" + std::string(name) + "\" is not a layout option\n") << name;
    EXPECT_EQ(options.wrap_length, FormatOptions{}.wrap_length) << name;
  }
}

TEST(ServerSettingsTest, AValueTheCommandLineRefusesIsNamed) {
  std::string problems;
  const FormatOptions options =
      options_from_settings(nlohmann::json{{"wrap", "wide"}, {"indent", 4}}, FormatOptions{}, problems);
  // Only the start of the message is compared, as the rest is the command line parser's wording.
  EXPECT_NE(problems.find("setting \"wrap\": "), std::string::npos) << problems;
  EXPECT_EQ(options.wrap_length, FormatOptions{}.wrap_length);
}

}  // namespace
}  // namespace vemo::lsp
