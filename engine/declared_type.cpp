// Declared types kept on one line: where a column list may stand, and the
// run of names a wrap may not enter.
#include "engine/declared_type.h"

#include "engine/engine_state.h"
#include "engine/output_writer.h"

namespace vemo {

void note_table_keyword(Engine& engine) { engine.table_statement = true; }

void reset_table_statement(Engine& engine) {
  engine.table_statement = false;
  engine.definition_word_end = {};
}

void emit_definition_word(Engine& engine, const char* text, int length) {
  const bool in_column_list = engine.table_statement && engine.statement_parens == 1;
  // Right after the last name, or one blank after it: "[Discount]REAL" too,
  // so that a second run, which finds the line's blank, lays it out alike.
  const OutputPoint& end = engine.definition_word_end;
  const bool after_name = engine.out_line == end.line &&
                          (engine.out_column == end.column ||
                           (engine.out_column == end.column + 1 && engine.last_was_blank != 0));
  if (in_column_list && after_name) {
    engine.no_break_at = {engine.out_line, engine.out_column};
  }
  emit_item(engine, text, length);
  // An aliased item ends with its comma, after which a new definition begins.
  if (in_column_list && text[length - 1] != ',') {
    engine.definition_word_end = {engine.out_line, engine.out_column};
  }
}

}  // namespace vemo
