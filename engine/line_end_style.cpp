// The line-end choice of a formatted file: the first line feed of the input
// decides unless the caller forces a style.
#include "engine/line_end_style.h"

#include <cerrno>
#include <cstring>

namespace vemo {

std::optional<bool> first_line_break_is_crlf(FILE* input) {
  char block[8192];
  bool crlf = false;
  char previous = '\0';
  errno = 0;
  for (std::size_t count; (count = fread(block, 1, sizeof block, input)) > 0;) {
    if (const void* found = memchr(block, '\n', count)) {
      const std::size_t at = static_cast<const char*>(found) - block;
      crlf = (at > 0 ? block[at - 1] : previous) == '\r';
      break;
    }
    previous = block[count - 1];
  }
  if (ferror(input)) {
    // fread keeps the errno of the read that failed.
    const int error = errno != 0 ? errno : EIO;
    clearerr(input);
    errno = error;
    return std::nullopt;
  }
  if (fseek(input, 0, SEEK_SET) != 0) return std::nullopt;
  return crlf;
}

std::optional<bool> output_uses_crlf(LineEndStyle style, FILE* input) {
  switch (style) {
    case LineEndStyle::kLf: return false;
    case LineEndStyle::kCrLf: return true;
    case LineEndStyle::kFirstLine: break;
  }
  return first_line_break_is_crlf(input);
}

}  // namespace vemo
