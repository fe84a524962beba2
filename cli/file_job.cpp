// One input's run in vemo-format and the lines it leaves on standard error.
#include "cli/file_job.h"

#include <cerrno>
#include <cstring>

#include "cli/line_ends.h"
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

// Formats an open input into output, or in place, or into a scratch file that
// is compared with the input.
JobOutcome format_input(Engine& engine, const RunSettings& settings, const std::string& path,
                        FILE* input, FILE* output) {
  engine.crlf_output = output_uses_crlf(settings.line_ends, input);
  switch (settings.mode) {
    case Mode::kPrint:
      return outcome_of(format_stream(engine, input, output));
    case Mode::kInPlace: {
      const int16_t result = FormatFileInPlace(engine, path.c_str());
      return outcome_of(result, result == kFormatOk ? 0 : errno);
    }
    case Mode::kCheck:
      break;
  }
  FileHandle scratch(tmpfile());
  if (!scratch) return outcome_of(kOutputNotOpened, errno);
  JobOutcome outcome = outcome_of(format_stream(engine, input, scratch.get()));
  if (outcome.result == kFormatOk) {
    if (fflush(scratch.get()) != 0) return outcome_of(kOutputNotWritten, errno);
    outcome.would_change = !same_bytes(input, scratch.get());
  }
  return outcome;
}

// Which kind of text the detection pass took the input for: the status line
// shows it, but on a command line it would only be noise on every run.
bool is_classification(std::string_view notice) {
  return notice == "Treat the text as embedded SQL" || notice == "Treat the text as pure SQL";
}

std::string_view without_line_feed(std::string_view text) {
  if (text.ends_with('\n')) text.remove_suffix(1);
  return text;
}

}  // namespace

JobOutcome outcome_of(int16_t result, int error_number) {
  JobOutcome outcome;
  outcome.result = result;
  outcome.error_number = error_number;
  return outcome;
}

FileHandle spool_standard_input() {
  FileHandle spool(tmpfile());
  if (!spool || !copy_stream(stdin, spool.get())) return nullptr;
  rewind(spool.get());
  return spool;
}

JobOutcome run_file_job(Engine& engine, const RunSettings& settings, const std::string& path,
                        FILE* input, FILE* output) {
  FileHandle opened;
  if (input == nullptr) {
    opened.reset(open_format_input(path.c_str()));
    if (!opened) return outcome_of(kInputNotOpened, errno);
    input = opened.get();
  }
  // Every input starts from the given options, whatever an embedded statement
  // of the one before did to starting_indent.
  engine.format_options = settings.options;
  std::vector<std::string> notices;
  engine.status_sink = [&notices](std::string_view text) {
    notices.emplace_back(without_line_feed(text));
  };
  JobOutcome outcome = format_input(engine, settings, path, input, output);
  engine.status_sink = nullptr;
  outcome.notices = std::move(notices);
  return outcome;
}

bool report_outcome(FILE* err, std::string_view name, const JobOutcome& outcome) {
  const auto line = [&](std::string_view text) {
    fprintf(err, "%.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
            static_cast<int>(text.size()), text.data());
  };
  for (const std::string& notice : outcome.notices) {
    if (!is_classification(notice)) line(notice);
  }
  const std::string error = strerror(outcome.error_number);
  switch (outcome.result) {
    case kFormatOk:
      break;
    case kInputNotOpened:
      line(error);
      break;
    case kOutputNotOpened:
      line("cannot create the output: " + error);
      break;
    case kOutputNotWritten:
      line("the output could not be written completely");
      break;
    case kBackupNotMade:
      line(backup_name(name) == name
               ? "not formatted in place: the name is its own backup name"
               : "cannot move the file to its backup name " + backup_name(name) + ": " + error);
      break;
    default:
      // The scanner and the detection pass say what went wrong in a notice.
      if (outcome.notices.empty())
        line("formatting failed (result " + std::to_string(outcome.result) + ")");
      break;
  }
  if (outcome.would_change) line("would be reformatted");
  return outcome.result != kFormatOk || outcome.would_change;
}

bool copy_stream(FILE* from, FILE* to) {
  char block[kBlockSize];
  for (std::size_t count; (count = fread(block, 1, kBlockSize, from)) > 0;) {
    if (fwrite(block, 1, count, to) != count) return false;
  }
  return !ferror(from);
}

}  // namespace vemo::cli
