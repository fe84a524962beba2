// The options dialog's number checks and its copy back to the live record.
#include "editor/core/settings_values.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

// Exercises number parsing, its length limit, the range message and the copy of edited options,
// without building the dialog. The parsing cases pair each edit with text at or just beyond its
// bounds and with malformed text.
TEST(SettingsValues, NumberEditsAcceptTheirRangeAndRefuseOneBeyond) {
  struct Case {
    const NumberEdit& edit;
    const char* text;
    EntryError error;
    int16_t value;
  };
  // For the twenty nines the value stops growing at 999999, the first result above 100000, which
  // is still beyond the maximum of 25600. In "1 2" parsing halts at the 2, so text is left over
  // and the entry is not an integer.
  const Case cases[] = {
      {kIntervalEdit, "-4", EntryError::None, -4},
      {kIntervalEdit, "256", EntryError::None, 256},
      {kIntervalEdit, "-5", EntryError::OutOfRange, 0},
      {kIntervalEdit, "257", EntryError::OutOfRange, 0},
      {kWrapLengthEdit, "0", EntryError::None, 0},
      {kWrapLengthEdit, "25600", EntryError::None, 25600},
      {kWrapLengthEdit, "25601", EntryError::OutOfRange, 0},
      {kIndentationEdit, "25601", EntryError::OutOfRange, 0},
      {kIndentationEdit, "-1", EntryError::OutOfRange, 0},
      {kIndentationEdit, "99999999999999999999", EntryError::OutOfRange, 0},
      {kIndentationEdit, "  12 ", EntryError::None, 12},
      {kIndentationEdit, "+3", EntryError::None, 3},
      {kIndentationEdit, "", EntryError::NotAnInteger, 0},
      {kIndentationEdit, "-", EntryError::NotAnInteger, 0},
      {kIndentationEdit, "12a", EntryError::NotAnInteger, 0},
      {kIndentationEdit, "1 2", EntryError::NotAnInteger, 0},
      {kIntervalEdit, "4.5", EntryError::NotAnInteger, 0},
  };
  for (const Case& c : cases) {
    const EntryCheck check = check_number_entry(c.text, c.edit);
    EXPECT_EQ(check.error, c.error) << c.text;
    // A refused entry carries the value 0, so error must be read first: an accepted "0" gives the
    // same value.
    EXPECT_EQ(check.value, c.value) << c.text;
  }
}

TEST(SettingsValues, OnlyTheFirstSixtyThreeCharactersAreRead) {
  // The 64th character would make the entry invalid, but it is never read.
  const std::string text = std::string(62, ' ') + "7x";
  EXPECT_EQ(check_number_entry(text, kIntervalEdit).value, 7);
}

TEST(SettingsValues, RangeMessageNamesTheBounds) {
  EXPECT_EQ(range_message(kIntervalEdit), "Please enter an integer between -4 and 256.");
  EXPECT_EQ(range_message(kWrapLengthEdit), "Please enter an integer between 0 and 25600.");
}

TEST(SettingsValues, ApplyChangesOnlyTheFieldsWithAControl) {
  FormatOptions options;
  options.tab_width = 3;
  options.wrap_enabled = 0;
  // Both records start out equal, so a later difference comes from the edits below or from
  // apply_settings.
  FormatOptions values = options;
  values.interval = 9;
  values.starting_indent = 6;
  values.keyword_case = 2;
  values.backslash_escapes = 0;
  values.tab_width = 5;     // no control: stays
  values.wrap_enabled = 1;  // no control either
  apply_settings(values, options);
  EXPECT_EQ(options.interval, 9);
  EXPECT_EQ(options.starting_indent, 6);
  EXPECT_EQ(options.keyword_case, 2);
  EXPECT_EQ(options.backslash_escapes, 0);
  EXPECT_EQ(options.tab_width, 3);
  EXPECT_EQ(options.wrap_enabled, 0);
  // With the two fields without a control made equal again, comparing whole records shows that no
  // other field was missed or altered.
  values.tab_width = 3;
  values.wrap_enabled = 0;
  EXPECT_EQ(options, values);
}

}  // namespace
}  // namespace vemo
