// Helpers shared by the engine's tests.
#include "engine/engine_test_support.h"

namespace vemo::testing {

// Runs an engine over text by way of temporary files, since a run needs a seekable input. The
// output file is read back from its start once the run ends, and notices are gathered through the
// sink.
FILE* temporary_file_with(std::string_view bytes) {
  FILE* file = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::rewind(file);
  return file;
}

std::string read_all(FILE* stream) {
  std::rewind(stream);
  std::string text;
  char block[4096];
  std::size_t count;
  while ((count = std::fread(block, 1, sizeof block, stream)) > 0) text.append(block, count);
  return text;
}

RunResult format_text(std::string_view input, const std::function<void(Engine&)>& configure,
                      bool crlf) {
  Engine engine;
  engine.crlf_output = crlf;
  RunResult run;
  engine.status_sink = [&run](std::string_view text) { run.messages.emplace_back(text); };
  // Called after the line-end choice and the sink are set, so configure can replace either.
  if (configure) configure(engine);
  FILE* in = temporary_file_with(input);
  FILE* out = std::tmpfile();
  run.result = format_stream(engine, in, out);
  run.output = read_all(out);
  run.refills = engine.input.refills;
  std::fclose(in);
  std::fclose(out);
  return run;
}

std::string lines(std::initializer_list<std::string_view> parts) {
  std::string text;
  bool first = true;
  for (std::string_view part : parts) {
    // The separator goes between parts, so {"a", "b"} gives "a\nb"; an empty last part, as in
    // {"a", ""}, gives "a\n".
    if (!first) text += '\n';
    text += part;
    first = false;
  }
  return text;
}

}  // namespace vemo::testing
