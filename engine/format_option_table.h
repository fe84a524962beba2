// One descriptor per field of FormatOptions: its profile key and the default
// read in its place, its command-line name and kind, the values it accepts, its
// control in the options dialog and its help line. The profile, the command
// line and its --help text, the options dialog and the engine's fuzz target all
// loop over this table, so an option is added here once (and then used in the
// engine, and given a control in the dialog).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "engine/format_engine.h"

namespace vemo {

enum class OptionKind : uint8_t {
  kNumber,  // an integer within its range
  kSwitch,  // off 0 or on 1, and the further values its choices name
  kChoice,  // one of its names, stored as the name's index
};

struct ValueRange {
  int16_t min = 0;
  int16_t max = 0;

  constexpr bool contains(int value) const { return value >= min && value <= max; }
};

// A descriptor's "none": the field is not stored, has no command-line name or
// no control in the options dialog.
inline constexpr std::string_view kNoKey{};
inline constexpr std::string_view kNoFlag{};
inline constexpr int kNoControl = -1;

struct OptionDescriptor {
  int16_t FormatOptions::*field;
  OptionKind kind;
  // The names of the values 0, 1, ... in order, separated by '|': those of a
  // kChoice; for a kSwitch none, or names for off, on and its further values
  // (at least one).
  std::string_view choices = {};
  // kNumber: the values the dialog and the command line accept.
  ValueRange numbers = {};
  // The key in the profile section "Formatting Options".
  std::string_view profile_key = kNoKey;
  // The value LoadOptions stores when the profile lacks the key; it may differ
  // from the record's initial value.
  int16_t read_default = 0;
  // The command-line name, without "--"; a switch is also "no-" and the name.
  std::string_view flag = kNoFlag;
  // The dialog control that shows the field: the edit, the check box, or the
  // radio button of the value 0, whose id names its group.
  int control = kNoControl;
  // What the option does, for --help: lower case, no full stop, one line.
  std::string_view help = {};

  // The value of the field in a freshly built record.
  constexpr int16_t record_default() const { return FormatOptions{}.*field; }

  constexpr bool stored() const { return !profile_key.empty(); }

  constexpr int choice_count() const {
    if (choices.empty()) return 0;
    int count = 1;
    for (char c : choices) count += c == '|';
    return count;
  }

  // The name of the choice value index (0 <= index < choice_count()).
  constexpr std::string_view choice(int index) const {
    std::string_view rest = choices;
    for (; index > 0; --index) rest.remove_prefix(rest.find('|') + 1);
    return rest.substr(0, rest.find('|'));
  }

  // The values the dialog and the command line accept, which a switch and a
  // choice take from their kind.
  constexpr ValueRange range() const {
    switch (kind) {
      case OptionKind::kSwitch:
        return {0, static_cast<int16_t>(choice_count() > 2 ? choice_count() - 1 : 1)};
      case OptionKind::kChoice: return {0, static_cast<int16_t>(choice_count() - 1)};
      case OptionKind::kNumber: break;
    }
    return numbers;
  }
};

// In the order in which the profile keys are written and read; --help lists the
// command-line options in this order too.
inline constexpr OptionDescriptor kOptionDescriptors[] = {
    {.field = &FormatOptions::alignment,
     .kind = OptionKind::kChoice,
     .choices = "left|center|right",
     .profile_key = "Alignment",
     .read_default = 0,
     .flag = "alignment",
     .control = 1002,
     .help = "place of a clause keyword within the keyword column"},
    {.field = &FormatOptions::keyword_case,
     .kind = OptionKind::kChoice,
     .choices = "upper|keep|lower",
     .profile_key = "Key Word Case",
     .read_default = 0,
     .flag = "keyword-case",
     .control = 1012,
     .help = "letter case of keywords"},
    {.field = &FormatOptions::and_or_position,
     .kind = OptionKind::kChoice,
     .choices = "begin|end|anywhere",
     .profile_key = "And/OR position",
     .read_default = 0,
     .flag = "and-or",
     .control = 1010,
     .help = "AND and OR begin a new line, end their line, or stay within the line"},
    {.field = &FormatOptions::multi_item,
     .kind = OptionKind::kSwitch,
     .profile_key = "Multi Item",
     .read_default = 1,
     .flag = "multi-item",
     .control = 1021,
     .help = "list items share a line, or a line break follows every comma"},
    {.field = &FormatOptions::new_line_on_select,
     .kind = OptionKind::kSwitch,
     .profile_key = "New Line On Select",
     .read_default = 0,
     .flag = "newline-on-select",
     .control = 1015,
     .help = "an inner SELECT starts a new line at the item column of the enclosing clause"},
    {.field = &FormatOptions::new_line_after_select,
     .kind = OptionKind::kSwitch,
     .profile_key = "New Line After Select",
     .read_default = 0,
     .flag = "newline-after-select",
     .control = 1016,
     .help = "a line break follows every clause keyword, items start on the next line"},
    {.field = &FormatOptions::match_parenthesis,
     .kind = OptionKind::kSwitch,
     .profile_key = "Match Parenthesis",
     .read_default = 1,
     .flag = "match-paren",
     .control = 1017,
     .help = "a closing parenthesis of a group that spans lines goes on a new line under its "
             "opening one"},
    {.field = &FormatOptions::interval,
     .kind = OptionKind::kNumber,
     .numbers = {-4, 256},
     .profile_key = "Interval",
     .read_default = 5,
     .flag = "interval",
     .control = 1007,
     .help = "columns between a clause keyword and its items"},
    {.field = &FormatOptions::starting_indent,
     .kind = OptionKind::kNumber,
     .numbers = {0, 25600},
     .profile_key = "Starting indentation",
     .read_default = 0,
     .flag = "indent",
     .control = 1011,
     .help = "left margin of statements"},
    {.field = &FormatOptions::wrap_length,
     .kind = OptionKind::kNumber,
     .numbers = {0, 25600},
     .profile_key = "Wrap length",
     .read_default = 80,
     .flag = "wrap",
     .control = 1005,
     .help = "wrap items at column N"},
    {.field = &FormatOptions::backslash_escapes,
     .kind = OptionKind::kSwitch,
     .choices = "no|yes|dialect",
     .profile_key = "Backslash escapes",
     .read_default = 2,
     .flag = "backslash-escapes",
     .control = 1023,
     .help = "a backslash escapes the next character in '...' and \"...\" (yes, as in MySQL), "
             "is an ordinary character there (no, standard SQL), or is read as the dialect reads "
             "it; E'...' always takes escapes"},
    // A profile saved before this key existed reads as before: with the blanks.
    {.field = &FormatOptions::trailing_blanks,
     .kind = OptionKind::kSwitch,
     .profile_key = "Trailing blanks",
     .read_default = 1,
     .flag = "trailing-blanks",
     .control = 1024,
     .help = "every line the writer ends carries a blank before its line feed and a script "
             "ends with a line holding one blank, or lines end at their last character"},
    // A profile that holds "Backslash escapes" but no "Dialect" was saved before
    // dialects existed and reads as "standard" (LoadOptions), as it always did.
    {.field = &FormatOptions::dialect,
     .kind = OptionKind::kChoice,
     .choices = "auto|postgresql|mysql|sqlserver|oracle|sqlite|standard",
     .profile_key = "Dialect",
     .read_default = 0,
     .flag = "dialect",
     .control = 1025,
     .help = "the SQL dialect whose quotes, comments and client commands the text is read by; "
             "auto decides from each file"},
    // Fields that keep their initial values: nothing but the fuzz target sets them.
    {.field = &FormatOptions::wrap_enabled,
     .kind = OptionKind::kSwitch,
     .profile_key = kNoKey,
     .flag = kNoFlag,
     .control = kNoControl,
     .help = "items wrap at the wrap length"},
    // Any positive width is meaningful; the range is the one the fuzz target draws from.
    {.field = &FormatOptions::tab_width,
     .kind = OptionKind::kNumber,
     .numbers = {1, 16},
     .profile_key = kNoKey,
     .flag = kNoFlag,
     .control = kNoControl,
     .help = "columns one tab counts for"},
};

// The descriptor of field, found while compiling.
consteval const OptionDescriptor& option_descriptor(int16_t FormatOptions::*field) {
  for (const OptionDescriptor& option : kOptionDescriptors) {
    if (option.field == field) return option;
  }
  std::abort();  // not a constant: a field without a descriptor does not compile
}

// The descriptor whose dialog control is id; null for none.
constexpr const OptionDescriptor* option_with_control(int id) {
  for (const OptionDescriptor& option : kOptionDescriptors) {
    if (option.control == id && id != kNoControl) return &option;
  }
  return nullptr;
}

// The descriptor whose command-line name is flag ("wrap"); null for none.
constexpr const OptionDescriptor* option_with_flag(std::string_view flag) {
  for (const OptionDescriptor& option : kOptionDescriptors) {
    if (option.flag == flag && !flag.empty()) return &option;
  }
  return nullptr;
}

// Every field of the record has a descriptor: the record holds nothing but
// 16-bit fields, and format_option_table.cpp checks that no two
// descriptors share a field.
static_assert(sizeof(FormatOptions) == std::size(kOptionDescriptors) * sizeof(int16_t),
              "each field of FormatOptions needs its descriptor in kOptionDescriptors");

}  // namespace vemo
