// What the loader and the lookups agree on about the INF image: the byte that
// ends it and the largest script it is built from.
#pragma once

#include <cstddef>

namespace vemo::setup {

// The end-of-file byte (Ctrl-Z) after the image's two closing NULs.
inline constexpr char kEndOfFile = 0x1A;

// The script's length is a 16-bit count: a longer script is refused rather
// than cut, since a cut script would run half an installation.
inline constexpr std::size_t kMaxScriptBytes = 65535;

}  // namespace vemo::setup
