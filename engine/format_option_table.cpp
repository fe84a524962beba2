// What every descriptor in the options table must hold, checked while the
// engine compiles, so that an added row cannot break the loops over the table.
#include "engine/format_option_table.h"

#include "platform/base/ascii_case.h"

namespace vemo {
namespace {

constexpr bool is_sound(const OptionDescriptor& option) {
  if (!option.range().contains(option.record_default())) return false;
  if (option.stored() && !option.range().contains(option.read_default)) return false;
  // A choice names at least two values, a switch none or off, on and more, a
  // number none.
  const int names = option.choice_count();
  if (option.kind == OptionKind::kChoice && names < 2) return false;
  if (option.kind == OptionKind::kSwitch && names != 0 && names < 3) return false;
  if (option.kind == OptionKind::kNumber && names != 0) return false;
  for (int index = 0; index < names; ++index) {
    if (option.choice(index).empty()) return false;
  }
  return option.flag.empty() || !option.help.empty();
}

constexpr bool clash(const OptionDescriptor& a, const OptionDescriptor& b) {
  // Profile keys are read without regard to letter case.
  return a.field == b.field || (a.stored() && equal_ignoring_case(a.profile_key, b.profile_key)) ||
         (!a.flag.empty() && a.flag == b.flag) ||
         (a.control != kNoControl && a.control == b.control);
}

constexpr bool table_is_sound() {
  for (std::size_t i = 0; i < std::size(kOptionDescriptors); ++i) {
    if (!is_sound(kOptionDescriptors[i])) return false;
    for (std::size_t j = i + 1; j < std::size(kOptionDescriptors); ++j) {
      if (clash(kOptionDescriptors[i], kOptionDescriptors[j])) return false;
    }
  }
  return true;
}

static_assert(table_is_sound(),
              "each descriptor's defaults lie in its range, its choices have names, an option "
              "with a command-line name has help, and no two descriptors share a field, a "
              "profile key, a command-line name or a control");

}  // namespace
}  // namespace vemo
