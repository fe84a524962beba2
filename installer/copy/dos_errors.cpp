// The table from errno values to DOS error numbers.
#include "installer/copy/dos_errors.h"

#include <cerrno>

namespace vemo::setup {

int dos_error_from_errno(int error) {
  switch (error) {
    case ENOENT:
      return 2;
    case ENOTDIR:
    case ENAMETOOLONG:  // no folder can hold the path
    case ELOOP:         // the folders of the path lead nowhere
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EROFS:
      return 5;
    case ENOMEM:
      return 8;
    case ENODEV:
    case ENXIO:
      return 15;
    case ENOSPC:
    case EIO:
    case EFBIG:
    case EDQUOT:
      return 29;
    default:
      return error + 100;
  }
}

int dos_folder_error_from_errno(int error) {
  return error == ENOENT ? 3 : dos_error_from_errno(error);
}

}  // namespace vemo::setup
