// Clause contexts, their item-column stacks and the marks of open parentheses:
// where a clause's keywords and items go, saved and restored around sub-queries.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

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

// Saved copies of contexts, each in a heap block of its own, newest last.
struct ContextStack {
  std::array<std::unique_ptr<ClauseContext>, kStackCapacity> saved;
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

int16_t save_context(ContextStack& stack, const ClauseContext& context);
int16_t restore_context(ContextStack& stack, ClauseContext& context);
void clear_contexts(ContextStack& stack);

void set_paren_mark(ParenMark& mark, int16_t column, int16_t line);
void reset_paren_mark(ParenMark& mark);
int16_t push_paren_mark(ParenMarkStack& stack, ParenMark mark);
int16_t pop_paren_mark(ParenMarkStack& stack, ParenMark& mark);
void clear_paren_marks(ParenMarkStack& stack);

}  // namespace vemo
