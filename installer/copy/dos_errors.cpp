// The table from errno values to DOS error numbers.
#include "installer/copy/dos_errors.h"

#include <cerrno>

namespace vemo::setup {

int dos_error_from_errno(int error) {
  switch (error) {
    case ENOENT: return DosError::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:  // no folder can hold the path
    case ELOOP:         // the folders of the path lead nowhere
      return DosError::kPathNotFound;
    case EMFILE:
    case ENFILE: return DosError::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS: return DosError::kAccessDenied;
    case ENOMEM: return DosError::kInsufficientMemory;
    case ENODEV:
    case ENXIO: return DosError::kInvalidDrive;
    case ENOSPC:
    case EIO:
    case EFBIG:
    case EDQUOT: return DosError::kWriteFault;
    default: return error + 100;
  }
}

int dos_folder_error_from_errno(int error) {
  return error == ENOENT ? DosError::kPathNotFound : dos_error_from_errno(error);
}

}  // namespace vemo::setup
