// vemo-format: the formatting engine behind a Unix command line.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cli/arguments.h"
#include "cli/exit_status.h"
#include "cli/file_job.h"
#include "cli/interrupt_watcher.h"
#include "cli/lsp/language_server.h"
#include "cli/ordered_runner.h"
#include "cli/project_settings.h"
#include "cli/starting_options.h"

namespace vemo::cli {
namespace {

constexpr const char* kStandardInputName = "<stdin>";

int exit_code(ExitStatus status) { return static_cast<int>(status); }

// In filter use (standard input to standard output, as an editor's filter
// command runs it) a text that is not formatted at all is written back as it
// came, so that the editor's buffer is never replaced by nothing.
bool writes_back(const JobOutcome& outcome) {
  return outcome.result == FormatResult::kNoSqlFound || outcome.result == FormatResult::kBinaryInput;
}

int run(const Arguments& arguments, const FormatOptions& starting) {
  ExitStatus status = ExitStatus::kFormatted;
  ExpandedFiles expanded =
      expand_folders(arguments.files, arguments.walk_patterns, arguments.mode != Mode::kPrint);
  if (!expanded.usage_error.empty()) {
    fprintf(stderr, "vemo-format: %s (see 'vemo-format --help')\n", expanded.usage_error.c_str());
    return exit_code(ExitStatus::kUsage);
  }
  for (const std::string& failure : expanded.failures) {
    fprintf(stderr, "%s\n", failure.c_str());
    status = ExitStatus::kNotFormatted;
  }
  // The walked files are among them before their settings are looked up, so
  // each takes the settings found above it. Standard input when no FILE was
  // named; a walk that found nothing formats nothing.
  std::vector<std::string>& files = expanded.files;
  if (arguments.files.empty()) files.emplace_back("-");
  const ProjectSettings project = project_settings(arguments, starting, files);
  for (const std::string& warning : project.warnings) fprintf(stderr, "%s\n", warning.c_str());
  if (!project.error.empty()) {
    fprintf(stderr, "%s\n", project.error.c_str());
    return exit_code(ExitStatus::kUsage);
  }
  const std::vector<RunSettings>& settings = project.per_input;

  // Standard input is read once, here, before any worker starts.
  std::vector<FileHandle> spooled(files.size());
  for (std::size_t index = 0; index < files.size(); ++index) {
    if (files[index] != "-") continue;
    spooled[index] = spool_standard_input();
    if (!spooled[index]) {
      fprintf(stderr, "vemo-format: cannot read standard input: %s\n", strerror(errno));
      return exit_code(ExitStatus::kNotFormatted);
    }
  }

  // Files are taken on in the order they are named, before any worker starts,
  // so that of two names of one file, or of two files sharing a backup name,
  // always the first is formatted.
  InPlaceJob in_place(WhenLocked::kWait, arguments.backups);
  std::optional<InterruptWatcher> watcher;
  std::vector<InPlaceFile> claimed;
  if (arguments.mode == Mode::kInPlace) {
    watcher.emplace(in_place);
    for (const std::string& file : files) claimed.push_back(in_place.claim(file));
  }

  const unsigned threads =
      arguments.jobs != 0 ? arguments.jobs : std::max(1u, std::thread::hardware_concurrency());
  // Alone on the calling thread the text goes straight to standard output;
  // workers park theirs in temporary files until its turn comes.
  const bool direct = runs_on_calling_thread(files.size(), threads);
  const bool prints = arguments.mode == Mode::kPrint || arguments.mode == Mode::kDiff;

  const Job job = [&](std::size_t index, Engine& engine) {
    FileHandle parked;
    if (prints && !direct) {
      parked.reset(tmpfile());
      if (!parked) return outcome_of(FormatResult::kOutputNotOpened, errno);
    }
    JobOutcome outcome =
        arguments.mode == Mode::kInPlace
            ? run_in_place_job(engine, settings[index], claimed[index], in_place)
            : run_file_job(engine, settings[index], arguments.input_name(files[index]),
                           spooled[index].get(), direct ? stdout : parked.get());
    outcome.output = std::move(parked);
    return outcome;
  };

  const Deliver deliver = [&](std::size_t index, JobOutcome& outcome) {
    const bool filter = arguments.mode == Mode::kPrint && files[index] == "-";
    // Whatever the engine wrote goes out, as it would have without -j.
    if (outcome.output) {
      rewind(outcome.output.get());
      if (!copy_stream(outcome.output.get(), stdout))
        outcome.result = FormatResult::kOutputNotWritten;
    }
    outcome.output.reset();
    if (filter && writes_back(outcome)) {
      rewind(spooled[index].get());
      if (!copy_stream(spooled[index].get(), stdout)) outcome.result = FormatResult::kOutputNotWritten;
    }
    spooled[index].reset();
    // The text comes before the notices about it, also on a terminal.
    fflush(stdout);
    const std::string& name =
        files[index] == "-" ? arguments.stdin_filename.value_or(kStandardInputName) : files[index];
    report_outcome(stderr, name, outcome, arguments.verbose);
    status = std::max(status, exit_status_of(outcome, arguments.mode, filter));
  };
  run_in_order(files.size(), threads, job, deliver);

  if (fflush(stdout) != 0 || ferror(stdout)) {
    fprintf(stderr, "vemo-format: cannot write standard output: %s\n", strerror(errno));
    return exit_code(ExitStatus::kNotFormatted);
  }
  return exit_code(status);
}

}  // namespace
}  // namespace vemo::cli

int main(int argc, char** argv) {
  using namespace vemo::cli;
  const ParseResult parsed = parse_arguments({argv + 1, static_cast<std::size_t>(argc - 1)});
  if (!parsed.error.empty()) {
    fprintf(stderr, "vemo-format: %s (see 'vemo-format --help')\n", parsed.error.c_str());
    return exit_code(ExitStatus::kUsage);
  }
  if (parsed.arguments.version) {
    const std::string text = version_text();
    fwrite(text.data(), 1, text.size(), stdout);
    return exit_code(ExitStatus::kFormatted);
  }
  if (parsed.arguments.help) {
    const std::string_view text = usage_text();
    fwrite(text.data(), 1, text.size(), stdout);
    return exit_code(ExitStatus::kFormatted);
  }
  std::string error;
  const std::optional<vemo::FormatOptions> starting =
      starting_options(parsed.arguments.profile, error);
  if (!starting) {
    fprintf(stderr, "vemo-format: %s\n", error.c_str());
    return exit_code(ExitStatus::kUsage);
  }
  // Each document gets its project's settings as a FILE of this command line
  // would, the client's settings over them.
  if (parsed.arguments.language_server)
    return vemo::lsp::run_language_server(0, stdout, parsed.arguments, *starting);
  return run(parsed.arguments, *starting);
}
