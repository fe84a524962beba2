// A line range formatted in memory through the engine's selection rule.
#include "cli/line_range_job.h"

#include <cerrno>
#include <optional>
#include <string>

#include "cli/unified_diff.h"
#include "engine/engine_state.h"
#include "engine/text_format.h"

namespace vemo::cli {
namespace {

// Writes the diff -u from input to formatted to output; the outcome of a
// step that failed, else none.
std::optional<JobOutcome> write_diff(FILE* input, const std::string& formatted,
                                     std::string_view name, FILE* output) {
  FileHandle scratch(tmpfile());
  if (!scratch) return outcome_of(FormatResult::kOutputNotOpened, errno);
  if (fwrite(formatted.data(), 1, formatted.size(), scratch.get()) != formatted.size() ||
      fflush(scratch.get()) != 0)
    return outcome_of(FormatResult::kOutputNotWritten, errno);
  if (std::string failed = write_unified_diff(input, scratch.get(), name, output); !failed.empty())
    return outcome_of(FileOutcome{FormatResult::kOutputNotWritten, 0, std::move(failed)});
  return std::nullopt;
}

}  // namespace

JobOutcome format_line_range(Engine& engine, const RunSettings& settings, std::string_view name,
                             FILE* input, FILE* output) {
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
  if (settings.mode == Mode::kCheck || settings.mode == Mode::kDiff) {
    outcome.would_change = outcome.result == FormatResult::kOk && formatted != text;
    if (outcome.would_change && settings.mode == Mode::kDiff) {
      if (std::optional<JobOutcome> failed = write_diff(input, formatted, name, output)) return std::move(*failed);
    }
  } else if (fwrite(formatted.data(), 1, formatted.size(), output) != formatted.size()) {
    return outcome_of(FormatResult::kOutputNotWritten, errno);
  }
  return outcome;
}

}  // namespace vemo::cli
