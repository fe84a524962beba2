// The output writer. Bytes go through the engine's own buffer to out_file; with
// crlf_output each line feed is stored as CR LF, which is the engine's text mode.
#include "engine/output_writer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/clause_context.h"
#include "engine/engine_state.h"
#include "engine/token_text.h"

namespace vemo {

namespace {

void put_byte(Engine& engine, char c) {
  if (engine.out_buffered == Engine::kOutBufferSize) flush_output(engine);
  engine.out_buffer[engine.out_buffered++] = c;
}

// Copies bytes into the output buffer, storing each line feed as CR LF when the
// engine writes in text mode.
void put_bytes(Engine& engine, const char* text, int length) {
  while (length > 0) {
    if (engine.out_buffered == Engine::kOutBufferSize) flush_output(engine);
    std::size_t room = Engine::kOutBufferSize - engine.out_buffered;
    std::size_t chunk = std::min<std::size_t>(room, static_cast<std::size_t>(length));
    const void* line_feed = engine.crlf_output ? std::memchr(text, '\n', chunk) : nullptr;
    if (line_feed != nullptr) chunk = static_cast<const char*>(line_feed) - text;
    std::memcpy(engine.out_buffer + engine.out_buffered, text, chunk);
    engine.out_buffered += chunk;
    text += chunk;
    length -= static_cast<int>(chunk);
    if (line_feed != nullptr) {
      put_byte(engine, '\r');
      put_byte(engine, '\n');
      ++text;
      --length;
    }
  }
}

void set_last_char(Engine& engine, unsigned char c) {
  engine.last_char = c;
  engine.last_was_blank = is_white_space(c) ? 1 : 0;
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

void emit_text(Engine& engine, const char* text, int length) {
  if (length <= 0) return;
  put_bytes(engine, text, length);
  const char* end = text + length;
  const char* last_line_feed = static_cast<const char*>(memrchr(text, '\n', length));
  int column;
  const char* line_start;
  if (last_line_feed != nullptr) {
    engine.out_line = static_cast<int16_t>(engine.out_line + count_char(text, length, '\n'));
    line_start = last_line_feed + 1;
    column = static_cast<int>(end - line_start);
  } else {
    line_start = text;
    column = engine.out_column + length;
  }
  int tabs = count_char(line_start, static_cast<int>(end - line_start), '\t');
  engine.out_column = static_cast<int16_t>(column + tabs * (engine.format_options.tab_width - 1));
  set_last_char(engine, static_cast<unsigned char>(end[-1]));
}

void emit_blank(Engine& engine) {
  put_byte(engine, ' ');
  engine.out_column = static_cast<int16_t>(engine.out_column + 1);
  set_last_char(engine, ' ');
}

void ensure_blank(Engine& engine) {
  if (engine.last_was_blank == 0) emit_blank(engine);
}

void emit_blanks(Engine& engine, int count) {
  if (count <= 0) return;
  static constexpr char kBlanks[] = "                                                                ";
  constexpr int kRun = sizeof kBlanks - 1;
  engine.out_column = static_cast<int16_t>(engine.out_column + count);
  for (; count > 0; count -= kRun) put_bytes(engine, kBlanks, std::min(count, kRun));
  set_last_char(engine, ' ');
}

void new_line(Engine& engine, int force) {
  if (force == 0 && engine.last_char == '\n') return;
  if (engine.last_char != ' ' && engine.last_char != '\t') emit_blank(engine);
  put_bytes(engine, "\n", 1);
  engine.out_column = 0;
  engine.out_line = static_cast<int16_t>(engine.out_line + 1);
  set_last_char(engine, '\n');
}

void emit_clause_keyword(Engine& engine, const char* keyword, int length, int break_before) {
  if (engine.out_column > 0 && break_before != 0) new_line(engine, 0);
  const ClauseContext& context = engine.current_context;
  const FormatOptions& options = engine.format_options;
  int blanks;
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
  int16_t indent = peek_item_column(engine.current_context);
  if (indent < 0) report_unbalanced(engine, text, length);
  emit_blanks(engine, indent);
  emit_text(engine, text, length);
}

void report_unbalanced(Engine& engine, const char* text, int length) {
  std::string message = "Error detected, unbalanced parenthesis near token ";
  message.append(text, static_cast<std::size_t>(length));
  show_status_message(engine, message);
}

}  // namespace vemo
