// Names and contents of the menu files. The setup script is text in the
// Windows character set, while desktop entries must be UTF-8, so names that
// are not valid UTF-8 already are converted.
#include "installer/groups/menu_entries.h"

#include <cstdint>

#include "platform/base/ascii_case.h"

namespace vemo::setup {
namespace {

// Turns group and item names into file names and file contents for a desktop menu. File names and
// the category are built on one stem, so a group's directory entry, merge file and items find each
// other by the group name alone, with no shared state. Visible texts go another way: they are
// converted to UTF-8, then escaped as a desktop value; an Exec argument is quoted before that
// second escape.
constexpr char kHex[] = "0123456789ABCDEF";

// Code points of the Windows character set from 0x80 to 0x9F; the five
// unassigned bytes keep their own value.
constexpr char32_t kWindows80To9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool is_alnum(unsigned char c) {
  return (c >= '0' && c <= '9') || is_ascii_letter(static_cast<char>(c));
}

// Decodes each sequence and checks its value as well as its form, since one bad sequence makes
// menu_text read the whole text as the Windows character set.
bool isValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length;
    char32_t code, minimum;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, code = lead & 0x07, minimum = 0x10000;
    } else {
      return false;
    }
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Refuses overlong forms, surrogates and values past the Unicode range: the bytes C0 AF have
    // the right shape but give 0x2F, below the minimum 0x80 for two bytes.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// Three bytes are enough here: the largest code menu_text passes is 0x2122 from the table above.
// 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

// An underscore is itself written as "_5F", so each "_" in the stem opens an escape and "a_2F"
// cannot meet the stem of "a/".
std::string menu_stem(std::string_view name) {
  std::string stem = "vemo-";
  for (const char byte : name) {
    const auto c = static_cast<unsigned char>(byte);
    if (is_alnum(c)) {
      stem += byte;
    } else {
      stem += '_';
      stem += kHex[c >> 4];
      stem += kHex[c & 0x0F];
    }
  }
  return stem;
}

std::string group_directory_file(std::string_view group) { return menu_stem(group) + ".directory"; }

std::string group_merge_file(std::string_view group) { return menu_stem(group) + ".menu"; }

std::string group_item_prefix(std::string_view group) { return menu_stem(group) + "-"; }

std::string group_item_file(std::string_view group, std::string_view title) {
  // The title's stem without its own "vemo-": the group part ends at the one "-".
  return group_item_prefix(group) + menu_stem(title).substr(5) + ".desktop";
}

std::string group_category(std::string_view group) { return "X-" + menu_stem(group); }

// The character set is chosen once for the whole text. Dropping line breaks matters to the callers
// too, as a line break in a value would start a new line of the entry.
std::string menu_text(std::string_view text) {
  const bool utf8 = isValidUtf8(text);
  std::string out;
  for (const char byte : text) {
    const auto c = static_cast<unsigned char>(byte);
    if ((c < 0x20 && c != '\t') || c == 0x7F) continue;
    if (utf8 || c < 0x80) {
      out += byte;
    } else {
      appendUtf8(out, c < 0xA0 ? kWindows80To9F[c - 0x80] : char32_t{c});
    }
  }
  return out;
}

std::string desktop_value(std::string_view text) {
  std::string out;
  for (const char c : menu_text(text)) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      // A blank that opens the value would be taken for space around the "=".
      case ' ': out += out.empty() ? "\\s" : " "; break;
      default: out += c; break;
    }
  }
  return out;
}

// Applies only the quoting and percent rules: a "$" becomes "\$" here, and desktop_value in
// item_entry_text later doubles that backslash.
std::string exec_argument(std::string_view argument) {
  constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
  const bool quote = argument.find_first_of(kReserved) != std::string_view::npos;
  std::string out = quote ? "\"" : "";
  for (const char c : argument) {
    if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
    out += c;
    // The percent sign is doubled whether or not the argument is quoted, because an Exec line
    // reads a single one as a field code.
    if (c == '%') out += '%';
  }
  if (quote) out += '"';
  return out;
}

std::string directory_entry_text(std::string_view group) {
  return "[Desktop Entry]\nType=Directory\nName=" + desktop_value(group) + "\n";
}

std::string merge_file_text(std::string_view group) {
  const std::string stem = menu_stem(group);
  return "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
         " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
         "<Menu>\n"
         "  <Name>Applications</Name>\n"
         "  <Menu>\n"
         "    <Name>" +
         stem +
         "</Name>\n"
         "    <Directory>" +
         group_directory_file(group) +
         "</Directory>\n"
         "    <Include>\n"
         "      <Category>" +
         group_category(group) +
         "</Category>\n"
         "    </Include>\n"
         "  </Menu>\n"
         "</Menu>\n";
}

std::string item_entry_text(std::string_view group, std::string_view title, std::string_view exec,
                            std::string_view icon) {
  // exec passes through desktop_value as a whole, so it must arrive with its arguments already
  // quoted but without the string-value escapes.
  std::string text = "[Desktop Entry]\nType=Application\nName=" + desktop_value(title) +
                     "\nExec=" + desktop_value(exec) + "\n";
  if (!icon.empty()) text += "Icon=" + desktop_value(icon) + "\n";
  text += "Categories=" + group_category(group) + ";\n";
  return text;
}

}  // namespace vemo::setup
