// The recent-file list kept in VEMO.INI, section "Recent File List", as keys
// File1 to File4, most recent first.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vemo {

inline constexpr std::string_view kRecentFileSection = "Recent File List";
inline constexpr std::size_t kRecentFileCount = 4;

// The non-empty entries File1 .. File4 of ini_path, in that order.
std::vector<std::string> load_recent_file_list(const std::string& ini_path);

// Writes the first kRecentFileCount paths as File1, File2, ... and removes the
// keys of the places left empty. Returns false when the file cannot be written.
bool save_recent_file_list(const std::vector<std::string>& paths, const std::string& ini_path);

// Puts path at the front of list, dropping an equal entry and anything beyond
// kRecentFileCount.
void add_to_recent_file_list(std::vector<std::string>& list, const std::string& path);

}  // namespace vemo
