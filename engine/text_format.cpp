// In-memory runs: the text is read through a memory stream and the output
// collected in another, so the detection pass can rewind as it does on files.
#include "engine/text_format.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>

#include "engine/engine_state.h"
#include "engine/format_engine.h"

namespace vemo {
namespace {

struct StreamCloser {
  void operator()(FILE* stream) const { std::fclose(stream); }
};
using Stream = std::unique_ptr<FILE, StreamCloser>;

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

FormatResult format_text(Engine& engine, std::string_view text, std::string& output, LineEndStyle line_ends) {
  output.clear();
  // The stream only reads the text; fmemopen's parameter is not const.
  static char no_text = 0;
  Stream input(fmemopen(text.empty() ? &no_text : const_cast<char*>(text.data()), text.size(), "r"));
  if (!input) return FormatResult::kInputNotOpened;
  char* buffer = nullptr;
  std::size_t size = 0;
  Stream out(open_memstream(&buffer, &size));
  if (!out) return FormatResult::kOutputNotOpened;
  FormatResult result = FormatResult::kInputNotOpened;
  if (const std::optional<bool> crlf = output_uses_crlf(line_ends, input.get())) {
    engine.crlf_output = *crlf;
    result = format_stream(engine, input.get(), out.get());
  }
  out.reset();  // closing the stream makes buffer and size final
  output.assign(buffer, size);
  std::free(buffer);
  return result;
}

FormatResult format_text_span(Engine& engine, std::string_view text, TextSpan span, std::string& output,
                         LineEndStyle line_ends) {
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
  std::string formatted;
  const FormatResult result = format_text(engine, text.substr(span.begin, span.end - span.begin), formatted, style);
  engine.format_options.starting_indent = indent;
  output.assign(text.substr(0, span.begin));
  output.append(result == FormatResult::kOk ? std::string_view(formatted)
                                    : text.substr(span.begin, span.end - span.begin));
  output.append(text.substr(span.end));
  return result;
}

}  // namespace vemo
