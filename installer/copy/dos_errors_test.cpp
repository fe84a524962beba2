// The errno values the copy meets, as the DOS codes the error dialog shows.
#include "installer/copy/dos_errors.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace vemo::setup {
namespace {

TEST(DosErrorsTest, MapsErrnoToDosCodes) {
  const std::pair<int, int> cases[] = {
      {ENOENT, 2},
      {ENOTDIR, 3},
      {ENAMETOOLONG, 3},
      {ELOOP, 3},
      {EMFILE, 4},
      {ENFILE, 4},
      {EACCES, 5},
      {EPERM, 5},
      {EROFS, 5},
      {ENOMEM, 8},
      {ENODEV, 15},
      {ENXIO, 15},
      {ENOSPC, 29},
      {EIO, 29},
      {EFBIG, 29},
      {EDQUOT, 29},
      {EEXIST, EEXIST + 100},
      {EBUSY, EBUSY + 100},
  };
  for (const auto& [error, code] : cases) {
    SCOPED_TRACE(error);
    EXPECT_EQ(dos_error_from_errno(error), code);
  }
  EXPECT_EQ(dos_folder_error_from_errno(ENOENT), 3);
  EXPECT_EQ(dos_folder_error_from_errno(EACCES), 5);
}

}  // namespace
}  // namespace vemo::setup
