// Line-end choice of vemo-format: --eol=keep looks at the input's first line.
#include "cli/line_ends.h"

#include <cstring>

namespace vemo::cli {

// Decides whether an input's output gets CR LF: a forced style answers without touching the
// stream, while keep scans up to the first line feed and rewinds.
bool first_line_break_is_crlf(FILE* input) {
  char block[8192];
  bool crlf = false;
  char previous = '\0';
  for (std::size_t count; (count = fread(block, 1, sizeof block, input)) > 0;) {
    if (const void* found = memchr(block, '\n', count)) {
      const std::size_t at = static_cast<const char*>(found) - block;
      crlf = (at > 0 ? block[at - 1] : previous) == '\r';
      break;
    }
    // Lets a CR at byte 8191 pair with an LF that opens the next block.
    previous = block[count - 1];
  }
  rewind(input);
  return crlf;
}

bool output_uses_crlf(LineEnds line_ends, FILE* input) {
  switch (line_ends) {
    case LineEnds::kLf:
      return false;
    case LineEnds::kCrLf:
      return true;
    case LineEnds::kKeep:
      break;
  }
  return first_line_break_is_crlf(input);
}

}  // namespace vemo::cli
