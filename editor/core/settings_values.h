// The eleven values the options dialog edits, their exchange with the live
// record, and the checks of its three number edits, kept apart from the
// widgets so that they are tested without a display.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/format_engine.h"

namespace vemo {

// The dialog's own copy of the eleven fields it edits.
struct SettingsValues {
  int16_t alignment = 0;
  int16_t and_or_position = 0;
  int16_t keyword_case = 0;
  int16_t multi_item = 0;
  int16_t new_line_on_select = 0;
  int16_t new_line_after_select = 0;
  int16_t match_parenthesis = 0;
  int16_t wrap_length = 0;
  int16_t interval = 0;
  int16_t starting_indent = 0;
  int16_t backslash_escapes = 0;

  friend bool operator==(const SettingsValues&, const SettingsValues&) = default;
};

// The eleven fields of options.
SettingsValues settings_from(const FormatOptions& options);

// Stores the eleven values into their fields of options; the others stay.
void apply_settings(const SettingsValues& values, FormatOptions& options);

// A number edit of the dialog: its control id and the range it accepts.
struct NumberEdit {
  int id;
  int16_t min;
  int16_t max;
};

inline constexpr NumberEdit kWrapLengthEdit{1005, 0, 25600};
inline constexpr NumberEdit kIntervalEdit{1007, -4, 256};
inline constexpr NumberEdit kIndentationEdit{1011, 0, 25600};

// The edit's text is read up to this many characters.
inline constexpr std::size_t kNumberEditTextLimit = 63;

inline constexpr std::string_view kNotAnIntegerText = "Please enter an integer.";

enum class EntryError { None, NotAnInteger, OutOfRange };

struct EntryCheck {
  EntryError error = EntryError::None;
  int16_t value = 0;  // the accepted value when error is None
};

// Reads the first kNumberEditTextLimit characters of text as an integer:
// blanks around it are allowed, then an optional sign and decimal digits and
// nothing else. Not such an integer: NotAnInteger; outside [edit.min,
// edit.max]: OutOfRange.
EntryCheck check_number_entry(std::string_view text, const NumberEdit& edit);

// "Please enter an integer between <min> and <max>." for that edit.
std::string range_message(const NumberEdit& edit);

}  // namespace vemo
