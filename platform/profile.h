// Private profile files (VEMO.INI, WIN.INI, progman.ini) with the matching rules
// the programs' settings have always used, and the one folder that holds them.
#pragma once

#include <string>
#include <string_view>

namespace vemo {

// The profile folder: $VEMO_PROFILE_DIR when set and not empty, else
// ${XDG_CONFIG_HOME:-$HOME/.config}/vemo. The folder need not exist yet.
std::string profile_dir();

// profile_dir() + "/" + file_name, for example profile_path("VEMO.INI").
std::string profile_path(std::string_view file_name);

// Section and key names are matched without regard to ASCII letter case and
// with blanks around them removed, by every function below alike; keys may
// hold blanks and "/".

// The value of key in section of the profile file at path, with blanks around
// it removed and one pair of enclosing double quotes stripped. Returns
// default_value when the file, the section or the key is missing.
std::string get_profile_string(std::string_view section, std::string_view key,
                               std::string_view default_value, const std::string& path);

// The value of key read as a signed decimal integer: default_value when the key
// is missing or its value is empty; otherwise the optional sign and leading
// digits of the value (0 when there are none), saturated to the range of int.
int get_profile_int(std::string_view section, std::string_view key, int default_value,
                    const std::string& path);

// True when the profile file at path has a section of that name.
bool profile_has_section(std::string_view section, const std::string& path);

// True when that section of the profile file at path holds key, even with an
// empty value.
bool profile_has_key(std::string_view section, std::string_view key, const std::string& path);

// Sets key to value in section: the first line holding the key in the section
// is rewritten in place, else a line is appended after the section's last
// entry; a missing section is appended at the end of the file, and a missing
// file and folder are created. Every other line, comments included, keeps its
// bytes, and the file keeps its line-end style (LF for a new file). A value
// that reading would change (blanks at either end, enclosing double quotes) is
// stored in double quotes, so get_profile_string gives it back as it was. The
// file is replaced as a whole and flushed to disk, file and folder, before
// true is returned; a failed write leaves the old one. Writers of one profile
// take turns: each read-modify-write holds an advisory lock (flock) on the
// hidden file ".NAME.lock" beside it, so two programs writing different keys
// at once lose neither; readers take no lock. Returns false, writing
// nothing, when the file cannot be written or when the reader could never find
// the entry: a section holding "]", a key that is empty, holds "=" or begins
// with ";" (a comment) or "[" (a section header), or a line break in any of
// the three.
bool write_profile_string(std::string_view section, std::string_view key, std::string_view value,
                          const std::string& path);

// Removes every line of key from section, under the same lock as a write;
// true when the file was written or had nothing to remove.
bool remove_profile_key(std::string_view section, std::string_view key, const std::string& path);

}  // namespace vemo
