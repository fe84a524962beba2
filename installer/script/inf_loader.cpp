// The loader's byte machine: turns the bytes of a setup script into the INF
// image, one NUL-terminated line per entry with comments, unquoted blanks and
// carriage returns removed, an empty line before each section header and
// NUL NUL 0x1A at the end.
#include <algorithm>
#include <new>

#include "installer/script/inf_format.h"
#include "installer/script/setup_script.h"

namespace vemo::setup {
namespace {

bool ends_comment(char c) { return c == '\n' || c == '\r' || c == '\0' || c == kEndOfFile; }

bool is_line_gap(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::vector<char> build_image(std::string_view file) {
  std::vector<char> image;
  // Room for every byte, one extra NUL per header and the three closing bytes.
  image.reserve(file.size() + static_cast<std::size_t>(std::count(file.begin(), file.end(), '[')) +
                3);
  // The byte that ends the file is never examined: a script normally ends in a
  // line end or an end-of-file byte, which is dropped that way, and a last line
  // without a line end loses its last character.
  const std::size_t end = file.empty() ? 0 : file.size() - 1;
  bool quoted = false;
  std::size_t i = 0;
  while (i < end) {
    const char c = file[i];
    switch (c) {
      case ';':
        // A comment, also between quotes; the byte that ends it is handled
        // as any other.
        while (i < end && !ends_comment(file[i])) ++i;
        break;
      case ' ':
      case '\t':
        if (quoted) image.push_back(c);
        ++i;
        break;
      case '\r': ++i; break;
      case '"':
        quoted = !quoted;
        image.push_back(c);
        ++i;
        break;
      case '\n':
        ++i;
        while (i < end && is_line_gap(file[i])) ++i;
        if (i == end) {
          image.push_back('\0');
          break;
        }
        // A comment line writes no NUL of its own: the line end after it does.
        if (file[i] != ';') image.push_back('\0');
        if (file[i] == '[') image.push_back('\0');
        quoted = false;
        break;
      default:
        image.push_back(c);
        ++i;
        break;
    }
  }
  image.push_back('\0');
  image.push_back('\0');
  image.push_back(kEndOfFile);
  return image;
}

}  // namespace

bool infLoadBytes(InfImage& image, std::string_view file) {
  if (file.size() > kMaxScriptBytes) return false;
  try {
    std::vector<char> bytes = build_image(file);
    // The first image built is the one every lookup uses for the whole run.
    if (!image.loaded()) image.m_bytes = std::move(bytes);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace vemo::setup
