// In-place token-text helpers and the reserved-word table that decides whether an
// identifier followed by another one and a comma is an aliased list item.
#include "engine/token_text.h"

#include <array>
#include <cstring>
#include <string_view>

#include "engine/byte_scan.h"
#include "platform/base/ascii_case.h"

namespace vemo {

namespace {

// The words that never start an aliased item, in the order they are compared.
constexpr std::array<std::string_view, 29> kReservedWords = {
    "AS", "OF",     "SELECT", "UPDATE", "FETCH", "WHERE",    "SET",    "HAVING", "TABLE", "VALUES",
    "ON", "INTO",   "INSERT", "AND",    "OR",    "DISTINCT", "UNIQUE", "ALL",    "ANY",   "EXISTS",
    "TO", "CREATE", "INDEX",  "VIEW",   "FROM",  "DELETE",   "UNION",  "ORDER",  "GROUP"};

}  // namespace

void apply_keyword_case(int16_t keyword_case, char* text, int length) {
  if (text == nullptr || keyword_case == 1) return;
  if (keyword_case == 0) {
    for (int i = 0; i < length; ++i) text[i] = ascii_upper(text[i]);
  } else {
    for (int i = 0; i < length; ++i) text[i] = ascii_lower(text[i]);
  }
}

int strip_blanks(char* text, int length) {
  // Most names hold no white space: find the first (white space is at most a
  // blank) and leave the text untouched when there is none.
  int kept = 0;
  while (true) {
    kept += count_bytes_not_below(text + kept, length - kept, ' ' + 1);
    if (kept == length || is_white_space(static_cast<unsigned char>(text[kept]))) break;
    ++kept;
  }
  for (int i = kept; i < length; ++i) {
    if (!is_white_space(static_cast<unsigned char>(text[i]))) text[kept++] = text[i];
  }
  return kept;
}

int squeeze_blanks(char* text, int length) {
  int kept = 0;
  bool in_run = true;  // white space at the start is dropped, not squeezed
  for (int i = 0; i < length; ++i) {
    if (is_white_space(static_cast<unsigned char>(text[i]))) {
      if (!in_run) text[kept++] = ' ';
      in_run = true;
    } else {
      text[kept++] = text[i];
      in_run = false;
    }
  }
  return kept;
}

int operator_length(const char* text, int length) {
  int cut = length;
  for (int i = 1; i + 1 < length; ++i) {
    if ((text[i] == '-' && text[i + 1] == '-') || (text[i] == '/' && text[i + 1] == '*')) {
      cut = i;
      break;
    }
  }
  for (int i = 0; i < cut; ++i) {
    if (std::strchr("~!@#%^&|`?", text[i]) != nullptr) return cut;
  }
  while (cut > 1 && (text[cut - 1] == '+' || text[cut - 1] == '-')) --cut;
  return cut;
}

int16_t is_reserved_word(const char* word, int length) {
  return equals_any_ignoring_case({word, static_cast<std::size_t>(length)}, kReservedWords) ? 1 : 0;
}

}  // namespace vemo
