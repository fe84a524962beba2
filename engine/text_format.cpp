// In-memory runs: the text is read through a memory stream, so the detection
// pass can rewind as it does on files, and the output appended to a string.
#include "engine/text_format.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <new>
#include <optional>
#include <string>

#include "engine/engine_state.h"
#include "engine/format_engine.h"
#include "platform/base/file_handle.h"

namespace vemo {
namespace {

// A write-only stream that appends to a string: the output goes straight into
// its place, without a memory stream's growing buffer and the copy out of it.
ssize_t append_to_string(void* cookie, const char* bytes, std::size_t size) {
  try {
    static_cast<std::string*>(cookie)->append(bytes, size);
  } catch (const std::bad_alloc&) {
    return -1;  // a write error: the run reports that its output was not written
  }
  return static_cast<ssize_t>(size);
}

FILE* string_stream(std::string& output) {
  return fopencookie(&output, "w",
                     cookie_io_functions_t{nullptr, append_to_string, nullptr, nullptr});
}

}  // namespace

int16_t selection_column(std::string_view text, std::size_t start) {
  const std::size_t line_feed = start == 0 ? std::string_view::npos : text.rfind('\n', start - 1);
  const std::size_t line_start = line_feed == std::string_view::npos ? 0 : line_feed + 1;
  return static_cast<int16_t>(
      std::min<std::size_t>(start - line_start, std::numeric_limits<int16_t>::max()));
}

TextSpan lines_span(std::string_view text, std::size_t first_line, std::size_t last_line) {
  std::size_t begin = 0;
  for (std::size_t line = 0; line < first_line && begin < text.size(); ++line) {
    const std::size_t line_feed = text.find('\n', begin);
    begin = line_feed == std::string_view::npos ? text.size() : line_feed + 1;
  }
  std::size_t end = begin;
  for (std::size_t line = first_line; line <= last_line && end < text.size(); ++line) {
    const std::size_t line_feed = text.find('\n', end);
    end = line_feed == std::string_view::npos ? text.size() : line_feed + 1;
  }
  while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  return {begin, end};
}

FormatResult format_text(Engine& engine, std::string_view text, std::string& output,
                         LineEndStyle line_ends) {
  output.clear();
  // The stream only reads the text; fmemopen's parameter is not const.
  static char no_text = 0;
  FileHandle input(
      fmemopen(text.empty() ? &no_text : const_cast<char*>(text.data()), text.size(), "r"));
  if (!input) return FormatResult::kInputNotOpened;
  // Formatted text is mostly longer than its input: room for half as much again.
  output.reserve(text.size() + text.size() / 2);
  FileHandle out(string_stream(output));
  if (!out) return FormatResult::kOutputNotOpened;
  FormatResult result = FormatResult::kInputNotOpened;
  if (const std::optional<bool> crlf = output_uses_crlf(line_ends, input.get())) {
    engine.crlf_output = *crlf;
    result = format_stream(engine, input.get(), out.get());
  }
  out.reset();  // closing the stream writes what its buffer still holds
  return result;
}

FormatResult format_text_span(Engine& engine, std::string_view text, TextSpan span,
                              std::string& output, LineEndStyle line_ends) {
  const int16_t column = selection_column(text, span.begin);
  const int16_t indent = engine.format_options.starting_indent;
  engine.out_column = column;
  engine.format_options.starting_indent = column;
  // The selection's line ends follow the whole text's first line.
  LineEndStyle style = line_ends;
  if (style == LineEndStyle::kFirstLine) {
    const std::size_t line_feed = text.find('\n');
    style = line_feed != std::string_view::npos && line_feed > 0 && text[line_feed - 1] == '\r'
                ? LineEndStyle::kCrLf
                : LineEndStyle::kLf;
  }
  const std::string_view selected = text.substr(span.begin, span.end - span.begin);
  std::string formatted;
  const FormatResult result = format_text(engine, selected, formatted, style);
  engine.format_options.starting_indent = indent;
  output.assign(text.substr(0, span.begin));
  output.append(result == FormatResult::kOk ? std::string_view(formatted) : selected);
  output.append(text.substr(span.end));
  return result;
}

}  // namespace vemo
