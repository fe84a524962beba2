// File-type filters: the batch job's own and the edge of a missing pattern.
#include "editor/core/file_filter.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

TEST(FileFilter, SplitsPairsAndTrimsBlanks) {
  const auto types = parse_file_filter(
      "Text Files (*.txt)| *.txt |SQL Files (*.sql)| *.sql | All files (*.*)| *.* ||");
  ASSERT_EQ(types.size(), 3u);
  EXPECT_EQ(types[0].description, "Text Files (*.txt)");
  EXPECT_EQ(types[0].pattern, "*.txt");
  EXPECT_EQ(types[1].pattern, "*.sql");
  EXPECT_EQ(types[2].description, "All files (*.*)");
  EXPECT_EQ(types[2].pattern, "*.*");
}

TEST(FileFilter, StopsAtALoneDescription) {
  EXPECT_EQ(parse_file_filter("Job list (*.lis)| *.lis||").size(), 1u);
  EXPECT_TRUE(parse_file_filter("Only a name").empty());
  EXPECT_TRUE(parse_file_filter("").empty());
}

}  // namespace
}  // namespace vemo
