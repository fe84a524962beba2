// The limit of the setup program's directory edits.
#pragma once

namespace vemo::setup {

// The most characters a directory edit takes: a Linux path, not a DOS one.
inline constexpr int kPathEditLimit = 4095;

}  // namespace vemo::setup
