// Input bytes made safe to show in a notice: a notice goes to a terminal or an
// editor's message list, where raw control bytes would act on the terminal and
// a long token would flood the line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vemo {

// The most bytes of a token that a notice shows.
inline constexpr std::size_t kNoticeTokenLimit = 64;

// text with each control byte (below 0x20, and 0x7F) and each byte that is no
// part of a well-formed UTF-8 character written as \xNN, and a backslash as
// "\\"; printable ASCII and whole UTF-8 characters stay. Cut after limit
// bytes of text, with "..." in place of the rest.
std::string printable_text(std::string_view text, std::size_t limit = kNoticeTokenLimit);

}  // namespace vemo
