// The settings each input of a command is formatted with, in this order: the
// built-in defaults (or, with --profile, the options the editor saved), the
// settings file (--config=FILE, else the nearest .vemo.ini above the input
// unless --no-config), the layout options of the command line, and, unless
// --no-config, .editorconfig for the line ends, trailing blanks and wrap that
// none of those gives.
#pragma once

#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/file_job.h"
#include "engine/format_engine.h"

namespace vemo::cli {

inline constexpr const char* kProjectSettingsName = ".vemo.ini";

struct ProjectSettings {
  std::vector<RunSettings> per_input;  // one per input, in order
  std::vector<std::string> warnings;   // each settings file's, once
  std::string error;                   // the first settings file that cannot be read
};

// The settings of each of inputs ("-" for standard input, which is looked up
// as arguments.stdin_filename, or from the current folder without one),
// starting from starting. Each settings file is read once.
ProjectSettings project_settings(const Arguments& arguments, const FormatOptions& starting,
                                 const std::vector<std::string>& inputs);

// The files, present or not, whose change may change what project_settings
// gives input: the --config file, each .vemo.ini it looks up, and the
// .editorconfig of every folder from the input's folder up.
std::vector<std::string> settings_sources(const Arguments& arguments, const std::string& input);

}  // namespace vemo::cli
