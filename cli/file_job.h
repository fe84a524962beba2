// One input's run in vemo-format: open it, choose its line ends, format it to
// an output, in place or as a check, and report what went wrong under its name.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "engine/format_engine.h"
#include "engine/in_place_job.h"
#include "engine/input_place.h"
#include "platform/base/file_handle.h"

namespace vemo::cli {

// What every input of one command is formatted with.
struct RunSettings {
  FormatOptions options;
  LineEndStyle line_ends = LineEndStyle::kFirstLine;
  Mode mode = Mode::kPrint;
  std::optional<LineRange> lines;  // --lines: only this part is formatted
};

// One of the engine's status texts, without its line feed, and the place in
// the input it is about, when it is about one.
struct Notice {
  std::string text;
  std::optional<InputPlace> place;
  friend bool operator==(const Notice&, const Notice&) = default;
};

// The file's outcome, with what the command line reports beside it.
struct JobOutcome : FileOutcome {
  bool would_change = false;  // --check: the formatted text differs from the input
  std::vector<Notice> notices;
  // The input offset from which the engine's offsets count, when it read a
  // part of the input.
  std::size_t notice_base = 0;
  FileHandle output;  // formatted text still to be printed, when not printed directly
};

// An outcome that holds only the file's outcome, or only a result and the
// errno that explains it.
JobOutcome outcome_of(FileOutcome file);
JobOutcome outcome_of(FormatResult result, int error_number = 0);

// Copies standard input into a temporary file, which the engine can read twice;
// null with errno set when that fails.
FileHandle spool_standard_input();

// Formats one input with the engine, starting from settings.options. The input
// is `input` when given (spooled standard input, which path names as
// --stdin-filename does, or empty), else the file at path. path is the run's
// source_name. In print mode the text goes to output, in check mode nowhere,
// in diff mode the unified diff of a file that would change, its sides
// labelled path.
JobOutcome run_file_job(Engine& engine, const RunSettings& settings, const std::string& path,
                        FILE* input, FILE* output);

// Formats a file that job took on in place with the engine, starting from
// settings.options, with the line ends settings.line_ends asks for.
JobOutcome run_in_place_job(Engine& engine, const RunSettings& settings, const InPlaceFile& file,
                            InPlaceJob& job);

// Writes the outcome's notices (those that classify the input only when
// verbose), its message and a --check change to err, each line led by name; a
// notice with a place as "NAME:LINE:COLUMN: warning: TEXT" (from 1, the column
// in bytes), as compilers write theirs.
void report_outcome(FILE* err, std::string_view name, const JobOutcome& outcome,
                    bool verbose = false);

// Appends the rest of from to text; false when reading fails.
bool read_rest(FILE* from, std::string& text);

// Copies the rest of from to to; false when reading or writing fails.
bool copy_stream(FILE* from, FILE* to);

}  // namespace vemo::cli
