// The only code that writes characters: every write keeps out_column, out_line,
// last_char and last_was_blank exact, because every layout decision is taken
// from them rather than from the file.
#pragma once

#include <cstdint>

namespace vemo {

class Engine;

// Writes the text verbatim and updates the output state from it; a tab counts
// tab_width columns wherever it stands.
void emit_text(Engine& engine, const char* text, int length);
void emit_blank(Engine& engine);
// Writes one blank unless the last character written is white space.
void ensure_blank(Engine& engine);
// Writes count blanks; nothing when count is 0 or negative.
void emit_blanks(Engine& engine, int count);
// Whether new_line writes right after a line feed.
enum class Break {
  kUnlessAtLineStart,  // nothing right after a line feed: no empty line is made
  kForced,             // always: right after a line feed it makes a line holding one blank
};

// Whether a clause keyword ends a line that already holds text before it.
enum class KeywordBreak { kNone, kBefore };

// Ends the line with a blank (unless one or a tab is last) and a line feed.
void new_line(Engine& engine, Break kind);
// Places a clause keyword in the keyword span of the current context, by
// alignment, then pads to its item column (or breaks the line).
void emit_clause_keyword(Engine& engine, const char* keyword, int length, KeywordBreak before);
// Writes any other token; wraps it whole past wrap_length, and indents an item
// that starts a line to the top item column of the current context. The first
// such item of a statement that finds no item column is kept in unbalanced_near.
// joined: the columns of text that will follow against the item and must stay
// on its line; the wrap counts them.
void emit_item(Engine& engine, const char* text, int length, int joined = 0);

// Writes the UTF-8 byte-order mark that began the input; it takes no column.
void emit_byte_order_mark(Engine& engine);

// Hands every buffered byte to out_file; marks the run failed when it cannot.
void flush_output(Engine& engine);

}  // namespace vemo
