// Client settings turned into command-line options and parsed as such, so a
// setting means in the editor what its option means on the command line.
#include "cli/lsp/server_settings.h"

#include <nlohmann/json.hpp>

#include "cli/arguments.h"
#include "engine/format_option_table.h"

namespace vemo::lsp {
namespace {

// The command-line word for one setting; empty when its value has no form there.
std::string argument_of(const std::string& name, const nlohmann::json& value) {
  if (value.is_boolean()) return (value.get<bool>() ? "--" : "--no-") + name;
  if (value.is_number_integer()) return "--" + name + "=" + std::to_string(value.get<long long>());
  if (value.is_string()) return "--" + name + "=" + value.get<std::string>();
  return {};
}

}  // namespace

const nlohmann::json& vemo_section(const nlohmann::json& settings) {
  if (settings.is_object()) {
    const auto section = settings.find("vemo");
    if (section != settings.end() && section->is_object()) return *section;
  }
  return settings;
}

FormatOptions options_from_settings(const nlohmann::json& settings, FormatOptions base,
                                    std::string& problems) {
  if (!settings.is_object()) return base;
  for (const auto& [name, value] : settings.items()) {
    if (value.is_null()) continue;
    // Only the options table's layout options: the command's own options
    // (in-place, jobs, diff, lines ...) steer no layout, and the line ends
    // stay the document's.
    const std::string argument =
        option_with_flag(name) == nullptr ? std::string() : argument_of(name, value);
    if (argument.empty()) {
      problems += "setting \"" + name + "\" is not a layout option\n";
      continue;
    }
    const char* const words[] = {argument.c_str()};
    const cli::ParseResult parsed = cli::parse_arguments(words);
    if (!parsed.error.empty()) {
      problems += "setting \"" + name + "\": " + parsed.error + "\n";
      continue;
    }
    base = parsed.arguments.options_over(base);
  }
  return base;
}

}  // namespace vemo::lsp
