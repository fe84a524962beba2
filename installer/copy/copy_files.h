// Copying the files that one source path names (a file or a wildcard pattern)
// into a destination folder, keeping their dates.
#pragma once

#include <string>
#include <string_view>

namespace vemo::setup {

// The file a failed copy stopped at.
struct CopyFault {
  std::string path;             // the source or destination file; empty when no file was reached
  bool at_destination = false;  // the destination file failed, not the source
};

// Copies every regular, not hidden file that source names into dest_dir,
// in the order of their names. The folder part of source is searched for the
// names that its file-name part matches ("*.*" matches every name). A source
// named "x.sys" (any case) is first looked for as "x.sy$" and copied under its
// proper name. Each copy gets the source's access and modification times and
// its execute bits (read and write as for a new file); the copy of a file onto
// itself is skipped. Returns 0, 2 when nothing matches, 3 when the folder is
// missing, 8 when the copy buffer cannot be had, 29 when a write falls short,
// or the DOS code of a failed open, create, read or write; it stops at the
// first failing file and, when fault is given, says which file that was. A
// file whose copy failed keeps what was written.
int wsCopyFiles(std::string_view source, std::string_view dest_dir, CopyFault* fault = nullptr);

}  // namespace vemo::setup
