// The halves of a path at its last "/".
#include "platform/base/path_parts.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

// Checks both halves of each path together. A slash at index 0 gives the folder "/", not an empty
// one, and a trailing slash, as in "v1.0/", leaves an empty name.
TEST(PathPartsTest, SplitsAtTheLastSlash) {
  const struct {
    const char* path;
    const char* folder;
    const char* name;
  } cases[] = {
      {"/home/ann/report.sql", "/home/ann", "report.sql"},
      {"report.sql", ".", "report.sql"},
      {"/report.sql", "/", "report.sql"},
      {"v1.0/", "v1.0", ""},
      {"a/b/c", "a/b", "c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(folder_part(c.path), c.folder);
    EXPECT_EQ(file_name_part(c.path), c.name);
  }
}

}  // namespace
}  // namespace vemo
