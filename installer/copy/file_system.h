// The folder services of the copy: whether a folder exists, making one, and
// the free space of the file system a path lies on.
#pragma once

#include <cstdint>
#include <string>

namespace vemo::setup {

// True when path (a script path, see native_path) names an existing folder.
bool wsDirExists(const std::string& path);

// Makes the folder path, its last level only, with mode 0777 less the umask:
// 0, or the DOS error code (3 when its parent is missing, 5 when access is
// denied, ...).
int wsMakeDir(const std::string& path);

// The bytes free to the user on the file system of path, read from the
// nearest existing folder of path (the path itself need not exist yet).
// -1 when path is not absolute after native_path, or when nothing of it can be
// read.
std::int64_t wsFreeSpace(const std::string& path);

}  // namespace vemo::setup
