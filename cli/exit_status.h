// The exit statuses of vemo-format, which tell drift from breakage: a file
// that would change, or that the in-place contract left alone, is drift; a
// file that could not be formatted at all is breakage.
#pragma once

#include "cli/arguments.h"
#include "cli/file_job.h"

namespace vemo::cli {

// The command's status is the highest of its files'.
enum class ExitStatus : int {
  kFormatted = 0,
  kChanged = 1,       // --check, --diff: a file would change; -i: a rule of the in-place
                      // contract left a file alone
  kUsage = 2,         // the command line or a settings file is wrong
  kNotFormatted = 3,  // no SQL, binary, unreadable, a token too long, a write that failed,
                      // and, unless printed, an input that ends inside a quote or comment
};

// What one file's outcome makes of the exit status in the given mode. filter:
// standard input formatted to standard output, where a text without SQL is
// written back as it came.
ExitStatus exit_status_of(const JobOutcome& outcome, Mode mode, bool filter);

}  // namespace vemo::cli
