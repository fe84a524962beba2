// The JSON text of an outgoing message. Replies to formatting carry whole
// documents, and the library's writer takes every byte of a string through
// its UTF-8 decoder; this writer copies runs of plain bytes at once.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace vemo::lsp {

// Exactly nlohmann's dump() without indentation, invalid UTF-8 replaced by
// U+FFFD: the same text, made faster for long strings.
std::string message_text(const nlohmann::json& message);

}  // namespace vemo::lsp
