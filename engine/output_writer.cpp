// The output writer. Bytes go through the engine's own buffer to out_file; with
// crlf_output each line feed is stored as CR LF, which is the engine's text mode.
// With trailing_blanks 0 the blanks it writes itself and the empty lines it
// forces are held back (Engine::pending_blanks, pending_line_feeds) until a
// character of a token follows, so none of them ends a line or the text.
#include "engine/output_writer.h"

#include <algorithm>
#include <cstring>

#include "engine/byte_scan.h"
#include "engine/clause_context.h"
#include "engine/engine_state.h"
#include "engine/scanner.h"
#include "engine/token_text.h"

namespace vemo {

namespace {

void set_last_char(Engine& engine, unsigned char c) {
  engine.last_char = c;
  engine.last_was_blank = is_white_space(c) ? 1 : 0;
}

// Room for count more bytes at the end of the output buffer, flushing first
// when they do not fit; count is at most the buffer's size.
char* reserve(Engine& engine, std::size_t count) {
  if (Engine::kOutBufferSize - engine.out_buffered < count) flush_output(engine);
  return engine.out_buffer + engine.out_buffered;
}

// memcpy, without a call for the few bytes of most tokens: two copies of a
// fixed size that overlap in the middle cover any count between that size and
// twice it.
void copy_bytes(char* out, const char* text, int count) {
  const auto n = static_cast<std::size_t>(count);
  if (n >= 8 && n <= 16) {
    std::memcpy(out, text, 8);
    std::memcpy(out + n - 8, text + n - 8, 8);
  } else if (n >= 4 && n < 8) {
    std::memcpy(out, text, 4);
    std::memcpy(out + n - 4, text + n - 4, 4);
  } else if (n < 4) {
    for (std::size_t i = 0; i < n; ++i) out[i] = text[i];
  } else {
    std::memcpy(out, text, n);
  }
}

void put_line_feed(Engine& engine) {
  char* out = reserve(engine, 2);
  if (engine.crlf_output) *out++ = '\r';
  *out++ = '\n';
  engine.out_buffered = static_cast<std::size_t>(out - engine.out_buffer);
}

bool holds_blanks_back(const Engine& engine) { return engine.format_options.trailing_blanks == 0; }

// Writes what was held back in front of a text that follows it. Blanks right
// before a line feed of the text end a line, so they are dropped.
void release_pending(Engine& engine, char first) {
  for (; engine.pending_line_feeds > 0; --engine.pending_line_feeds) put_line_feed(engine);
  std::size_t blanks = first == '\n' ? 0 : static_cast<std::size_t>(engine.pending_blanks);
  engine.pending_blanks = 0;
  while (blanks > 0) {
    const std::size_t chunk = std::min(blanks, Engine::kOutBufferSize / 2);
    std::memset(reserve(engine, chunk), ' ', chunk);
    engine.out_buffered += chunk;
    blanks -= chunk;
  }
}

// The word-wide search of a copy reads up to a word past its end.
constexpr int kSearchPad = 8;

// The text is copied (a line feed as CR LF in text mode) while the column is
// followed: a line feed starts again at 0, a tab counts tab_width, anything else
// 1. That is the column after the last line feed plus its tabs' extra width, or,
// without a line feed, the old column plus the text's length and tabs. Most
// texts hold no byte up to the line feed: they are copied whole and searched in
// the copy a word at a time; from the first such byte on, byte by byte. Kept out
// of line, so that the short way of emit_text stays short.
[[gnu::noinline]] void emit_any_text(Engine& engine, const char* text, int length) {
  constexpr int kChunk = static_cast<int>(Engine::kOutBufferSize / 2) - kSearchPad;
  const bool crlf = engine.crlf_output;
  const int tab_width = engine.format_options.tab_width;
  Column column = engine.out_column;
  Column line_feeds = 0;
  const unsigned char last = static_cast<unsigned char>(text[length - 1]);
  while (length > 0) {
    const int chunk = std::min(length, kChunk);
    char* out = reserve(engine, 2 * static_cast<std::size_t>(chunk) + kSearchPad);
    copy_bytes(out, text, chunk);
    const int plain = count_bytes_not_below_padded(out, chunk, '\n' + 1);
    column += plain;
    out += plain;
    for (const char *rest = text + plain, *end = text + chunk; rest != end; ++rest) {
      const char c = *rest;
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
    text += chunk;
    length -= chunk;
  }
  engine.out_column = column;
  engine.out_line += line_feeds;
  set_last_char(engine, last);
}

// The statement's first token, which its notices point to; the client's
// statement has begun with it.
void note_statement_start(Engine& engine, const char* text) {
  engine.client_statement_open = true;
  if (engine.statement_offset == kNoInputOffset) engine.statement_offset = scanner_offset_of(engine, text);
}

// SQL*Plus ends a SQL statement at an empty line: none is written inside one
// (a PL/SQL block may hold them).
bool ends_sqlplus_statement(const Engine& engine) {
  return engine.client_statement_open && !engine.plsql_block &&
         (engine.readings.client_commands & kSqlPlusLines) != 0;
}

}  // namespace

void flush_output(Engine& engine) {
  if (engine.out_buffered == 0) return;
  if (engine.out_file == nullptr || std::fwrite(engine.out_buffer, 1, engine.out_buffered,
                                                engine.out_file) != engine.out_buffered) {
    engine.out_failed = true;
  }
  engine.out_buffered = 0;
}

// A token of a few bytes without tab or line feed, which most are, takes the
// short way: one copy and one search, with nothing else to follow.
void emit_text(Engine& engine, const char* text, int length) {
  if (length <= 0) return;
  if ((engine.pending_blanks | engine.pending_line_feeds) != 0) release_pending(engine, text[0]);
  constexpr int kShort = 16;
  if (length <= kShort && Engine::kOutBufferSize - engine.out_buffered >= kShort + kSearchPad) {
    char* out = engine.out_buffer + engine.out_buffered;
    copy_bytes(out, text, length);
    if (count_bytes_not_below_padded(out, length, '\n' + 1) == length) {
      engine.out_buffered += static_cast<std::size_t>(length);
      engine.out_column += length;
      set_last_char(engine, static_cast<unsigned char>(text[length - 1]));
      return;
    }
  }
  emit_any_text(engine, text, length);
}

void emit_byte_order_mark(Engine& engine) {
  std::memcpy(reserve(engine, kByteOrderMarkLength), kByteOrderMark, kByteOrderMarkLength);
  engine.out_buffered += kByteOrderMarkLength;
}

void emit_blank(Engine& engine) {
  if (holds_blanks_back(engine)) {
    ++engine.pending_blanks;
  } else {
    *reserve(engine, 1) = ' ';
    ++engine.out_buffered;
  }
  ++engine.out_column;
  set_last_char(engine, ' ');
}

void ensure_blank(Engine& engine) {
  if (engine.last_was_blank == 0) emit_blank(engine);
}

void emit_blanks(Engine& engine, int count) {
  if (count <= 0) return;
  engine.out_column += count;
  if (holds_blanks_back(engine)) {
    engine.pending_blanks += count;
    set_last_char(engine, ' ');
    return;
  }
  // Most counts are a few blanks, an indentation at most: one fixed-size copy,
  // of which count bytes are kept.
  static constexpr char kBlanks[64] = {
      ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
      ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
      ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
      ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  if (count <= static_cast<int>(sizeof kBlanks)) {
    std::memcpy(reserve(engine, sizeof kBlanks), kBlanks, sizeof kBlanks);
    engine.out_buffered += static_cast<std::size_t>(count);
    set_last_char(engine, ' ');
    return;
  }
  constexpr int kChunk = static_cast<int>(Engine::kOutBufferSize / 2);
  for (int chunk; count > 0; count -= chunk) {
    chunk = std::min(count, kChunk);
    std::memset(reserve(engine, static_cast<std::size_t>(chunk)), ' ',
                static_cast<std::size_t>(chunk));
    engine.out_buffered += static_cast<std::size_t>(chunk);
  }
  set_last_char(engine, ' ');
}

void new_line(Engine& engine, Break kind) {
  if (engine.last_char == '\n' && (kind == Break::kUnlessAtLineStart || ends_sqlplus_statement(engine))) return;
  if (holds_blanks_back(engine)) {
    // A line ends at its last character; an empty line waits for a line after it.
    engine.pending_blanks = 0;
    if (engine.last_char == '\n') {
      ++engine.pending_line_feeds;
    } else {
      release_pending(engine, '\n');
      put_line_feed(engine);
    }
  } else {
    if (engine.last_char != ' ' && engine.last_char != '\t') emit_blank(engine);
    put_line_feed(engine);
  }
  engine.out_column = 0;
  ++engine.out_line;
  set_last_char(engine, '\n');
}

void emit_clause_keyword(Engine& engine, const char* keyword, int length, KeywordBreak before) {
  note_statement_start(engine, keyword);
  if (engine.out_column > 0 && before == KeywordBreak::kBefore)
    new_line(engine, Break::kUnlessAtLineStart);
  const ClauseContext& context = engine.current_context;
  const FormatOptions& options = engine.format_options;
  Column blanks;
  switch (options.alignment) {
    case 1:
      blanks = (context.keyword_column + context.keyword_end - length) / 2 - engine.out_column;
      break;
    case 2: blanks = context.keyword_end - length - engine.out_column; break;
    default:  // 0, and any value without a meaning of its own, align left
      blanks = context.keyword_column - engine.out_column;
      break;
  }
  emit_blanks(engine, blanks);
  emit_text(engine, keyword, length);
  if (options.new_line_after_select != 0) {
    new_line(engine, Break::kUnlessAtLineStart);
  } else {
    emit_blanks(engine, std::max(context.item_column - engine.out_column, 1));
  }
}

void emit_item(Engine& engine, const char* text, int length, int joined) {
  note_statement_start(engine, text);
  const FormatOptions& options = engine.format_options;
  if (engine.out_column != 0) {
    if (options.wrap_enabled == 0 || engine.out_column + length + joined <= options.wrap_length ||
        engine.no_break_at == OutputPoint{engine.out_line, engine.out_column}) {
      emit_text(engine, text, length);
      return;
    }
    new_line(engine, Break::kForced);
  }
  const Column indent = peek_item_column(engine.current_context);
  if (indent < 0 && engine.unbalanced_near.empty()) {
    engine.unbalanced_near.assign(text, static_cast<std::size_t>(length));
    engine.unbalanced_near_offset = scanner_offset_of(engine, text);
  }
  emit_blanks(engine, indent);
  emit_text(engine, text, length);
}

}  // namespace vemo
