// The table of the eleven stored options and the loops that write and read it.
#include "platform/options/options_profile.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/profile.h"

namespace vemo {
namespace {

// Saves and loads the options through one table, in which each row ties a profile key to a field
// of FormatOptions by member pointer. Both loops walk the same rows, so a new row is written and
// read without further code. The overloads without arguments apply the loops to the live record
// and the user's VEMO.INI.
struct StoredOption {
  const char* key;
  int16_t FormatOptions::*field;
  int read_default;  // when the key is missing; differs from the record's for Interval
};

// In the order in which the keys are written and read.
constexpr StoredOption kStoredOptions[] = {
    {"Alignment", &FormatOptions::alignment, 0},
    {"Key Word Case", &FormatOptions::keyword_case, 0},
    {"And/OR position", &FormatOptions::and_or_position, 0},
    {"Multi Item", &FormatOptions::multi_item, 1},
    {"New Line On Select", &FormatOptions::new_line_on_select, 0},
    {"New Line After Select", &FormatOptions::new_line_after_select, 0},
    {"Match Parenthesis", &FormatOptions::match_parenthesis, 1},
    {"Interval", &FormatOptions::interval, 5},
    {"Starting indentation", &FormatOptions::starting_indent, 0},
    {"Wrap length", &FormatOptions::wrap_length, 80},
    {"Backslash escapes", &FormatOptions::backslash_escapes, 1},
};

// Clamps before narrowing: 40000 becomes 32767, where a bare cast would give -25536.
int16_t to_field(int value) {
  return static_cast<int16_t>(std::clamp<int>(value, std::numeric_limits<int16_t>::min(),
                                              std::numeric_limits<int16_t>::max()));
}

}  // namespace

std::string vemo_ini_path() { return profile_path("VEMO.INI"); }

void SaveOptions(const FormatOptions& options, const std::string& ini_path) {
  for (const StoredOption& option : kStoredOptions) {
    write_profile_string(kOptionsSection, option.key, std::to_string(options.*option.field),
                         ini_path);
  }
}

void LoadOptions(FormatOptions& options, const std::string& ini_path) {
  for (const StoredOption& option : kStoredOptions) {
    // The read default takes this path too, so a missing key overwrites whatever the field held.
    options.*option.field =
        to_field(get_profile_int(kOptionsSection, option.key, option.read_default, ini_path));
  }
}

void SaveOptions() { SaveOptions(format_options(), vemo_ini_path()); }

void LoadOptions() { LoadOptions(format_options(), vemo_ini_path()); }

bool LoadOptionsAtStartup() {
  const std::string path = vemo_ini_path();
  // Without this check a missing section would load as eleven missing keys and replace the
  // record's initial values with the read defaults.
  if (!profile_has_section(kOptionsSection, path)) return false;
  LoadOptions(format_options(), path);
  return true;
}

}  // namespace vemo
