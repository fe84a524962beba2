// Formatting of the command texts into their fixed-size buffers.
#include "installer/groups/dde_commands.h"

#include <cstdio>

namespace vemo::setup {

std::string format_group_command(const char* format, std::string_view group) {
  char buffer[kCommandCapacity];
  // A string_view need not end in a NUL, which %s relies on, hence the copy.
  const std::string name(group);
  // At most 127 bytes and a NUL are written, so a cut text is still terminated. The format must
  // take exactly one string.
  std::snprintf(buffer, sizeof buffer, format, name.c_str());
  return buffer;
}

std::string format_add_item_command(std::string_view program, std::string_view title,
                                    std::string_view icon, int icon_index) {
  char buffer[kItemCommandCapacity];
  const std::string program_text(program), title_text(title), icon_text(icon);
  std::snprintf(buffer, sizeof buffer, "[AddItem(%s,%s,%s,%d)]", program_text.c_str(),
                title_text.c_str(), icon_text.c_str(), icon_index);
  return buffer;
}

}  // namespace vemo::setup
