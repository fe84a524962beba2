// The command reader of the menu server.
#include "installer/groups/menu_command.h"

#include "platform/base/ascii_case.h"

namespace vemo::setup {

// Checks the frame of a command first, then its name, then walks the arguments once with a flag
// for being inside double quotes. Any failed check ends in nullopt, so a caller gets a whole
// command or none.
std::optional<MenuCommand> parse_menu_command(std::string_view text) {
  if (text.size() < 4 || text.front() != '[' || !text.ends_with(")]")) return std::nullopt;
  const std::size_t open = text.find('(');
  MenuCommand command;
  command.name = std::string(text.substr(1, open - 1));
  if (command.name.empty()) return std::nullopt;
  // Also catches a missing "(": open is then npos and the name runs on into ")]", which are no
  // letters.
  for (const char c : command.name) {
    if (!is_ascii_letter(c)) return std::nullopt;
  }
  const std::string_view inside = text.substr(open + 1, text.size() - open - 3);
  if (inside.empty()) return command;
  bool quoted = false;
  std::string arg;
  for (const char c : inside) {
    if (c == '"') {
      quoted = !quoted;
    } else if ((c == '[' || c == ']') && !quoted) {
      return std::nullopt;  // a second command, or half of one
    } else if (c == ',' && !quoted) {
      command.args.push_back(std::move(arg));
      arg.clear();
    } else {
      arg += c;
    }
  }
  if (quoted) return std::nullopt;
  command.args.push_back(std::move(arg));
  return command;
}

}  // namespace vemo::setup
