// Helpers that rewrite a token's text in place before it is written. None of them
// makes a text longer; those that shorten it return the new length.
#pragma once

#include <cstdint>

namespace vemo {

// White space here is blank, tab, line feed, vertical tab, form feed and CR.
inline bool is_white_space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The length of the text's first word: the bytes before its first white space.
inline int first_word_length(const char* text, int length) {
  int end = 0;
  while (end < length && !is_white_space(static_cast<unsigned char>(text[end]))) ++end;
  return end;
}

// keyword_case 0: ASCII letters to upper case; 1: unchanged; other: to lower case.
void apply_keyword_case(int16_t keyword_case, char* text, int length);

// Removes every white-space character; returns the new length.
int strip_blanks(char* text, int length);

// Drops leading white space and turns each further run into one blank (a run at
// the end leaves one trailing blank); returns the new length.
int squeeze_blanks(char* text, int length);

// 1 when the word is one of the reserved words, compared without ASCII case.
int16_t is_reserved_word(const char* word, int length);

// The length of the operator at the start of a run of operator characters, cut
// as PostgreSQL cuts one: before a "--" or "/*" inside the run, and then,
// unless the run holds one of ~ ! @ # % ^ & | ` ?, before its trailing + and -
// characters ("=-" is "=" then "-"). At least 1.
int operator_length(const char* text, int length);

}  // namespace vemo
