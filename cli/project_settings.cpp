// Finding and applying a project's settings files for vemo-format: .vemo.ini,
// and .editorconfig for what it leaves open.
#include "cli/project_settings.h"

#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

#include "cli/editorconfig_settings.h"
#include "engine/format_option_table.h"
#include "engine/options/settings_file.h"

namespace vemo::cli {
namespace {

namespace fs = std::filesystem;

// The nearest .vemo.ini from folder up to the root, as a formatter's
// configuration is found; nothing when no folder holds one.
std::optional<fs::path> nearest_settings_file(fs::path folder) {
  std::error_code error;
  for (;;) {
    const fs::path candidate = folder / kProjectSettingsName;
    if (fs::is_regular_file(candidate, error)) return candidate;
    if (!folder.has_relative_path()) return std::nullopt;
    folder = folder.parent_path();
  }
}

// The absolute, lexically normal folder an input is looked up from.
fs::path lookup_folder(const std::string& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path.empty() ? fs::path(".") : fs::path(path), error);
  const fs::path normal = absolute.lexically_normal();
  return path.empty() ? normal : normal.parent_path();
}

bool looks_up(const Arguments& arguments) {
  return !arguments.profile && !arguments.config && !arguments.no_config;
}

class SettingsFiles {
 public:
  explicit SettingsFiles(ProjectSettings& result) : m_result(result) {}

  // The file at path, read on first use; null once a file had its error.
  const SettingsFile* at(const std::string& path) {
    auto found = m_files.find(path);
    if (found == m_files.end()) {
      found = m_files.emplace(path, read_settings_file(path)).first;
      const SettingsFile& file = found->second;
      m_result.warnings.insert(m_result.warnings.end(), file.warnings.begin(), file.warnings.end());
      if (!file.error.empty() && m_result.error.empty()) m_result.error = file.error;
    }
    return found->second.error.empty() ? &found->second : nullptr;
  }

 private:
  ProjectSettings& m_result;
  std::map<std::string, SettingsFile> m_files;
};

// Whether the command line sets field.
bool sets(const Arguments& arguments, int16_t FormatOptions::*field) {
  for (const OptionSetting& setting : arguments.option_settings) {
    if (setting.field == field) return true;
  }
  return false;
}

// settings with what .editorconfig gives for path where no Vemo setting
// gives it: the command line, the settings file, or a profile, which gives
// every stored option.
void add_editorconfig(RunSettings& settings, const std::string& path, const Arguments& arguments,
                      const SettingsFile* file, std::vector<std::string>& warnings) {
  const EditorConfigSettings found = editorconfig_settings(path);
  if (!found.warning.empty()) warnings.push_back(found.warning);
  const auto given = [&](int16_t FormatOptions::*field) {
    return arguments.profile || sets(arguments, field) || (file != nullptr && file->gives(field));
  };
  if (found.line_ends && !arguments.line_ends_given) settings.line_ends = *found.line_ends;
  if (found.trailing_blanks && !given(&FormatOptions::trailing_blanks)) {
    settings.options.trailing_blanks = *found.trailing_blanks;
  }
  if (found.wrap_length && !given(&FormatOptions::wrap_length)) {
    settings.options.wrap_length = *found.wrap_length;
  }
}

}  // namespace

ProjectSettings project_settings(const Arguments& arguments, const FormatOptions& starting,
                                 const std::vector<std::string>& inputs) {
  ProjectSettings result;
  SettingsFiles files(result);
  for (const std::string& input : inputs) {
    const std::string path = arguments.input_name(input);
    std::optional<std::string> settings_path = arguments.config;
    if (looks_up(arguments)) {
      if (const auto found = nearest_settings_file(lookup_folder(path))) {
        settings_path = found->string();
      }
    }
    const SettingsFile* file = nullptr;
    if (settings_path) {
      file = files.at(*settings_path);
      if (file == nullptr) return result;
    }
    const FormatOptions options = file != nullptr ? file->applied_over(starting) : starting;
    RunSettings& settings = result.per_input.emplace_back(
        RunSettings{arguments.options_over(options), arguments.line_ends, arguments.mode,
                    arguments.lines});
    // Standard input without a name matches no section of an .editorconfig.
    if (!arguments.no_config && !path.empty()) {
      add_editorconfig(settings, path, arguments, file, result.warnings);
    }
  }
  return result;
}

std::vector<std::string> settings_sources(const Arguments& arguments, const std::string& input) {
  std::vector<std::string> sources;
  if (arguments.config) sources.push_back(*arguments.config);
  if (arguments.no_config) return sources;
  const std::string path = arguments.input_name(input);
  for (fs::path folder = lookup_folder(path);; folder = folder.parent_path()) {
    if (looks_up(arguments)) sources.push_back((folder / kProjectSettingsName).string());
    if (!path.empty()) sources.push_back((folder / ".editorconfig").string());
    if (!folder.has_relative_path()) return sources;
  }
}

}  // namespace vemo::cli
