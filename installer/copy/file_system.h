// The folder services of the copy: whether a folder exists, making one with its
// missing parents, and the free space of the file system a path lies on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vemo::setup {

// True when path (a script path, see native_path) names an existing folder.
bool wsDirExists(const std::string& path);

// The folder a failed wsMakeDir could not make, and why (an errno value).
struct FolderFault {
  std::string folder;
  int error = 0;
};

// Makes the folder path with every missing parent, as "mkdir -p" does, each
// with mode 0777 less the umask: 0, or the DOS error code of the first folder
// that could not be made (3 when a file stands where a folder should be, 5
// when access is denied, ...), which fault then names with the reason. The
// folders it made, also on a failure, are added to made, parents first.
int wsMakeDir(const std::string& path, FolderFault* fault = nullptr,
              std::vector<std::string>* made = nullptr);

// Removes the folders of made (as wsMakeDir gives them) that are empty, last
// first, so that a parent emptied by the removal of its child goes too; the
// others stay.
void remove_empty_folders(const std::vector<std::string>& made);

// The free space of a file system, counted in its own blocks.
struct FreeBlocks {
  std::uint64_t block_size = 0;  // bytes of one block
  std::uint64_t available = 0;   // blocks free to the user
};

// The free blocks of the file system of path, read from the nearest existing
// folder of path (the path itself need not exist yet); nothing when path is
// not absolute after native_path, or when nothing of it can be read.
std::optional<FreeBlocks> wsFreeBlocks(const std::string& path);

// The bytes free to the user on the file system of path (wsFreeBlocks as
// bytes, capped to the signed 64-bit range); -1 when wsFreeBlocks gives
// nothing.
std::int64_t wsFreeSpace(const std::string& path);

}  // namespace vemo::setup
