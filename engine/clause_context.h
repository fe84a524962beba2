// Clause contexts, their item-column stacks and the marks of open parentheses:
// where a clause's keywords and items go, saved and restored around sub-queries.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace vemo {

inline constexpr int kStackCapacity = 1024;

// Where an opening parenthesis was written.
struct ParenMark {
  int16_t column = 0;
  int16_t line = -1;
  friend bool operator==(const ParenMark&, const ParenMark&) = default;
};

// Item columns for continuation lines; the top one indents an item that starts a line.
struct ColumnStack {
  std::array<int16_t, kStackCapacity> columns{};
  int16_t count = 0;
};

struct ClauseContext {
  int16_t keyword_column = -1;  // -1: no clause open
  int16_t keyword_end = 0;
  int16_t item_column = 0;
  ColumnStack columns;
  ParenMark paren;
};

// A saved context: its fields, and how many of its item columns the stack
// holds for it.
struct SavedContext {
  int16_t keyword_column = -1;
  int16_t keyword_end = 0;
  int16_t item_column = 0;
  int16_t column_count = 0;
  ParenMark paren;
};

// Saved copies of contexts, newest last. The item columns in use of every saved
// context follow each other in one block, which keeps its room when contexts
// are restored or cleared, so saving a context allocates only while the block
// grows past the deepest nesting seen.
struct ContextStack {
  std::array<SavedContext, kStackCapacity> saved{};
  std::vector<int16_t> columns;
  int16_t count = 0;
};

struct ParenMarkStack {
  std::array<ParenMark, kStackCapacity> marks{};
  int16_t count = 0;
};

// Sets the keyword span and item column; pushes item_column when it is above 0
// (a full stack ignores the push).
void set_clause_columns(ClauseContext& context, int16_t start, int16_t keyword_length,
                        int16_t interval);

// Stack operations return 0, or -1 for a full or empty stack, which changes nothing.
int16_t push_item_column(ClauseContext& context, int16_t column);
int16_t pop_item_column(ClauseContext& context, int16_t& column);
// The top item column, or -1 when none is stacked.
int16_t peek_item_column(const ClauseContext& context);
void set_context_paren(ClauseContext& context, ParenMark mark);
void reset_context(ClauseContext& context);

// Saves a copy of the context (-1 when the stack is full or no memory is left
// for its columns: nothing is saved); restore brings back the newest copy.
int16_t save_context(ContextStack& stack, const ClauseContext& context);
int16_t restore_context(ContextStack& stack, ClauseContext& context);
void clear_contexts(ContextStack& stack);

void set_paren_mark(ParenMark& mark, int16_t column, int16_t line);
void reset_paren_mark(ParenMark& mark);
int16_t push_paren_mark(ParenMarkStack& stack, ParenMark mark);
int16_t pop_paren_mark(ParenMarkStack& stack, ParenMark& mark);
void clear_paren_marks(ParenMarkStack& stack);

}  // namespace vemo
