// The size limit of a setup script, shared by the file reader and the loader.
#pragma once

#include <cstddef>

namespace vemo::setup {

// The script's length is a 16-bit count: a longer script is refused rather
// than cut, since a cut script would run half an installation.
inline constexpr std::size_t kMaxScriptBytes = 65535;

}  // namespace vemo::setup
