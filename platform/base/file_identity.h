// Telling whether two statuses are those of one file.
#pragma once

#include <sys/stat.h>

namespace vemo {

// Whether a and b are the status of one file, under whatever names: the same
// device and inode.
inline bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace vemo
