// The files below a folder that vemo-format formats in place, checks or diffs
// when a FILE names a folder: those whose names match the include patterns
// (.sql, .pc, .pgc and .sqc files by default) and no exclude pattern, less
// what git ignores in a git work tree, in a stable sorted order.
#pragma once

#include <string>
#include <vector>

namespace vemo::cli {

// The file-name patterns (fnmatch) of a walk. A pattern is matched against a
// file's name and against its path below the walked folder; an excluded
// folder is not entered.
struct WalkPatterns {
  std::vector<std::string> include;  // empty: the default extensions
  std::vector<std::string> exclude;
};

// The default include patterns.
const std::vector<std::string>& default_include_patterns();

struct WalkResult {
  std::vector<std::string> files;  // folder/..., sorted by their path below the folder
  std::string error;               // why the folder could not be read; empty when it could
};

// The files to format below folder. Files that git ignores (git check-ignore)
// are left out when folder lies in a git work tree; elsewhere, or without git,
// nothing is left out for git's sake.
WalkResult walk_folder(const std::string& folder, const WalkPatterns& patterns);

// The FILEs of a command with each folder among them replaced by the files
// walk_folder finds below it.
struct ExpandedFiles {
  std::vector<std::string> files;
  std::string usage_error;            // a folder named while walks is false
  std::vector<std::string> failures;  // "FOLDER: reason" for each folder that could not be read
};
// walks: the mode walks folders (--in-place, --check, --diff); in any other a
// folder is a usage error.
ExpandedFiles expand_folders(const std::vector<std::string>& files, const WalkPatterns& patterns,
                             bool walks);

}  // namespace vemo::cli
