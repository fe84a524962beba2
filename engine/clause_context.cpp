// Clause contexts and parenthesis marks. Full and empty stacks are reported by
// result and change nothing; the rule actions never look at those results.
#include "engine/clause_context.h"

#include <algorithm>
#include <new>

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

// Only the stacked part of the column stack is ever read, so a copy carries the
// header and the entries in use; the restored context is equal in every field
// that can be observed.
static void copy_context(ClauseContext& to, const ClauseContext& from) {
  to.keyword_column = from.keyword_column;
  to.keyword_end = from.keyword_end;
  to.item_column = from.item_column;
  to.paren = from.paren;
  to.columns.count = from.columns.count;
  std::copy_n(from.columns.columns.begin(), from.columns.count, to.columns.columns.begin());
}

int16_t save_context(ContextStack& stack, const ClauseContext& context) {
  if (stack.count >= kStackCapacity) return -1;
  // A heap without room fails like a full stack: nothing is saved.
  std::unique_ptr<ClauseContext> copy(new (std::nothrow) ClauseContext);
  if (!copy) return -1;
  copy_context(*copy, context);
  stack.saved[stack.count++] = std::move(copy);
  return 0;
}

int16_t restore_context(ContextStack& stack, ClauseContext& context) {
  if (stack.count == 0) return -1;
  std::unique_ptr<ClauseContext>& newest = stack.saved[--stack.count];
  copy_context(context, *newest);
  newest.reset();
  return 0;
}

void clear_contexts(ContextStack& stack) {
  while (stack.count > 0) stack.saved[--stack.count].reset();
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
