// Client settings turned into command-line options and parsed as such, so a
// setting means in the editor what its option means on the command line.
#include "cli/lsp/server_settings.h"

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cli/arguments.h"

namespace vemo::lsp {
namespace {

// Options that steer a command, not the layout, and the line ends, which stay
// the document's in an editor: no setting may give them.
constexpr std::array<std::string_view, 7> kCommandOptions = {"in-place", "check", "jobs", "help",
                                                             "profile", "lsp", "eol"};

bool is_command_option(std::string_view name) {
  for (std::string_view command : kCommandOptions) {
    if (name == command) return true;
  }
  return false;
}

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
    const std::string argument = is_command_option(name) ? std::string() : argument_of(name, value);
    if (argument.empty()) {
      problems += "setting \"" + name + "\" is not a layout option\n";
      continue;
    }
    const char* const words[] = {argument.c_str()};
    const cli::ParseResult parsed = cli::parse_arguments(words);
    if (!parsed.error.empty() || !parsed.arguments.files.empty()) {
      problems += "setting \"" + name + "\": " +
                  (parsed.error.empty() ? "not a layout option" : parsed.error) + "\n";
      continue;
    }
    base = parsed.arguments.options_over(base);
  }
  return base;
}

}  // namespace vemo::lsp
