// The files that make a menu group on the desktop: their names, derived from
// the group and item names so that they always stay inside the menu folders,
// and their contents, with every text escaped for the file it goes into.
#pragma once

#include <string>
#include <string_view>

namespace vemo::setup {

// "vemo-" and name with [A-Za-z0-9] kept and every other byte written "_XX"
// (upper-case hex). The result never holds "/", "." or "-" after the prefix,
// and different names give different results.
std::string menu_stem(std::string_view name);

// The desktop-entry file of the group's directory ("vemo-G.directory"), its
// merge file ("vemo-G.menu"), the first part of every item file name of the
// group ("vemo-G-") and the file name of one item ("vemo-G-T.desktop").
std::string group_directory_file(std::string_view group);
std::string group_merge_file(std::string_view group);
std::string group_item_prefix(std::string_view group);
std::string group_item_file(std::string_view group, std::string_view title);

// The menu category that ties the group's items to its merge file.
std::string group_category(std::string_view group);

// text as UTF-8: kept when it is valid UTF-8, else read as the Windows
// character set. ASCII control characters other than tab are dropped.
std::string menu_text(std::string_view text);

// menu_text of text escaped as a desktop-entry string value.
std::string desktop_value(std::string_view text);

// One argument of an Exec line before the string-value escapes: in double
// quotes with \ before " ` $ and \ when it holds a reserved character, and
// every "%" doubled.
std::string exec_argument(std::string_view argument);

// The contents of the group's directory entry, of its merge file (a submenu
// of the applications menu holding the items of the group's category; it
// names only the derived names above, which need no XML escapes) and of one
// item's desktop entry. exec is a complete Exec command
// line before the string-value escapes; icon is left out when empty.
std::string directory_entry_text(std::string_view group);
std::string merge_file_text(std::string_view group);
std::string item_entry_text(std::string_view group, std::string_view title, std::string_view exec,
                            std::string_view icon);

}  // namespace vemo::setup
