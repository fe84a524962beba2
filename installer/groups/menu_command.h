// Reading one command text of the conversation, "[name(argument,...)]", into
// its name and arguments.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vemo::setup {

struct MenuCommand {
  std::string name;               // as written, letters only
  std::vector<std::string> args;  // double quotes removed; none for "name()"
};

// The command in text, which must be exactly one bracketed command: "[",
// a name of letters, "(", arguments split at commas outside double quotes,
// ")" and "]". nullopt for anything else: an unbalanced quote, or a square
// bracket outside quotes in the arguments.
std::optional<MenuCommand> parse_menu_command(std::string_view text);

}  // namespace vemo::setup
