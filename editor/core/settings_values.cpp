// Copying the dialog's options back to the live record, and reading the number
// edits as the dialog checks them.
#include "editor/core/settings_values.h"

namespace vemo {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void apply_settings(const FormatOptions& edited, FormatOptions& options) {
  for (const OptionDescriptor& option : kOptionDescriptors) {
    if (option.control != kNoControl) options.*option.field = edited.*option.field;
  }
}

EntryCheck check_number_entry(std::string_view text, const NumberEdit& edit) {
  text = text.substr(0, kNumberEditTextLimit);
  std::size_t i = 0;
  while (i < text.size() && is_blank(text[i])) ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  const std::size_t digits_begin = i;
  // The digits are counted, not converted, past the 16-bit range, so a long
  // run of them is out of range rather than an overflow.
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (value <= 100000) value = value * 10 + (text[i] - '0');
  }
  const bool has_digits = i > digits_begin;
  while (i < text.size() && is_blank(text[i])) ++i;
  if (!has_digits || i != text.size()) return {EntryError::NotAnInteger, 0};
  if (negative) value = -value;
  if (value < edit.min || value > edit.max) return {EntryError::OutOfRange, 0};
  return {EntryError::None, static_cast<int16_t>(value)};
}

std::string range_message(const NumberEdit& edit) {
  return "Please enter an integer between " + std::to_string(edit.min) + " and " +
         std::to_string(edit.max) + ".";
}

}  // namespace vemo
