// Clause contexts and their stacks: capacities, results, and what a restore
// brings back.
#include "engine/clause_context.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

TEST(ClauseContext, SetClauseColumns) {
  ClauseContext context;
  set_clause_columns(context, 0, 6, 4);
  EXPECT_EQ(context.keyword_column, 0);
  EXPECT_EQ(context.keyword_end, 6);
  EXPECT_EQ(context.item_column, 10);
  EXPECT_EQ(peek_item_column(context), 10);

  // A start of -1 with no lengths gives -1 for all three fields, and since -1 is not above 0
  // nothing is stacked. keyword_end differs here from a reset context, where it is 0.
  ClauseContext closed;
  set_clause_columns(closed, -1, 0, 0);
  EXPECT_EQ(closed.keyword_column, -1);
  EXPECT_EQ(closed.keyword_end, -1);
  EXPECT_EQ(closed.item_column, -1);
  EXPECT_EQ(closed.columns.count, 0);

  ClauseContext zero;
  set_clause_columns(zero, 0, 0, 0);  // only columns above 0 are stacked
  EXPECT_EQ(zero.item_column, 0);
  EXPECT_EQ(peek_item_column(zero), -1);
}

TEST(ClauseContext, ColumnStackCapacity) {
  ClauseContext context;
  // Each entry holds its own position, 1 to 1024, so the top value also tells how many entries are
  // stacked.
  for (int i = 1; i <= kStackCapacity; ++i) ASSERT_EQ(push_item_column(context, i), 0);
  EXPECT_EQ(push_item_column(context, 5000), -1);
  EXPECT_EQ(peek_item_column(context), kStackCapacity);
  // A full stack ignores the push of set_clause_columns too.
  set_clause_columns(context, 0, 6, 4);
  // Only the push is dropped: the call still sets item_column to 0 + 6 + 4 = 10, which then
  // differs from the stacked top.
  EXPECT_EQ(peek_item_column(context), kStackCapacity);

  // 77 stands for the caller's old value, which a failed pop must leave alone.
  Column column = 77;
  ClauseContext empty;
  EXPECT_EQ(pop_item_column(empty, column), -1);
  EXPECT_EQ(column, 77);
  EXPECT_EQ(pop_item_column(context, column), 0);
  EXPECT_EQ(column, kStackCapacity);
}

TEST(ClauseContext, RestoreBringsBackEveryField) {
  ContextStack stack;
  ClauseContext context;
  // The keyword ends at 3 + 6 = 9 and items start at 9 + 4 = 13. That 13 is stacked, so the 20
  // pushed next makes two entries.
  set_clause_columns(context, 3, 6, 4);
  push_item_column(context, 20);
  set_context_paren(context, ParenMark{7, 2});
  ASSERT_EQ(save_context(stack, context), 0);

  // This stacks 38, and 50 follows, on top of 13 and 20. The restore therefore has to shrink the
  // stack from four entries to two as well as bring back the fields.
  set_clause_columns(context, 30, 4, 4);
  push_item_column(context, 50);
  set_context_paren(context, ParenMark{1, 9});
  ASSERT_EQ(restore_context(stack, context), 0);
  EXPECT_EQ(context.keyword_column, 3);
  EXPECT_EQ(context.keyword_end, 9);
  EXPECT_EQ(context.item_column, 13);
  EXPECT_EQ(context.columns.count, 2);
  EXPECT_EQ(peek_item_column(context), 20);
  EXPECT_EQ(context.paren, (ParenMark{7, 2}));
  EXPECT_EQ(stack.count, 0);

  ClauseContext untouched = context;
  EXPECT_EQ(restore_context(stack, context), -1);
  EXPECT_EQ(context.keyword_column, untouched.keyword_column);
}

// Nested saves share one block of columns; each restore takes back its own.
TEST(ClauseContext, NestedSavesRestoreTheirOwnColumns) {
  ContextStack stack;
  std::vector<std::vector<Column>> saved_columns;
  ClauseContext context;
  for (int16_t depth = 0; depth < 4; ++depth) {
    std::vector<Column> columns;
    // Depth d stacks d + 1 columns starting at 10 * d, for example 20, 21, 22 at depth 2. Lengths
    // and values both differ, so a restore that took the wrong slice of the shared block would
    // show.
    for (Column i = 0; i <= depth; ++i) {
      push_item_column(context, 10 * depth + i);
      columns.push_back(10 * depth + i);
    }
    saved_columns.push_back(columns);
    ASSERT_EQ(save_context(stack, context), 0);
    // Without the reset, the next depth would save these columns again in front of its own.
    reset_context(context);
  }
  // Restores run newest first because each takes its columns from the end of the block, which
  // shrinks from 10 entries to 6, 3, 1 and 0.
  for (int depth = 3; depth >= 0; --depth) {
    ASSERT_EQ(restore_context(stack, context), 0);
    std::vector<Column> restored(context.columns.columns.begin(),
                                 context.columns.columns.begin() + context.columns.count);
    EXPECT_EQ(restored, saved_columns[static_cast<std::size_t>(depth)]) << depth;
  }
  EXPECT_TRUE(stack.columns.empty());
}

TEST(ClauseContext, ContextStackCapacityAndClear) {
  ContextStack stack;
  ClauseContext context;
  // These contexts have no item columns, so it is the count of saved contexts alone that reaches
  // the limit.
  for (int i = 0; i < kStackCapacity; ++i) {
    context.keyword_column = i;
    ASSERT_EQ(save_context(stack, context), 0);
  }
  EXPECT_EQ(save_context(stack, context), -1);
  EXPECT_EQ(stack.count, kStackCapacity);
  clear_contexts(stack);
  EXPECT_EQ(stack.count, 0);
  EXPECT_TRUE(stack.columns.empty());
}

TEST(ClauseContext, ParenMarks) {
  ParenMarkStack stack;
  ParenMark mark;
  EXPECT_EQ(mark, (ParenMark{0, -1}));
  EXPECT_EQ(pop_paren_mark(stack, mark), -1);
  EXPECT_EQ(mark, (ParenMark{0, -1}));
  for (int i = 0; i < kStackCapacity; ++i) ASSERT_EQ(push_paren_mark(stack, ParenMark{i, 0}), 0);
  // The refused mark must not replace the top, so the pop that follows still gives the last
  // accepted one, column 1023.
  EXPECT_EQ(push_paren_mark(stack, ParenMark{9, 9}), -1);
  EXPECT_EQ(pop_paren_mark(stack, mark), 0);
  EXPECT_EQ(mark, (ParenMark{kStackCapacity - 1, 0}));
  clear_paren_marks(stack);
  EXPECT_EQ(stack.count, 0);
  set_paren_mark(mark, 4, 5);
  reset_paren_mark(mark);
  EXPECT_EQ(mark, (ParenMark{0, -1}));
}

TEST(ClauseContext, ResetContext) {
  ClauseContext context;
  // This stacks column 12. The reset drops it by setting the count to 0; the array entry itself is
  // not cleared.
  set_clause_columns(context, 2, 6, 4);
  set_context_paren(context, ParenMark{3, 3});
  reset_context(context);
  EXPECT_EQ(context.keyword_column, -1);
  EXPECT_EQ(context.keyword_end, 0);
  EXPECT_EQ(context.item_column, 0);
  EXPECT_EQ(context.columns.count, 0);
  EXPECT_EQ(context.paren, (ParenMark{0, -1}));
}

}  // namespace
}  // namespace vemo
