// The command texts the installer sends to the menu server, formatted into
// buffers of the sizes they have always had: longer texts are cut, which
// leaves them without their closing bracket, so a server refuses them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vemo::setup {

inline constexpr std::size_t kCommandCapacity = 128;      // counting the NUL
inline constexpr std::size_t kItemCommandCapacity = 200;  // counting the NUL

// Formats taking one group name.
inline constexpr const char* kDeleteGroupFormat = "[deletegroup(%s)]";
inline constexpr const char* kCreateGroupFormat = "[creategroup(%s)]";
inline constexpr const char* kShowGroupFormat = "[showgroup(%s,2)]";

inline constexpr std::string_view kExitProgmanCommand = "[exitprogman(1)]";

// format (one of the group formats above) with group, cut to
// kCommandCapacity - 1 bytes.
std::string format_group_command(const char* format, std::string_view group);

// "[AddItem(%s,%s,%s,%d)]" with the four arguments, cut to
// kItemCommandCapacity - 1 bytes.
std::string format_add_item_command(std::string_view program, std::string_view title,
                                    std::string_view icon, int icon_index);

}  // namespace vemo::setup
