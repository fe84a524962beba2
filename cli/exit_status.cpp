// Each result's exit status.
#include "cli/exit_status.h"

#include <cerrno>

namespace vemo::cli {

ExitStatus exit_status_of(const JobOutcome& outcome, Mode mode, bool filter) {
  switch (outcome.result) {
    case FormatResult::kOk:
      return outcome.would_change ? ExitStatus::kChanged : ExitStatus::kFormatted;
    case FormatResult::kNoSqlFound:
      return filter ? ExitStatus::kFormatted : ExitStatus::kNotFormatted;
    case FormatResult::kUnterminated:
      // Printed, the text is complete, the open token as written; in place, or
      // as a check or diff of what in place would do, the file stays as it is.
      return mode == Mode::kPrint ? ExitStatus::kFormatted : ExitStatus::kNotFormatted;
    case FormatResult::kAlreadyFormatted:
    case FormatResult::kBackupNameTaken:
    case FormatResult::kChangedWhileFormatted:
    case FormatResult::kLockedByAnother:
      return ExitStatus::kChanged;
    case FormatResult::kBackupNotMade:
      // The claim's refusals (own backup name, not a regular file) carry no
      // errno; a step that failed does.
      return outcome.error_number == 0 ? ExitStatus::kChanged : ExitStatus::kNotFormatted;
    case FormatResult::kInputNotOpened:
      if (mode == Mode::kInPlace && (outcome.error_number == EACCES ||
                                     outcome.error_number == EPERM || outcome.error_number == EROFS))
        return ExitStatus::kChanged;  // a file the user may not write is left alone
      return ExitStatus::kNotFormatted;
    default:
      return ExitStatus::kNotFormatted;
  }
}

}  // namespace vemo::cli
