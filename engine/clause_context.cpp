// Clause contexts and parenthesis marks. Full and empty stacks are reported by
// result and change nothing; the rule actions never look at those results.
#include "engine/clause_context.h"

#include <algorithm>
#include <new>
#include <vector>

namespace vemo {

void set_clause_columns(ClauseContext& context, Column start, Column keyword_length,
                        Column interval) {
  context.keyword_column = start;
  context.keyword_end = start + keyword_length;
  context.item_column = context.keyword_end + interval;
  if (context.item_column > 0) push_item_column(context, context.item_column);
}

int16_t push_item_column(ClauseContext& context, Column column) {
  ColumnStack& stack = context.columns;
  if (stack.count >= kStackCapacity) return -1;
  stack.columns[stack.count++] = column;
  return 0;
}

int16_t pop_item_column(ClauseContext& context, Column& column) {
  ColumnStack& stack = context.columns;
  if (stack.count == 0) return -1;
  column = stack.columns[--stack.count];
  return 0;
}

Column peek_item_column(const ClauseContext& context) {
  const ColumnStack& stack = context.columns;
  return stack.count == 0 ? Column{-1} : stack.columns[stack.count - 1];
}

void set_context_paren(ClauseContext& context, ParenMark mark) { context.paren = mark; }

void reset_context(ClauseContext& context) {
  context.keyword_column = -1;
  context.keyword_end = 0;
  context.item_column = 0;
  context.columns.count = 0;
  reset_paren_mark(context.paren);
}

// Only the stacked part of the column stack is ever read, so a save keeps the
// fields and the entries in use; the restored context is equal in every field
// that can be observed.
int16_t save_context(ContextStack& stack, const ClauseContext& context) {
  if (stack.count >= kStackCapacity) return -1;
  const Column* first = context.columns.columns.data();
  try {
    stack.columns.insert(stack.columns.end(), first, first + context.columns.count);
  } catch (const std::bad_alloc&) {
    return -1;  // a heap without room fails like a full stack
  }
  SavedContext& saved = stack.saved[stack.count++];
  saved.keyword_column = context.keyword_column;
  saved.keyword_end = context.keyword_end;
  saved.item_column = context.item_column;
  saved.column_count = context.columns.count;
  saved.paren = context.paren;
  return 0;
}

int16_t restore_context(ContextStack& stack, ClauseContext& context) {
  if (stack.count == 0) return -1;
  const SavedContext& saved = stack.saved[--stack.count];
  context.keyword_column = saved.keyword_column;
  context.keyword_end = saved.keyword_end;
  context.item_column = saved.item_column;
  context.paren = saved.paren;
  context.columns.count = saved.column_count;
  const auto first = stack.columns.end() - saved.column_count;
  std::copy(first, stack.columns.end(), context.columns.columns.begin());
  stack.columns.erase(first, stack.columns.end());
  return 0;
}

void clear_contexts(ContextStack& stack) {
  stack.count = 0;
  stack.columns.clear();
}

void set_paren_mark(ParenMark& mark, Column column, Column line) {
  mark.column = column;
  mark.line = line;
}

void reset_paren_mark(ParenMark& mark) { set_paren_mark(mark, 0, -1); }

int16_t push_paren_mark(ParenMarkStack& stack, ParenMark mark) {
  if (stack.count >= kStackCapacity) return -1;
  stack.marks[stack.count++] = mark;
  return 0;
}

int16_t pop_paren_mark(ParenMarkStack& stack, ParenMark& mark) {
  if (stack.count == 0) return -1;
  mark = stack.marks[--stack.count];
  return 0;
}

void clear_paren_marks(ParenMarkStack& stack) { stack.count = 0; }

}  // namespace vemo
