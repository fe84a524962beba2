// The options record that a command line's layout settings apply over.
#pragma once

#include <optional>
#include <string>

#include "engine/format_engine.h"

namespace vemo::cli {

// Without a profile: the record defaults. With one: the options saved in it,
// read as the editor reads them at start-up, so that the command line formats
// as the editor is set up. An empty profile names the user's VEMO.INI, which
// may lack the options (the defaults then hold); a profile named explicitly
// must hold them. Returns nothing, with error set, when it cannot be read.
std::optional<FormatOptions> starting_options(const std::optional<std::string>& profile,
                                              std::string& error);

}  // namespace vemo::cli
