// The words that report one file's outcome.
#include "engine/format_result.h"

#include <cerrno>
#include <cstring>

#include "engine/binary_input.h"

namespace vemo {

FileOutcome input_not_opened(int error_number) {
  // ENOENT leaves the message empty, so outcome_line gives no line for a missing file, while
  // failure_words still builds its text from error_number.
  return {FormatResult::kInputNotOpened, error_number,
          error_number == ENOENT ? "" : std::strerror(error_number)};
}

FileOutcome binary_file_refused() {
  return {FormatResult::kBinaryInput, 0, std::string(kBinaryFileText)};
}

FileOutcome changed_while_formatted() {
  return {FormatResult::kChangedWhileFormatted, 0,
          "changed while it was formatted; left as it was"};
}

std::string failure_words(const FileOutcome& outcome) {
  // A stored message wins whatever the result is; the switch only serves outcomes that carry none.
  if (!outcome.message.empty()) return outcome.message;
  switch (outcome.result) {
    case FormatResult::kInputNotOpened: return std::strerror(outcome.error_number);
    case FormatResult::kOutputNotOpened:
      return std::string("cannot create the output: ") + std::strerror(outcome.error_number);
    case FormatResult::kOutputNotWritten: return "the output could not be written completely";
    case FormatResult::kInterrupted: return std::string(kInterruptedText);
    // kOk ends here, but so do failures such as kBackupNotMade without a message, so an empty
    // return does not prove success.
    default: return {};
  }
}

std::string unexplained_failure_words(FormatResult result) {
  // A scoped enum needs the cast to become a number: kBackupNotMade gives "formatting failed
  // (result -12)".
  return "formatting failed (result " + std::to_string(static_cast<int>(result)) + ")";
}

std::string outcome_line(std::string_view name, const FileOutcome& outcome) {
  if (outcome.message.empty()) return {};
  // The result picks the separator, not the text, so any message stored with
  // kChangedWhileFormatted must read on from the name.
  const std::string_view separator =
      outcome.result == FormatResult::kChangedWhileFormatted ? " " : ": ";
  std::string line(name);
  line += separator;
  line += outcome.message;
  return line;
}

}  // namespace vemo
