// Declared types kept on one line: where a column list may stand, and the
// run of names a wrap may not enter.
#include "engine/declared_type.h"

#include <array>
#include <string_view>

#include "engine/engine_state.h"
#include "engine/output_writer.h"
#include "engine/token_text.h"
#include "platform/base/ascii_case.h"

namespace vemo {

namespace {

// The words that end a declared type: those that begin a column's constraint.
constexpr std::array<std::string_view, 12> kConstraintWords = {
    "AS",        "CHECK", "COLLATE", "CONSTRAINT", "DEFAULT",    "FOREIGN",
    "GENERATED", "NOT",   "NULL",    "PRIMARY",    "REFERENCES", "UNIQUE"};

constexpr int kTypeEnded = -1;  // definition_words after a constraint's first word

// Whether the item's first word begins a constraint.
bool begins_constraint(const char* text, int length) {
  const std::string_view word(text, static_cast<std::size_t>(first_word_length(text, length)));
  return equals_any_ignoring_case(word, kConstraintWords);
}

}  // namespace

void note_table_keyword(Engine& engine) { engine.table_statement = true; }

void reset_table_statement(Engine& engine) {
  engine.table_statement = false;
  engine.definition_word_end = {};
  engine.definition_words = 0;
}

namespace {

// Out of line, so that for the names outside a column list, nearly all of
// them, emit_definition_word stays a test and a jump.
[[gnu::noinline]] void emit_column_list_word(Engine& engine, const char* text, int length) {
  // Right after the last name, or one blank after it: "[Discount]REAL" too,
  // so that a second run, which finds the line's blank, lays it out alike.
  const OutputPoint& end = engine.definition_word_end;
  const bool in_run = engine.out_line == end.line &&
                      (engine.out_column == end.column ||
                       (engine.out_column == end.column + 1 && engine.last_was_blank != 0));
  int& words = engine.definition_words;
  if (!in_run) words = 0;
  if (words != kTypeEnded) words = begins_constraint(text, length) ? kTypeEnded : words + 1;
  // The first word is the column's name, the second begins its type.
  if (in_run && words >= 3) engine.no_break_at = {engine.out_line, engine.out_column};
  emit_item(engine, text, length);
  // An aliased item ends with its comma, after which a new definition begins.
  const bool ends_definition = text[length - 1] == ',';
  engine.definition_word_end =
      ends_definition ? OutputPoint{} : OutputPoint{engine.out_line, engine.out_column};
}

}  // namespace

void emit_definition_word(Engine& engine, const char* text, int length) {
  if (engine.table_statement && engine.statement_parens == 1) {
    emit_column_list_word(engine, text, length);
  } else {
    emit_item(engine, text, length);
  }
}

}  // namespace vemo
