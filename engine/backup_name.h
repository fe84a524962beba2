// The "~" backup name under which formatting in place keeps a file's previous
// content.
#pragma once

#include <string>
#include <string_view>

namespace vemo {

// The backup name of a file path, made from its file-name part (after the last
// "/"): the last character of the part that begins at the name's last "."
// becomes "~" (REPORT.SQL gives REPORT.SQ~, NAME. gives NAME~); a name without
// "." gets ".~" appended (QUERY gives QUERY.~, v1.0/report1 gives
// v1.0/report1.~). A "." in a folder name never counts: folders such as
// .config or v1.0 are common, and two files of one folder must not share
// their backup name.
std::string backup_name(std::string_view path);

}  // namespace vemo
