// The strict reading of a project's settings file: what it sets, what it only
// warns about and which line it refuses.
#include "engine/options/settings_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo {
namespace {

// Mixes both line endings, a padded section header and blanks around '=', all of which must read
// like the plain form.
TEST(SettingsFileTest, ReadsTheProfilesKeysInAnyLetterCase) {
  const SettingsFile file = parse_settings_file(
      "; a team's layout\r\n"
      "# also a comment\n"
      "\n"
      "[Recent File List]\n"
      "File1=/tmp/x.sql\n"
      "  [ formatting OPTIONS ]  \n"
      "key word case = 2\n"
      "Interval=-4\r\n"
      "Trailing blanks=0\n"
      "Interval=+7\n",
      ".vemo.ini");
  EXPECT_EQ(file.error, "");
  // File1 belongs to another section, so it must not cause even a warning.
  EXPECT_TRUE(file.warnings.empty());
  const FormatOptions options = file.applied_over(FormatOptions{});
  EXPECT_EQ(options.keyword_case, 2);
  // Both Interval lines are stored, -4 and then 7, and applied in that order; this also shows that
  // a plus sign is accepted.
  EXPECT_EQ(options.interval, 7);  // the later key wins
  EXPECT_EQ(options.trailing_blanks, 0);
  EXPECT_EQ(options.wrap_length, 80);  // not given: the value it was given over
  EXPECT_TRUE(file.gives(&FormatOptions::interval));
  EXPECT_FALSE(file.gives(&FormatOptions::wrap_length));
}

TEST(SettingsFileTest, RefusesTheFirstBadLineByNumber) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"[Formatting Options]\nAlignment=1\nwrap length 72\nInterval=x\n",
       "p/.vemo.ini:3: this line is no section, key, comment or blank line: 'wrap length 72'"},
      {"[Formatting Options]\n=3\n",
       "p/.vemo.ini:2: this line is no section, key, comment or blank line: '=3'"},
      {"[Formatting Options\n", "p/.vemo.ini:1: this line is no section, key, comment or blank "
                                "line: '[Formatting Options'"},
      {"[Formatting Options]\nInterval=257\n",
       "p/.vemo.ini:2: 'Interval' needs an integer from -4 to 256, not '257'"},
      {"[Formatting Options]\nAlignment=3\n",
       "p/.vemo.ini:2: 'Alignment' needs an integer from 0 to 2, not '3'"},
      {"[Formatting Options]\nWrap length=72x\n",
       "p/.vemo.ini:2: 'Wrap length' needs an integer from 0 to 25600, not '72x'"},
      {"[Formatting Options]\nMulti Item=\n",
       "p/.vemo.ini:2: 'Multi Item' needs an integer from 0 to 1, not ''"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_settings_file(c.text, "p/.vemo.ini").error, c.error) << c.text;
  }
}

// FormatOptions has a tab_width field, but no profile key leads to it, so "Tab width" is as
// unknown here as a misspelt key.
TEST(SettingsFileTest, WarnsAboutKeysItReadsPast) {
  const SettingsFile file =
      parse_settings_file("Interval=3\n[Formatting Options]\nTab width=4\nInterval=3\n", "a.ini");
  EXPECT_EQ(file.error, "");
  EXPECT_EQ(file.warnings,
            (std::vector<std::string>{
                "a.ini:1: warning: key 'Interval' stands before any section; it is ignored",
                "a.ini:3: warning: unknown key 'Tab width' in [Formatting Options]; it is ignored"}));
  // Both Interval lines say 3, so the value alone could not show that the one before the section
  // was dropped; the count does.
  ASSERT_EQ(file.settings.size(), 1u);
  EXPECT_EQ(file.applied_over(FormatOptions{}).interval, 3);
}

}  // namespace
}  // namespace vemo
