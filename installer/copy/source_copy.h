// Copying the files that one source path names (a file or a wildcard pattern)
// into a destination folder, keeping their dates.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vemo::setup {

// The file a failed copy stopped at, and what it left out.
struct CopyFault {
  std::string path;             // the source or destination file; empty when no file was reached
  bool at_destination = false;  // the destination file failed, not the source
  // The destination files of the matches not copied: the failing one and
  // every later one. Empty when no file matched or the search failed.
  std::vector<std::string> not_copied;
};

// The stop code of a cancel seen while an entry of the copy list was about to
// be copied or was being copied: the code a copy that between_blocks stopped
// returns, and with which the copy-list line then ends.
inline constexpr int kCancelledDuringEntry = 18;

// Called between two blocks of a file's copy; false stops the copy.
using BetweenBlocks = std::function<bool()>;

// Copies every regular, not hidden file that source names into dest_dir,
// in the order of their names. The folder part of source is searched for the
// names that its file-name part matches ("*.*" matches every name). A source
// named "x.sys" (any case) is first looked for as "x.sy$" and copied under its
// proper name. Each file is copied into a temporary file beside its
// destination, flushed and then renamed onto the destination, so a failed or
// stopped copy leaves the old file there (or none) and removes the temporary,
// and a symbolic link at the destination is replaced, never written through.
// Each copy gets the source's access and modification times and its execute
// bits (read and write as for a new file); the copy of a file onto itself is
// skipped. between_blocks, when given, runs before each read that follows a
// whole block. Returns 0, 2 when nothing matches, 3 when the folder is missing,
// 8 when the copy buffer cannot be had, 29 when a write falls short,
// kCancelledDuringEntry when between_blocks said stop, or the DOS code of a failed
// open, create, read, write or rename; it stops at the first failing file
// and, when fault is given, says which file that was and which were left out.
int wsCopyFiles(std::string_view source, std::string_view dest_dir, CopyFault* fault = nullptr,
                const BetweenBlocks& between_blocks = {});

}  // namespace vemo::setup
