// Clause contexts, their item-column stacks and the marks of open parentheses:
// where a clause's keywords and items go, saved and restored around sub-queries.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace vemo {

inline constexpr int kStackCapacity = 1024;

// Output columns and lines: wider than 16 bits, because host lines may be
// longer than 32767 columns and a text longer than 32767 lines.
using Column = int32_t;

// Where an opening parenthesis was written.
struct ParenMark {
  Column column = 0;
  Column line = -1;
  friend bool operator==(const ParenMark&, const ParenMark&) = default;
};

// Item columns for continuation lines; the top one indents an item that starts a line.
struct ColumnStack {
  std::array<Column, kStackCapacity> columns{};
  int16_t count = 0;
};

struct ClauseContext {
  Column keyword_column = -1;  // -1: no clause open
  Column keyword_end = 0;
  Column item_column = 0;
  ColumnStack columns;
  ParenMark paren;
};

// A saved context: its fields, and how many of its item columns the stack
// holds for it.
struct SavedContext {
  Column keyword_column = -1;
  Column keyword_end = 0;
  Column item_column = 0;
  int16_t column_count = 0;
  ParenMark paren;
};

// Saved copies of contexts, newest last. The item columns in use of every saved
// context follow each other in one block, which keeps its room when contexts
// are restored or cleared, so saving a context allocates only while the block
// grows past the deepest nesting seen.
struct ContextStack {
  std::array<SavedContext, kStackCapacity> saved{};
  std::vector<Column> columns;
  int16_t count = 0;
};

struct ParenMarkStack {
  std::array<ParenMark, kStackCapacity> marks{};
  int16_t count = 0;
};

// Sets the keyword span and item column; pushes item_column when it is above 0
// (a full stack ignores the push).
void set_clause_columns(ClauseContext& context, Column start, Column keyword_length,
                        Column interval);

// Stack operations return 0, or -1 for a full or empty stack, which changes nothing.
int16_t push_item_column(ClauseContext& context, Column column);
int16_t pop_item_column(ClauseContext& context, Column& column);
// The top item column, or -1 when none is stacked.
Column peek_item_column(const ClauseContext& context);
void set_context_paren(ClauseContext& context, ParenMark mark);
void reset_context(ClauseContext& context);

// Saves a copy of the context (-1 when the stack is full or no memory is left
// for its columns: nothing is saved); restore brings back the newest copy.
int16_t save_context(ContextStack& stack, const ClauseContext& context);
int16_t restore_context(ContextStack& stack, ClauseContext& context);
void clear_contexts(ContextStack& stack);

void set_paren_mark(ParenMark& mark, Column column, Column line);
void reset_paren_mark(ParenMark& mark);
int16_t push_paren_mark(ParenMarkStack& stack, ParenMark mark);
int16_t pop_paren_mark(ParenMarkStack& stack, ParenMark& mark);
void clear_paren_marks(ParenMarkStack& stack);

}  // namespace vemo
