// Writing and reading the stored options: one profile key per descriptor that
// names one, in the order of the options table.
#include "engine/options/options_profile.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/dialect.h"
#include "engine/format_option_table.h"
#include "platform/profile.h"

namespace vemo {
namespace {

int16_t to_field(int value) {
  return static_cast<int16_t>(std::clamp<int>(value, std::numeric_limits<int16_t>::min(),
                                              std::numeric_limits<int16_t>::max()));
}

constexpr const OptionDescriptor& kBackslashEscapes =
    option_descriptor(&FormatOptions::backslash_escapes);
constexpr const OptionDescriptor& kDialect = option_descriptor(&FormatOptions::dialect);
constexpr auto kStandardDialect = static_cast<int16_t>(Dialect::kStandard);
static_assert(kDialect.choice(kStandardDialect) == "standard");

// The value read when the profile lacks option's key. A profile that holds
// "Backslash escapes" but no "Dialect" was saved before dialects existed, and
// its files were read by the standard rules with the stored backslash reading:
// it keeps that reading until the options are saved again.
int read_default(const OptionDescriptor& option, const std::string& ini_path) {
  if (&option == &kDialect && !profile_has_key(kOptionsSection, kDialect.profile_key, ini_path) &&
      profile_has_key(kOptionsSection, kBackslashEscapes.profile_key, ini_path)) {
    return kStandardDialect;
  }
  return option.read_default;
}

}  // namespace

std::string vemo_ini_path() { return profile_path("VEMO.INI"); }

void SaveOptions(const FormatOptions& options, const std::string& ini_path) {
  for (const OptionDescriptor& option : kOptionDescriptors) {
    if (!option.stored()) continue;
    write_profile_string(kOptionsSection, option.profile_key, std::to_string(options.*option.field),
                         ini_path);
  }
}

void LoadOptions(FormatOptions& options, const std::string& ini_path) {
  for (const OptionDescriptor& option : kOptionDescriptors) {
    if (!option.stored()) continue;
    options.*option.field = to_field(get_profile_int(kOptionsSection, option.profile_key,
                                                     read_default(option, ini_path), ini_path));
  }
}

void SaveOptions() { SaveOptions(format_options(), vemo_ini_path()); }

void LoadOptions() { LoadOptions(format_options(), vemo_ini_path()); }

bool LoadOptionsAtStartup() {
  const std::string path = vemo_ini_path();
  if (!profile_has_section(kOptionsSection, path)) return false;
  LoadOptions(format_options(), path);
  return true;
}

}  // namespace vemo
