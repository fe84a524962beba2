// Path texts of the setup script: its "\" and "/" separated paths with disk
// designators, the helpers that take them apart and join them, and their
// translation into the paths the file system is given.
#pragma once

#include <string>
#include <string_view>

namespace vemo::setup {

// The text after the last "/", "\" or ":" of path; the whole path when it has
// none of them.
std::string wsFileNamePart(std::string_view path);

// Cuts path before its file-name part. The separator before the file-name part
// goes too, except when it is the first character or follows a ":", so that
// "/", "\" and "A:\" keep theirs.
void wsDirPart(std::string& path);

// Appends name to directory: a leading drive letter and colon, then leading
// "./" and ".\" pairs are dropped from name; when nothing or only "." is left
// the directory stays as it is. A "/" goes between the two unless the directory
// is empty or ends with "/", "\" or ":".
void wsJoinPath(std::string& directory, std::string_view name);

// path with a leading "~/" replaced by the home folder and a "/"; any other
// path unchanged. The home folder is $HOME, or the user's entry in the
// password database when HOME is unset or empty.
std::string expand_home(std::string_view path);

// The path the file system is given for a script path: every "\" becomes "/",
// then expand_home (so "~\" stands for the home folder too).
std::string native_path(std::string_view path);

// native_path in the form a user would type it, for showing: "." and ".."
// levels and doubled or trailing "/" taken out ("/m/disk1/../disk2/" is
// "/m/disk2").
std::string display_path(std::string_view path);

}  // namespace vemo::setup
