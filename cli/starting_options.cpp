// Reads the editor's saved formatting options for vemo-format --profile.
#include "cli/starting_options.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/options/options_profile.h"
#include "platform/profile.h"

namespace vemo::cli {

// Turns the optional profile argument into a path and lets LoadOptions write over a
// default-constructed record only when that path has the section kOptionsSection.
std::optional<FormatOptions> starting_options(const std::optional<std::string>& profile,
                                              std::string& error) {
  FormatOptions options;
  if (!profile) return options;
  const bool named = !profile->empty();
  const std::string path = named ? *profile : vemo_ini_path();
  // Only an explicit path can fail here. An unreadable VEMO.INI goes on to the section test, and
  // without a section found the defaults are returned.
  if (named && access(path.c_str(), R_OK) != 0) {
    error = "cannot read profile '" + path + "': " + std::strerror(errno);
    return std::nullopt;
  }
  if (profile_has_section(kOptionsSection, path)) {
    LoadOptions(options, path);
  } else if (named) {
    error = "profile '" + path + "' has no section [" + std::string(kOptionsSection) + "]";
    return std::nullopt;
  }
  return options;
}

}  // namespace vemo::cli
