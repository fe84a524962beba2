// Section, key and field lookups on the INF image, and the number parser the
// script's decimal values are read with. Every lookup walks the image in place.
#include "installer/script/inf_format.h"
#include "installer/script/setup_script.h"

namespace vemo::setup {
namespace {

// Names compare equal when their bytes are equal with bit 0x20 set in both:
// letters are case-blind, and so are a few punctuation pairs such as [ and {.
bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if ((static_cast<unsigned char>(a[i]) | 0x20) != (static_cast<unsigned char>(b[i]) | 0x20)) {
      return false;
    }
  }
  return true;
}

bool is_gap(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool is_gap_or_quote(char c) { return is_gap(c) || c == '"'; }
bool is_separator(char c) { return c == ',' || c == '='; }

// How many bytes an output of capacity bytes holds beside its NUL.
std::size_t room(std::size_t capacity) { return capacity == 0 ? 0 : capacity - 1; }

std::string_view cut(std::string_view text, std::size_t capacity) {
  return text.substr(0, room(capacity));
}

void trim_back(std::string& text, bool (*drop)(char)) {
  while (!text.empty() && drop(text.back())) text.pop_back();
}

bool has_unquoted_separator(std::string_view text) {
  bool quoted = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && is_separator(c)) {
      return true;
    }
  }
  return false;
}

// The value of the key line, or false when the line holds another key.
bool key_value(std::string_view line, std::string_view key, std::string& value,
               std::size_t capacity) {
  // Only the line's own bytes take part, so a key never matches across its NUL.
  if (line.size() < key.size() || !same_name(line.substr(0, key.size()), key)) return false;
  std::size_t i = key.size();
  while (i < line.size() && is_gap(line[i])) ++i;
  // "1" is the start of "10", and the equals sign tells them apart.
  if (i == line.size() || line[i] != '=') return false;
  std::string_view rest = line.substr(i + 1);
  // A list of fields is handed back as it stands for infGetField.
  if (has_unquoted_separator(rest)) {
    value = cut(rest, capacity);
    return true;
  }
  while (!rest.empty() && is_gap_or_quote(rest.front())) rest.remove_prefix(1);
  value = cut(rest, capacity);
  trim_back(value, is_gap_or_quote);
  return true;
}

}  // namespace

InfLine infFindSection(const InfImage& image, std::string_view section) {
  if (!image.loaded()) return nullptr;
  const char* p = image.bytes().data();
  while (*p != kEndOfFile) {
    const std::string_view line(p);
    const bool match = line.size() >= section.size() + 2 && line[0] == '[' &&
                       same_name(line.substr(1, section.size()), section) &&
                       line[section.size() + 1] == ']';
    while (*p != '\0' && *p != kEndOfFile) ++p;
    while (*p == '\0') ++p;
    // A header followed by another header or the end has no lines, and counts
    // as missing; a later section of the same name is never reached.
    if (match) return *p == '[' || *p == kEndOfFile ? nullptr : p;
  }
  return nullptr;
}

InfLine infNextLine(InfLine line) {
  if (line == nullptr) return nullptr;
  // The line ends at its first NUL not followed by a blank; since unquoted
  // blanks never reach the image, that is its own NUL in practice.
  while (line[0] != '\0' || line[1] == ' ') ++line;
  ++line;
  return *line == '\0' ? nullptr : line;
}

int infLineCount(InfLine line) {
  int count = 0;
  for (; line != nullptr; line = infNextLine(line)) ++count;
  return count;
}

// Results are built apart and stored last, so a key or text that views the
// output itself is read whole before the output changes.
bool infGetKey(InfLine line, std::string_view key, std::string& out, std::size_t capacity) {
  std::string value;
  for (; line != nullptr; line = infNextLine(line)) {
    if (key_value(line, key, value, capacity)) {
      out = std::move(value);
      return true;
    }
  }
  out.clear();
  return false;
}

bool infGetSectionKey(const InfImage& image, std::string_view section, std::string_view key,
                      std::string& out, std::size_t capacity) {
  return infGetKey(infFindSection(image, section), key, out, capacity);
}

bool infGetField(std::string_view text, int n, std::string& out, std::size_t capacity) {
  if (n < 1) {
    out.clear();
    return false;
  }
  // The first comma or equals sign, quoted or not, decides whether the text
  // begins with a key: only an unquoted equals sign makes one.
  std::size_t i = 0;
  bool quoted = false;
  for (std::size_t j = 0; j < text.size(); ++j) {
    if (text[j] == '"') {
      quoted = !quoted;
    } else if (is_separator(text[j])) {
      if (text[j] == '=' && !quoted) i = j + 1;
      break;
    }
  }
  quoted = false;
  for (int field = 1; field < n; ++field) {
    for (;;) {
      if (i == text.size()) {
        out.clear();
        return false;
      }
      const char c = text[i++];
      if (c == '"') {
        quoted = !quoted;
      } else if (!quoted && is_separator(c)) {
        break;
      }
    }
  }
  while (i < text.size() && is_gap(text[i])) ++i;
  std::string value;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && is_separator(c)) {
      break;
    } else if (value.size() < room(capacity)) {
      value.push_back(c);
    }
  }
  trim_back(value, is_gap_or_quote);
  out = std::move(value);
  return true;
}

bool infLookup(const InfImage& image, std::string_view dotted, std::string& out,
               std::size_t capacity) {
  const std::size_t stop = dotted.rfind('.');
  if (stop == std::string_view::npos) {
    out.clear();
    return false;
  }
  return infGetSectionKey(image, dotted.substr(0, stop), dotted.substr(stop + 1), out, capacity);
}

std::int32_t infParseNumber(std::string_view text) {
  std::uint32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace vemo::setup
