// Letter case folding of ASCII letters only, as every name comparison of the
// programs makes it: bytes outside A-Z and a-z never change, so text in any
// encoding keeps its other bytes.
#pragma once

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

namespace vemo {

constexpr bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

constexpr char ascii_upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool same_folded(char a, char b) { return ascii_lower(a) == ascii_lower(b); }

// text with its ASCII letters in lower case.
inline std::string to_ascii_lower(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = ascii_lower(c);
  return lowered;
}

// True when a and b have the same length and equal bytes once ASCII letters
// are folded.
constexpr bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), same_folded);
}

// True when word equals one of words once ASCII letters are folded.
constexpr bool equals_any_ignoring_case(std::string_view word, const auto& words) {
  return std::any_of(std::begin(words), std::end(words),
                     [word](std::string_view w) { return equal_ignoring_case(word, w); });
}

// True when part occurs in text, ASCII letters folded; an empty part always does.
constexpr bool contains_ignoring_case(std::string_view text, std::string_view part) {
  return std::search(text.begin(), text.end(), part.begin(), part.end(), same_folded) !=
             text.end() ||
         part.empty();
}

}  // namespace vemo
