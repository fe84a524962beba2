// The command line of vemo-format: options, files and the layout settings they
// ask for, parsed without touching any file so that it can be tested alone.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/folder_walk.h"
#include "engine/format_engine.h"
#include "engine/in_place_job.h"
#include "engine/line_end_style.h"

namespace vemo::cli {

enum class Mode {
  kPrint,    // formatted text to standard output
  kInPlace,  // each file replaced, its old content kept as the "~" backup
  kCheck,    // nothing written; tell whether some file would change
  kDiff,     // a unified diff of each file against its formatted text
};

// One layout option as the command line sets it.
struct OptionSetting {
  int16_t FormatOptions::*field;
  int16_t value;
  friend bool operator==(const OptionSetting&, const OptionSetting&) = default;
};

// --lines=FIRST:LAST, lines counted from 1, both included.
struct LineRange {
  std::size_t first = 1;
  std::size_t last = 1;
  friend bool operator==(const LineRange&, const LineRange&) = default;
};

struct Arguments {
  // In command-line order, applied over a starting record (the record defaults,
  // or the options the editor saved), so the last setting of a field wins.
  std::vector<OptionSetting> option_settings;
  LineEndStyle line_ends = LineEndStyle::kFirstLine;  // --eol
  bool line_ends_given = false;                       // --eol was named
  Mode mode = Mode::kPrint;
  unsigned jobs = 0;  // 0: one per core
  BackupNaming backups;  // --backup=SUFFIX|none, for --in-place
  WalkPatterns walk_patterns;  // --include, --exclude: what a walked folder gives
  bool help = false;
  bool version = false;  // --version: print the version and exit
  bool verbose = false;  // --verbose: also name what each input was taken for
  bool language_server = false;  // --lsp: serve the protocol on standard input and output
  // --profile: the profile whose saved options the settings apply over; empty
  // for the user's VEMO.INI.
  std::optional<std::string> profile;
  std::vector<std::string> files;  // empty: standard input; "-" names it too
  // --config=FILE: the settings file read instead of each file's .vemo.ini.
  std::optional<std::string> config;
  bool no_config = false;  // --no-config: no .vemo.ini is looked up
  // --stdin-filename=PATH: standard input's name for the lookup and messages.
  std::optional<std::string> stdin_filename;
  std::optional<LineRange> lines;  // --lines: only these lines are formatted

  // base with every option setting applied in order.
  FormatOptions options_over(FormatOptions base) const;

  // The name an input ("-": standard input) goes by for its settings and its
  // run: its path, or --stdin-filename, or empty for standard input without it.
  std::string input_name(const std::string& input) const;
};

struct ParseResult {
  Arguments arguments;
  std::string error;  // one line without line feed; empty when the command line is good
};

// Parses the arguments that follow the program name. Long options take their
// value as "--name=VALUE" or as the next argument; "-j N" and "-jN" both work;
// "--" ends the options.
ParseResult parse_arguments(std::span<const char* const> args);

// The text that --help prints.
std::string_view usage_text();

// The line that --version prints: "vemo-format VERSION", and " (commit C)"
// when the build knows its commit.
std::string version_text();

}  // namespace vemo::cli
