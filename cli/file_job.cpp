// One input's run in vemo-format and the lines it leaves on standard error.
#include "cli/file_job.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "cli/line_range_job.h"
#include "cli/unified_diff.h"
#include "engine/binary_input.h"
#include "engine/detect_actions.h"
#include "engine/engine_state.h"
#include "engine/format_in_place.h"

namespace vemo::cli {
namespace {

constexpr std::size_t kBlockSize = 1 << 16;

bool same_bytes(FILE* a, FILE* b) {
  rewind(a);
  rewind(b);
  char block_a[kBlockSize];
  char block_b[kBlockSize];
  for (;;) {
    const std::size_t count_a = fread(block_a, 1, kBlockSize, a);
    const std::size_t count_b = fread(block_b, 1, kBlockSize, b);
    if (count_a != count_b || memcmp(block_a, block_b, count_a) != 0) return false;
    if (count_a < kBlockSize) return true;
  }
}

// Formats an open input into output, or into a scratch file that is compared
// with the input, and with --diff shown against it on output under name.
JobOutcome format_input(Engine& engine, const RunSettings& settings, std::string_view name,
                        FILE* input, FILE* output) {
  const std::optional<bool> crlf = output_uses_crlf(settings.line_ends, input);
  if (!crlf) return outcome_of(FormatResult::kInputNotOpened, errno);
  engine.crlf_output = *crlf;
  if (settings.mode == Mode::kPrint) return outcome_of(format_stream(engine, input, output));
  FileHandle scratch(tmpfile());
  if (!scratch) return outcome_of(FormatResult::kOutputNotOpened, errno);
  JobOutcome outcome = outcome_of(format_stream(engine, input, scratch.get()));
  if (outcome.result == FormatResult::kOk) {
    if (fflush(scratch.get()) != 0) return outcome_of(FormatResult::kOutputNotWritten, errno);
    outcome.would_change = !same_bytes(input, scratch.get());
    if (outcome.would_change && settings.mode == Mode::kDiff) {
      if (std::string failed = write_unified_diff(input, scratch.get(), name, output); !failed.empty())
        return outcome_of(FileOutcome{FormatResult::kOutputNotWritten, 0, std::move(failed)});
    }
  }
  return outcome;
}

// The places of the notices' input offsets, found in the input read again
// from its start; only a run with such a notice reads it.
void place_notices(JobOutcome& outcome, const std::vector<std::size_t>& offsets, FILE* input) {
  if (input == nullptr ||
      std::ranges::all_of(offsets, [](std::size_t offset) { return offset == kNoInputOffset; }))
    return;
  std::string text;
  rewind(input);
  read_rest(input, text);
  InputPlaces places(text);
  for (std::size_t index = 0; index < offsets.size(); ++index) {
    if (offsets[index] != kNoInputOffset)
      outcome.notices[index].place = places.at(outcome.notice_base + offsets[index]);
  }
}

// Runs format with the engine set to settings.options and collects the
// engine's notices into the outcome, placed in input when it is given.
template <typename Format>
JobOutcome with_notices(Engine& engine, const RunSettings& settings, FILE* input,
                        const Format& format) {
  // Every input starts from the given options, whatever an embedded statement
  // of the one before did to starting_indent.
  engine.format_options = settings.options;
  std::vector<Notice> notices;
  std::vector<std::size_t> offsets;
  engine.status_sink = [&](std::string_view text) {
    notices.push_back({std::string(without_line_feed(text)), std::nullopt});
    offsets.push_back(engine.notice_offset);
  };
  JobOutcome outcome = format();
  engine.status_sink = nullptr;
  outcome.notices = std::move(notices);
  place_notices(outcome, offsets, input);
  return outcome;
}

}  // namespace

JobOutcome outcome_of(FileOutcome file) {
  JobOutcome outcome;
  static_cast<FileOutcome&>(outcome) = std::move(file);
  return outcome;
}

JobOutcome outcome_of(FormatResult result, int error_number) {
  return outcome_of(FileOutcome{result, error_number, {}});
}

FileHandle spool_standard_input() {
  FileHandle spool(tmpfile());
  if (!spool || !copy_stream(stdin, spool.get())) return nullptr;
  rewind(spool.get());
  return spool;
}

JobOutcome run_file_job(Engine& engine, const RunSettings& settings, const std::string& path,
                        FILE* input, FILE* output) {
  engine.source_name = path;
  FileHandle opened;
  if (input == nullptr) {
    opened.reset(open_format_input(path.c_str()));
    if (!opened) return outcome_of(FormatResult::kInputNotOpened, errno);
    input = opened.get();
  }
  if (holds_binary(input))
    return outcome_of(binary_file_refused());
  return with_notices(engine, settings, input, [&] {
    return settings.lines ? format_line_range(engine, settings, path, input, output)
                          : format_input(engine, settings, path, input, output);
  });
}

JobOutcome run_in_place_job(Engine& engine, const RunSettings& settings, const InPlaceFile& file,
                            InPlaceJob& job) {
  // The original stays readable through this stream once the formatted text
  // has taken its name, for the places of the notices.
  FileHandle original;
  if (file.refusal.result == FormatResult::kOk) original.reset(open_format_input(file.target.c_str()));
  return with_notices(engine, settings, original.get(), [&] {
    return outcome_of(FormatFileInPlace(engine, file, job, settings.line_ends));
  });
}

void report_outcome(FILE* err, std::string_view name, const JobOutcome& outcome, bool verbose) {
  const auto line = [&](std::string_view text) {
    fprintf(err, "%.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
            static_cast<int>(text.size()), text.data());
  };
  for (const Notice& notice : outcome.notices) {
    if (!verbose && is_classification_notice(notice.text)) continue;
    if (notice.place) {
      fprintf(err, "%.*s:%zu:%zu: warning: %s\n", static_cast<int>(name.size()), name.data(),
              notice.place->line + 1, notice.place->column + 1, notice.text.c_str());
    } else {
      line(notice.text);
    }
  }
  if (!outcome.message.empty()) {
    fprintf(err, "%s\n", outcome_line(name, outcome).c_str());
  } else if (const std::string words = failure_words(outcome); !words.empty()) {
    line(words);
  } else if (outcome.result != FormatResult::kOk && outcome.notices.empty()) {
    // The scanner and the detection pass say what went wrong in a notice.
    line(unexplained_failure_words(outcome.result));
  }
  if (outcome.would_change) line("would be reformatted");
}

bool read_rest(FILE* from, std::string& text) {
  char block[kBlockSize];
  for (std::size_t count; (count = fread(block, 1, kBlockSize, from)) > 0;) text.append(block, count);
  return !ferror(from);
}

bool copy_stream(FILE* from, FILE* to) {
  char block[kBlockSize];
  for (std::size_t count; (count = fread(block, 1, kBlockSize, from)) > 0;) {
    if (fwrite(block, 1, count, to) != count) return false;
  }
  return !ferror(from);
}

}  // namespace vemo::cli
