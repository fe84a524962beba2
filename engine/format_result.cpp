// The words that report one file's outcome.
#include "engine/format_result.h"

namespace vemo {

std::string outcome_line(std::string_view name, const FileOutcome& outcome) {
  if (outcome.message.empty()) return {};
  const std::string_view separator =
      outcome.result == FormatResult::kChangedWhileFormatted ? " " : ": ";
  std::string line(name);
  line += separator;
  line += outcome.message;
  return line;
}

}  // namespace vemo
