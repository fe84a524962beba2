// The largest text the programs take into an editing buffer: the editor's
// windows and the language server's documents alike.
#pragma once

#include <cstddef>

namespace vemo {

// Largest text, in bytes with CR LF line ends, that an edit buffer holds. The
// old edit control stopped at 65534 bytes; QPlainTextEdit has no such limit,
// so this one only keeps the editor responsive and refuses absurd inputs. It
// leaves room for Beautify, which can double a text: a 15 MB script opens,
// formats and still takes typing.
inline constexpr std::size_t kEditBufferLimit = 32 * 1024 * 1024;

}  // namespace vemo
