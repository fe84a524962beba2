// The output writer. Bytes go through the engine's own buffer to out_file; with
// crlf_output each line feed is stored as CR LF, which is the engine's text mode.
#include "engine/output_writer.h"

#include <algorithm>
#include <cstring>

#include "engine/clause_context.h"
#include "engine/engine_state.h"
#include "engine/token_text.h"

namespace vemo {

namespace {

void set_last_char(Engine& engine, unsigned char c) {
  engine.last_char = c;
  engine.last_was_blank = is_white_space(c) ? 1 : 0;
}

// Room for count more bytes at the end of the output buffer, flushing first
// when they do not fit; count is at most half the buffer.
char* reserve(Engine& engine, std::size_t count) {
  if (Engine::kOutBufferSize - engine.out_buffered < count) flush_output(engine);
  return engine.out_buffer + engine.out_buffered;
}

void put_line_feed(Engine& engine) {
  char* out = reserve(engine, 2);
  if (engine.crlf_output) *out++ = '\r';
  *out++ = '\n';
  engine.out_buffered = static_cast<std::size_t>(out - engine.out_buffer);
}

}  // namespace

void flush_output(Engine& engine) {
  if (engine.out_buffered == 0) return;
  if (engine.out_file == nullptr ||
      std::fwrite(engine.out_buffer, 1, engine.out_buffered, engine.out_file) != engine.out_buffered) {
    engine.out_failed = true;
  }
  engine.out_buffered = 0;
}

// One pass copies the text (a line feed as CR LF in text mode) and follows the
// column: a line feed starts again at 0, a tab counts tab_width, anything else 1.
// That is the column after the last line feed plus its tabs' extra width, or,
// without a line feed, the old column plus the text's length and tabs.
void emit_text(Engine& engine, const char* text, int length) {
  if (length <= 0) return;
  constexpr int kChunk = static_cast<int>(Engine::kOutBufferSize / 2);
  const bool crlf = engine.crlf_output;
  const int tab_width = engine.format_options.tab_width;
  Column column = engine.out_column;
  Column line_feeds = 0;
  const unsigned char last = static_cast<unsigned char>(text[length - 1]);
  while (length > 0) {
    const int chunk = std::min(length, kChunk);
    char* out = reserve(engine, 2 * static_cast<std::size_t>(chunk));
    for (const char* end = text + chunk; text != end; ++text) {
      const char c = *text;
      if (c == '\n') {
        if (crlf) *out++ = '\r';
        column = 0;
        ++line_feeds;
      } else {
        column += c == '\t' ? tab_width : 1;
      }
      *out++ = c;
    }
    engine.out_buffered = static_cast<std::size_t>(out - engine.out_buffer);
    length -= chunk;
  }
  engine.out_column = column;
  engine.out_line += line_feeds;
  set_last_char(engine, last);
}

void emit_blank(Engine& engine) { emit_blanks(engine, 1); }

void ensure_blank(Engine& engine) {
  if (engine.last_was_blank == 0) emit_blank(engine);
}

void emit_blanks(Engine& engine, int count) {
  if (count <= 0) return;
  engine.out_column += count;
  constexpr int kChunk = static_cast<int>(Engine::kOutBufferSize / 2);
  for (int chunk; count > 0; count -= chunk) {
    chunk = std::min(count, kChunk);
    std::memset(reserve(engine, static_cast<std::size_t>(chunk)), ' ', static_cast<std::size_t>(chunk));
    engine.out_buffered += static_cast<std::size_t>(chunk);
  }
  set_last_char(engine, ' ');
}

void new_line(Engine& engine, int force) {
  if (force == 0 && engine.last_char == '\n') return;
  if (engine.last_char != ' ' && engine.last_char != '\t') emit_blank(engine);
  put_line_feed(engine);
  engine.out_column = 0;
  ++engine.out_line;
  set_last_char(engine, '\n');
}

void emit_clause_keyword(Engine& engine, const char* keyword, int length, int break_before) {
  if (engine.out_column > 0 && break_before != 0) new_line(engine, 0);
  const ClauseContext& context = engine.current_context;
  const FormatOptions& options = engine.format_options;
  Column blanks;
  switch (options.alignment) {
    case 1:
      blanks = (context.keyword_column + context.keyword_end - length) / 2 - engine.out_column;
      break;
    case 2:
      blanks = context.keyword_end - length - engine.out_column;
      break;
    default:  // 0, and any value without a meaning of its own, align left
      blanks = context.keyword_column - engine.out_column;
      break;
  }
  emit_blanks(engine, blanks);
  emit_text(engine, keyword, length);
  if (options.new_line_after_select != 0) {
    new_line(engine, 0);
  } else {
    emit_blanks(engine, std::max(context.item_column - engine.out_column, 1));
  }
}

void emit_item(Engine& engine, const char* text, int length) {
  const FormatOptions& options = engine.format_options;
  if (engine.out_column != 0) {
    if (options.wrap_enabled == 0 || engine.out_column + length <= options.wrap_length) {
      emit_text(engine, text, length);
      return;
    }
    new_line(engine, 1);
  }
  const Column indent = peek_item_column(engine.current_context);
  if (indent < 0 && engine.unbalanced_near.empty()) {
    engine.unbalanced_near.assign(text, static_cast<std::size_t>(length));
  }
  emit_blanks(engine, indent);
  emit_text(engine, text, length);
}


}  // namespace vemo
