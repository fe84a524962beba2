// The DOS error numbers the copy error dialog is keyed by, for the errors the
// C library reports.
#pragma once

namespace vemo::setup {

// The DOS error numbers the copy reports and the copy error dialog has texts
// for. A result code is an int that may also hold another DOS number, a code
// above 32 or one of the copy's own stop codes, so these stay plain values
// that compare with it.
enum DosError : int {
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kInsufficientMemory = 8,
  kInvalidDrive = 15,
  kWriteFault = 29,
  kNetworkError = 32,  // also shown for every code above it
};

// The code that a stand-in for a DOS file service reports for the errno of a
// failed call: 2 file not found, 3 path not found, 4 too many open files,
// 5 access denied, 8 insufficient memory, 15 invalid drive, 29 write fault.
// Any other errno gives errno + 100, which lies above 32 (shown as the network
// error) and still tells which error it was.
int dos_error_from_errno(int error);

// dos_error_from_errno for a call that makes or searches an entry of a folder
// (a new folder, a new file, a folder search): there ENOENT means that a folder
// of the path is missing, which DOS reports as 3, path not found.
int dos_folder_error_from_errno(int error);

}  // namespace vemo::setup
