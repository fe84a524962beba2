// The DOS error numbers the copy error dialog is keyed by, for the errors the
// C library reports.
#pragma once

namespace vemo::setup {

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
