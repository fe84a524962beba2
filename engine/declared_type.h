// The words of a column's declared type stay on one line. SQLite stores a
// declared type as it is written ("DOUBLE PRECISION", "BLOB SUB_TYPE TEXT"),
// so a wrap between its words would change the type's text.
#pragma once

namespace vemo {

class Engine;

// The statement names a TABLE: its first parentheses may hold column
// definitions. The mark ends with the statement (reset_table_statement).
void note_table_keyword(Engine& engine);
void reset_table_statement(Engine& engine);

// Writes a name, or an item that begins with one ("BIG INT,"), as emit_item
// does. Inside the first parentheses of a statement that names a TABLE, names
// written against each other or one blank apart make a run: the column's name,
// then its type. From the type's second word on, until a word that begins a
// constraint (NOT, DEFAULT, PRIMARY ...), a name stays on the line of the one
// before it.
void emit_definition_word(Engine& engine, const char* text, int length);

}  // namespace vemo
