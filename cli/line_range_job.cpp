// A line range formatted in memory through the engine's selection rule.
#include "cli/line_range_job.h"

#include <cerrno>
#include <string>

#include "engine/engine_state.h"
#include "engine/text_format.h"

namespace vemo::cli {

JobOutcome format_line_range(Engine& engine, const RunSettings& settings, FILE* input,
                             FILE* output) {
  std::string text;
  if (!read_rest(input, text)) return outcome_of(FormatResult::kInputNotOpened, errno);

  const LineRange lines = *settings.lines;
  const TextSpan span = lines_span(text, lines.first - 1, lines.last - 1);
  std::string formatted;
  JobOutcome outcome =
      outcome_of(format_text_span(engine, text, span, formatted, settings.line_ends));
  // The engine counts its offsets from the part's start, without the CR of a
  // CR LF, as it reads the input.
  outcome.notice_base = span.begin;
  for (std::size_t at = text.find("\r\n"); at < span.begin; at = text.find("\r\n", at + 1)) {
    --outcome.notice_base;
  }
  if (settings.mode == Mode::kCheck) {
    outcome.would_change = outcome.result == FormatResult::kOk && formatted != text;
  } else if (fwrite(formatted.data(), 1, formatted.size(), output) != formatted.size()) {
    return outcome_of(FormatResult::kOutputNotWritten, errno);
  }
  return outcome;
}

}  // namespace vemo::cli
