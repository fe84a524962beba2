// The "Formatting Options" section: the stored keys in their order, the read
// defaults, negative values, and loading at start-up only when saved.
#include "engine/options/options_profile.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/base/base_test_support.h"
#include "platform/profile.h"

namespace vemo {
namespace {

class OptionsProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("VEMO_PROFILE_DIR", m_dir.path().c_str(), 1);
    format_options() = FormatOptions{};
  }
  void TearDown() override { unsetenv("VEMO_PROFILE_DIR"); }
  std::string iniText() const { return read_test_file(vemo_ini_path()); }

  TestFolder m_dir;
};

TEST_F(OptionsProfileTest, SaveWritesExactlyTheStoredKeysInOrder) {
  FormatOptions options;
  options.alignment = 2;
  options.keyword_case = 1;
  options.and_or_position = 2;
  options.multi_item = 0;
  options.new_line_on_select = 1;
  options.new_line_after_select = 1;
  options.match_parenthesis = 0;
  options.interval = -4;
  options.starting_indent = 12;
  options.wrap_length = 25600;
  options.backslash_escapes = 0;
  options.trailing_blanks = 0;
  options.dialect = 4;
  options.wrap_enabled = 0;  // no key: must not reach the profile
  options.tab_width = 3;     // no key either
  SaveOptions(options, vemo_ini_path());
  EXPECT_EQ(iniText(),
            "[Formatting Options]\n"
            "Alignment=2\n"
            "Key Word Case=1\n"
            "And/OR position=2\n"
            "Multi Item=0\n"
            "New Line On Select=1\n"
            "New Line After Select=1\n"
            "Match Parenthesis=0\n"
            "Interval=-4\n"
            "Starting indentation=12\n"
            "Wrap length=25600\n"
            "Backslash escapes=0\n"
            "Trailing blanks=0\n"
            "Dialect=4\n");

  FormatOptions loaded;
  LoadOptions(loaded, vemo_ini_path());
  EXPECT_EQ(loaded.interval, -4);
  loaded.wrap_enabled = 0;
  loaded.tab_width = 3;
  EXPECT_EQ(loaded, options);
}

TEST_F(OptionsProfileTest, SaveBeforeAnyChangeWritesTheRecordDefaults) {
  format_options() = FormatOptions{};
  SaveOptions();
  EXPECT_EQ(get_profile_int(kOptionsSection, "Interval", 99, vemo_ini_path()), 4);
  EXPECT_EQ(get_profile_int(kOptionsSection, "Wrap length", 99, vemo_ini_path()), 80);
}

TEST_F(OptionsProfileTest, MissingKeysTakeTheirReadDefaults) {
  ASSERT_TRUE(write_profile_string("Other", "Interval", "9", vemo_ini_path()));
  FormatOptions options;
  options.alignment = 2;
  options.interval = 4;
  options.wrap_length = 7;
  options.multi_item = 0;
  options.backslash_escapes = 0;
  options.trailing_blanks = 0;
  options.tab_width = 3;
  LoadOptions(options, vemo_ini_path());
  EXPECT_EQ(options.interval, 5);  // the read default, not the record's 4
  EXPECT_EQ(options.wrap_length, 80);
  EXPECT_EQ(options.multi_item, 1);
  EXPECT_EQ(options.match_parenthesis, 1);
  EXPECT_EQ(options.backslash_escapes, 2);
  EXPECT_EQ(options.dialect, 0);
  EXPECT_EQ(options.trailing_blanks, 1);
  EXPECT_EQ(options.alignment, 0);
  EXPECT_EQ(options.tab_width, 3);  // not a stored field
}

// A profile saved before the Dialect key existed holds Backslash escapes 0 or
// 1; its files were read by the standard rules with that reading, and still
// are, also after saving again. A profile without either key, or with a
// Dialect key, reads like any other.
TEST_F(OptionsProfileTest, AProfileFromBeforeDialectsKeepsItsReading) {
  const struct {
    const char* keys;
    int16_t dialect;
    int16_t backslash_escapes;
  } cases[] = {
      {"Backslash escapes=0\n", 6, 0},
      {"backslash ESCAPES = 1\n", 6, 1},
      {"Interval=7\n", 0, 2},
      {"Dialect=2\n", 2, 2},
      {"Dialect=\nBackslash escapes=0\n", 0, 0},
      {"Backslash escapes=1\nDialect=1\n", 1, 1},
  };
  ASSERT_NE(FormatOptions{}.dialect, 6);
  for (const auto& c : cases) {
    write_test_file(vemo_ini_path(), std::string("[Formatting Options]\n") + c.keys);
    FormatOptions options;
    options.dialect = 3;
    LoadOptions(options, vemo_ini_path());
    EXPECT_EQ(options.dialect, c.dialect) << c.keys;
    EXPECT_EQ(options.backslash_escapes, c.backslash_escapes) << c.keys;

    SaveOptions(options, vemo_ini_path());
    FormatOptions again;
    LoadOptions(again, vemo_ini_path());
    EXPECT_EQ(again, options) << c.keys;
  }
}

TEST_F(OptionsProfileTest, OutOfRangeValuesSaturateToSixteenBits) {
  ASSERT_TRUE(write_profile_string(kOptionsSection, "wrap LENGTH", "70000", vemo_ini_path()));
  ASSERT_TRUE(
      write_profile_string(kOptionsSection, "starting indentation", "-70000", vemo_ini_path()));
  FormatOptions options;
  LoadOptions(options, vemo_ini_path());
  EXPECT_EQ(options.wrap_length, 32767);
  EXPECT_EQ(options.starting_indent, -32768);
}

TEST_F(OptionsProfileTest, StartupLoadsOnlyASavedSection) {
  format_options() = FormatOptions{};
  EXPECT_FALSE(LoadOptionsAtStartup());
  EXPECT_EQ(format_options(), FormatOptions{});  // interval stays 4, not the read default 5

  ASSERT_TRUE(write_profile_string(kOptionsSection, "Interval", "7", vemo_ini_path()));
  EXPECT_TRUE(LoadOptionsAtStartup());
  EXPECT_EQ(format_options().interval, 7);
  EXPECT_EQ(format_options().wrap_length, 80);
}

}  // namespace
}  // namespace vemo
