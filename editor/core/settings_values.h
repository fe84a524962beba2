// What the options dialog edits, kept apart from the widgets so that it is
// tested without a display: its copy of the options record goes back to the
// live record for the fields that have a control, and its number edits are
// checked against their descriptors' ranges.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/format_engine.h"
#include "engine/format_option_table.h"

namespace vemo {

// Stores the fields of edited that have a dialog control into options; the
// others stay as they are.
void apply_settings(const FormatOptions& edited, FormatOptions& options);

// A number edit of the dialog: its control id and the range it accepts.
struct NumberEdit {
  int id;
  int16_t min;
  int16_t max;
};

// The edit of a number option: its control and its range.
constexpr NumberEdit number_edit(const OptionDescriptor& option) {
  return {option.control, option.range().min, option.range().max};
}

inline constexpr NumberEdit kWrapLengthEdit =
    number_edit(option_descriptor(&FormatOptions::wrap_length));
inline constexpr NumberEdit kIntervalEdit =
    number_edit(option_descriptor(&FormatOptions::interval));
inline constexpr NumberEdit kIndentationEdit =
    number_edit(option_descriptor(&FormatOptions::starting_indent));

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
