// The results of formatting a file: a formatting run's and, beside them, those
// of formatting a file in place, and the record of one file's outcome.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vemo {

// The numbers are the engine's result codes; format_file hands them on as they are.
enum class FormatResult : int16_t {
  kOk = 0,
  kInputNotOpened = -1,  // no output file was created
  kOutputNotOpened = -2,
  kScannerCondition = -3,        // token over 1 MiB, read error or no memory
  kOutputNotWritten = -4,        // the output could not be written completely
  kBackupNotMade = -12,          // the name is its own backup name, the file is not a regular
                                 // one, or a step that moves the file's names failed
  kAlreadyFormatted = -13,       // the same file came earlier in this job
  kBackupNameTaken = -14,        // the backup name keeps another file's original
  kInterrupted = -15,            // the job was interrupted; the file is as it was
  kChangedWhileFormatted = -16,  // another program changed the file meanwhile; it is as that
                                 // program left it
  kLockedByAnother = -17,        // another program holds the file's lock; the file is as it was
  kBinaryInput = -18,            // a NUL byte among the first bytes: nothing was formatted
  kUnterminated = -19,           // the input ends inside a quote or comment; the output is
                                 // complete, the open token copied as it was written
  kCobolSource = -20,            // COBOL source, which is not formatted yet; output exists and is empty
  kNoSqlFound = -999,            // output exists and is empty
};

// What became of one file.
struct FileOutcome {
  FormatResult result = FormatResult::kOk;
  int error_number = 0;  // errno behind a result, when there is one
  std::string message;   // what went wrong in words; empty when the result and
                         // errno say it (a missing file, the engine's own results)
};

// The outcome of a file that cannot be opened or reached: kInputNotOpened with
// errno and its words, none for a missing file, which the result and errno say.
FileOutcome input_not_opened(int error_number);

// The outcome of a file another program changed while it was formatted; its
// message follows the file's name.
FileOutcome changed_while_formatted();

// The outcome of a file refused as binary (holds_binary).
FileOutcome binary_file_refused();

// The message of kInterrupted.
inline constexpr std::string_view kInterruptedText = "interrupted; the file is as it was";

// What went wrong with a file, in the words both the command line and the
// batch job use: the outcome's message, else words for the result and its
// errno ("No such file or directory"). Empty for a success and for the
// engine's own results, which its notices explain.
std::string failure_words(const FileOutcome& outcome);

// The words for a failure that neither the outcome nor a notice explains.
std::string unexplained_failure_words(FormatResult result);

// The line that reports an outcome's message under the file's name:
// "NAME: MESSAGE", or "NAME changed while it was formatted; left as it was".
// Empty when the outcome has no message.
std::string outcome_line(std::string_view name, const FileOutcome& outcome);

}  // namespace vemo
