// libFuzzer target over the formatting engine. An input is a header of options
// (three bytes each, in the order of the options table, each giving a value in
// its range or any 16-bit value), a preset output column and the output's
// line-end mode, then the text to format. Each input is formatted
// three times on one engine: twice with starting_indent put back between the
// runs, then once with the output column preset. The target aborts, so that
// libFuzzer keeps the input, when a run gives an undocumented result, when the
// first two runs differ, or when a successful run loses, adds or reorders a
// non-blank byte of its input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/engine_state.h"
#include "engine/format_option_table.h"
#include "platform/base/ascii_case.h"

namespace {

using vemo::Engine;
using vemo::FormatOptions;

// Takes bytes from the front of the fuzzer's input; zeros once it is used up.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  std::uint8_t byte() {
    if (m_size == 0) return 0;
    --m_size;
    return *m_data++;
  }
  std::string_view rest() const { return {reinterpret_cast<const char*>(m_data), m_size}; }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
};

// One option value from three bytes. Half the mode bytes give a small value
// in [low, high] (at most 256 above low: columns in the tens of thousands
// make every run write megabytes of blanks, which slows the search without
// reaching new code), a quarter any value in [low, high] (the option's range),
// the rest any 16-bit value.
std::int16_t option_value(Reader& in, int low, int high) {
  const std::uint8_t mode = in.byte();
  const std::uint16_t bits = static_cast<std::uint16_t>(in.byte() << 8 | in.byte());
  if (mode >= 192) return static_cast<std::int16_t>(bits);
  const int span = mode < 128 ? std::min(high - low + 1, 257) : high - low + 1;
  return static_cast<std::int16_t>(low + bits % span);
}

// Every option of the table, each drawn from its range.
FormatOptions read_options(Reader& in) {
  FormatOptions o;
  for (const vemo::OptionDescriptor& option : vemo::kOptionDescriptors) {
    o.*option.field = option_value(in, option.range().min, option.range().max);
  }
  return o;
}

struct Run {
  vemo::FormatResult result;
  std::string output;
};

Run format(Engine& engine, std::string_view text) {
  // fmemopen gives a seekable stream, as the detection pass's rewind needs.
  std::string input(text);
  FILE* in = input.empty() ? std::tmpfile() : fmemopen(input.data(), input.size(), "r");
  char* out_bytes = nullptr;
  std::size_t out_size = 0;
  FILE* out = open_memstream(&out_bytes, &out_size);
  if (in == nullptr || out == nullptr) std::abort();
  Run run;
  run.result = vemo::format_stream(engine, in, out);
  std::fclose(in);
  std::fclose(out);
  run.output.assign(out_bytes, out_size);
  std::free(out_bytes);
  return run;
}

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The non-blank bytes of text up to its first 0x1A (which ends the input),
// ASCII letters folded to lower case.
std::string visible_bytes(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if (c == 0x1A) break;
    if (is_blank(c)) continue;
    kept += vemo::ascii_lower(c);
  }
  return kept;
}

void check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

void check_run(const Run& run, std::string_view text) {
  using Result = vemo::FormatResult;
  const Result r = run.result;
  check(r == Result::kOk || r == Result::kScannerCondition || r == Result::kOutputNotWritten ||
            r == Result::kUnterminated || r == Result::kCobolSource || r == Result::kNoSqlFound,
        "the result is one of 0, -3, -4, -19, -20, -999");
  if (r == Result::kNoSqlFound) check(run.output.empty(), "no SQL found leaves the output empty");
  if (r == Result::kCobolSource) check(run.output.empty(), "refused COBOL leaves the output empty");
  // An input that ends inside a quote or comment is complete too: the open
  // token is copied as written.
  if (r == Result::kOk || r == Result::kUnterminated) {
    check(visible_bytes(run.output) == visible_bytes(text),
          "every non-blank input byte reaches the output, in order, and nothing else");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader in(data, size);
  const FormatOptions options = read_options(in);
  const std::int16_t preset_column = option_value(in, 0, 255);
  const bool crlf = in.byte() & 1;
  const std::string_view text = in.rest();

  Engine engine;
  engine.crlf_output = crlf;
  engine.format_options = options;
  const Run first = format(engine, text);
  check_run(first, text);

  // An embedded statement may rewrite starting_indent for the next run; with
  // it put back the same input must give the same output.
  engine.format_options.starting_indent = options.starting_indent;
  const Run second = format(engine, text);
  check_run(second, text);
  check(second.result == first.result && second.output == first.output,
        "two runs with starting_indent restored give the same output");

  engine.format_options.starting_indent = options.starting_indent;
  engine.out_column = preset_column;
  check_run(format(engine, text), text);
  return 0;
}
