// A formatting run: open the files, scan once (the detection pass rewinds for the
// formatting pass), close, reset. Scanner conditions end the run, not the process.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "engine/engine_state.h"
#include "engine/host_source.h"
#include "engine/output_writer.h"
#include "engine/scanner.h"

namespace vemo {

namespace {

// Ends a run that a scanner condition stopped: its text goes to the status
// line, and the scanner is built afresh so that nothing half-done survives.
FormatResult abandon_run(Engine& engine, const char* message) {
  show_status_message(engine, message);
  scanner_destroy(engine.scanner);
  engine.scanner = scanner_create(&engine);
  return FormatResult::kScannerCondition;
}

}  // namespace

FormatResult format_stream(Engine& engine, FILE* input, FILE* output) {
  engine.input = ScannerInput{input, false};
  engine.out_file = output;
  engine.out_buffered = 0;
  engine.out_failed = false;
  engine.readings = dialect_readings(engine.format_options);
  FormatResult result;
  if (engine.scanner == nullptr) {
    engine.scanner = scanner_create(&engine);
  }
  if (engine.scanner == nullptr) {
    show_status_message(engine, "out of dynamic memory in yylex_init()");
    result = FormatResult::kScannerCondition;
  } else if (const SourceKind kind = source_kind_of_input(engine.source_name, input);
             kind == SourceKind::kCobol) {
    // Its fixed columns and hyphenated names ("WS-ENAME") would be laid out as
    // SQL and change the program.
    show_status_message(engine, "COBOL source is not supported yet\n");
    result = FormatResult::kCobolSource;
  } else {
    engine.host_source = kind == SourceKind::kHost;
    try {
      scanner_rebind_input(engine);
      scanner_begin_detect(engine);
      result = scan_and_format(engine);
    } catch (const ScannerCondition& condition) {
      result = abandon_run(engine, condition.message);
    }
  }
  flush_output(engine);
  if (std::fflush(output) != 0 || std::ferror(output)) engine.out_failed = true;
  if (result == FormatResult::kOk && engine.out_failed) result = FormatResult::kOutputNotWritten;
  reset_engine_state(engine);
  return result;
}

FILE* open_format_input(const char* path) {
  FILE* input = std::fopen(path, "rb");
  if (input == nullptr) return nullptr;
  // A folder opens for reading on Linux, but it holds no text to format.
  struct stat status {};
  if (fstat(fileno(input), &status) != 0 || S_ISDIR(status.st_mode)) {
    const int error = S_ISDIR(status.st_mode) ? EISDIR : errno;
    std::fclose(input);
    errno = error;
    return nullptr;
  }
  return input;
}

FormatResult format_file(Engine& engine, const char* input_path, const char* output_path) {
  FILE* input = open_format_input(input_path);
  if (input == nullptr) return FormatResult::kInputNotOpened;
  FILE* output = std::fopen(output_path, "wb");
  if (output == nullptr) {
    std::fclose(input);
    return FormatResult::kOutputNotOpened;
  }
  FormatResult result = format_stream(engine, input, output);
  std::fclose(input);
  if (std::fclose(output) != 0 && result == FormatResult::kOk)
    result = FormatResult::kOutputNotWritten;
  engine.out_file = nullptr;
  return result;
}

int16_t format_file(const char* input_path, const char* output_path) {
  return static_cast<int16_t>(format_file(process_engine(), input_path, output_path));
}

}  // namespace vemo
