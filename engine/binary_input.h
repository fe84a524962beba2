// Telling a binary file from text before it is formatted: a formatter that
// laid out an image or an archive as SQL would only damage it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

namespace vemo {

// How many leading bytes are looked at, as git looks at them.
inline constexpr std::size_t kBinaryProbeLength = 8000;

// The message of a file refused as binary.
inline constexpr std::string_view kBinaryFileText = "binary file";

// Whether a NUL byte is among the stream's first kBinaryProbeLength bytes. The
// stream is read from its start and rewound; a read error counts as text, so
// that the run that follows meets and reports it.
bool holds_binary(FILE* input);

}  // namespace vemo
