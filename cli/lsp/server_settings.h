// The client's settings for formatting: an object whose keys are vemo-format's
// long option names without their dashes ("keyword-case": "lower",
// "wrap": 72, "multi-item": false), read with the command line's own table.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/format_engine.h"

namespace vemo::lsp {

// Applies the settings over base, in the object's order. A key that is no
// layout option, or a value the command line would refuse, is skipped and
// named in problems (one line each).
FormatOptions options_from_settings(const nlohmann::json& settings, FormatOptions base,
                                    std::string& problems);

// Settings sent under a "vemo" section ({"vemo": {...}}) or flat.
const nlohmann::json& vemo_section(const nlohmann::json& settings);

}  // namespace vemo::lsp
