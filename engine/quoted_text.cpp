// Quoted tokens gathered piece by piece and laid out whole, and the notices for
// an input that ends inside a quote or a comment.
#include "engine/quoted_text.h"

#include <string>

#include "engine/declared_type.h"
#include "engine/detect_actions.h"
#include "engine/engine_state.h"
#include "engine/output_writer.h"
#include "engine/rule_actions.h"
#include "engine/scanner.h"

namespace vemo {
namespace {

// Lays out text as the item the quoted token is: the token's notices point to
// its opener, since its gathered text is not in the scanner's buffer.
void emit_quoted_item(Engine& engine, const char* text, std::size_t length) {
  if (engine.statement_offset == kNoInputOffset) engine.statement_offset = engine.open_offset;
  const bool had_near = !engine.unbalanced_near.empty();
  emit_definition_word(engine, text, static_cast<int>(length));
  if (!had_near && !engine.unbalanced_near.empty())
    engine.unbalanced_near_offset = engine.open_offset;
}

void keep(Engine& engine, const char* text, int length) {
  if (engine.quoted_spilled) return emit_text(engine, text, length);
  engine.quoted.append(text, static_cast<std::size_t>(length));
  if (engine.quoted.size() < kQuotedHoldLimit) return;
  emit_quoted_item(engine, engine.quoted.data(), engine.quoted.size());
  engine.quoted.clear();
  engine.quoted_spilled = true;
}

// Lays out what is kept of the quoted token and forgets it.
void finish_quoted(Engine& engine) {
  if (!engine.quoted_spilled && !engine.quoted.empty())
    emit_quoted_item(engine, engine.quoted.data(), engine.quoted.size());
  engine.quoted.clear();
  engine.quoted_spilled = false;
}

const char* unterminated_text(const Engine& engine, OpenAtEnd open) {
  switch (open) {
    case OpenAtEnd::kQuote:
      return engine.quote == '"' ? "unterminated quoted identifier\n"
                                 : "unterminated string literal\n";
    case OpenAtEnd::kQQuote: return "unterminated string literal\n";
    case OpenAtEnd::kBlockComment: return "unterminated block comment\n";
    case OpenAtEnd::kDollarQuote: break;
  }
  return "unterminated dollar-quoted string\n";
}

}  // namespace

void on_quote_open(Engine& engine, const char* text, int length) {
  engine.quote = text[length - 1];
  engine.quote_escapes = engine.readings.backslash_escapes ||
                         (length == 2 && (text[0] == 'E' || text[0] == 'e'));
  if (text[0] == '\'' && engine.string_line_break == OutputPoint{engine.out_line, engine.out_column})
    new_line(engine, Break::kUnlessAtLineStart);
  engine.open_offset = scanner_offset_of(engine, text);
  engine.quoted.assign(text, static_cast<std::size_t>(length));
  engine.quoted_spilled = false;
}

bool closes_quote(const Engine& engine, const char* text) { return *text == engine.quote; }

void on_quoted_piece(Engine& engine, const char* text, int length) { keep(engine, text, length); }

int on_quoted_backslash(Engine& engine, const char* text) {
  const int length = engine.quote_escapes ? 2 : 1;
  keep(engine, text, length);
  return length;
}

bool on_quote_char(Engine& engine, const char* text) {
  keep(engine, text, 1);
  if (!closes_quote(engine, text)) return false;
  finish_quoted(engine);
  // The next literal may continue this one across a line break.
  if (engine.quote == '\'') engine.after_string = {engine.out_line, engine.out_column};
  return true;
}

void on_detect_quote_open(Engine& engine, const char* text) {
  // E'...' takes backslash escapes in every reading; an E that ends a word is
  // no prefix.
  const bool prefixed = *text == 'E' || *text == 'e';
  engine.quote_escapes = prefixed && on_detect_escape_string(engine, text);
  engine.quote = prefixed ? text[1] : *text;
}

void on_detect_backslash_quote(Engine& engine) {
  if (!engine.quote_escapes) engine.backslash_strings_differ = true;
}

void note_opening(Engine& engine, const char* text) {
  engine.open_offset = scanner_offset_of(engine, text);
}

void on_host_comment_open(Engine& engine, const char* text, int length) {
  note_opening(engine, text);
  on_verbatim(engine, text, length);
}

void on_unterminated_end(Engine& engine, OpenAtEnd open) {
  const char* notice = unterminated_text(engine, open);
  finish_quoted(engine);
  show_placed_notice(engine, engine.open_offset, notice);
  on_sql_end(engine);
}

}  // namespace vemo
