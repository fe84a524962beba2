// Moving the dialog's eleven values to and from the live record, and reading the
// number edits as the dialog checks them.
#include "editor/core/settings_values.h"

#include <utility>

namespace vemo {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Each dialog value and the option field it edits.
constexpr std::pair<int16_t SettingsValues::*, int16_t FormatOptions::*> kDialogFields[] = {
    {&SettingsValues::alignment, &FormatOptions::alignment},
    {&SettingsValues::and_or_position, &FormatOptions::and_or_position},
    {&SettingsValues::keyword_case, &FormatOptions::keyword_case},
    {&SettingsValues::multi_item, &FormatOptions::multi_item},
    {&SettingsValues::new_line_on_select, &FormatOptions::new_line_on_select},
    {&SettingsValues::new_line_after_select, &FormatOptions::new_line_after_select},
    {&SettingsValues::match_parenthesis, &FormatOptions::match_parenthesis},
    {&SettingsValues::wrap_length, &FormatOptions::wrap_length},
    {&SettingsValues::interval, &FormatOptions::interval},
    {&SettingsValues::starting_indent, &FormatOptions::starting_indent},
    {&SettingsValues::backslash_escapes, &FormatOptions::backslash_escapes},
};

}  // namespace

SettingsValues settings_from(const FormatOptions& options) {
  SettingsValues values;
  for (const auto& [value, field] : kDialogFields) values.*value = options.*field;
  return values;
}

void apply_settings(const SettingsValues& values, FormatOptions& options) {
  for (const auto& [value, field] : kDialogFields) options.*field = values.*value;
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
