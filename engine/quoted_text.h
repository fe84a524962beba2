// Quoted literals and identifiers of SQL, read piece by piece in a condition of
// their own so that the scanner never holds more than a piece of one, and the
// ends of input that leave a quote, a comment or a dollar-quoted string open.
#pragma once

#include <cstddef>

namespace vemo {

class Engine;

// The most of one quoted token kept to be laid out as one item. A longer one
// has its kept part laid out as an item (it passes any wrap column, so it
// starts its line as the whole token would) and the rest copied as it comes.
inline constexpr std::size_t kQuotedHoldLimit = std::size_t{1} << 20;

// Scanner state: the opener of a quoted token, an optional prefix (E, B, X, N
// or U&) and the quote. Remembers the quote and whether a backslash escapes
// in the token (the option, or always after E).
void open_quote(Engine& engine, const char* text, int length);
// Whether a quote character in the body closes the open token.
bool closes_quote(const Engine& engine, const char* text);

// The opener laid out: kept as the token's start, with where it starts.
void on_quote_open(Engine& engine, const char* text, int length);
// A piece of the body: text without quotes or backslashes, a doubled quote, or
// a backslash with what it escapes.
void on_quoted_piece(Engine& engine, const char* text, int length);
// A single quote character in the body; when it closes the open token, that
// is laid out.
void on_quote_char(Engine& engine, const char* text, bool closes);
// The length of a backslash piece ("\" and the next character): 2 when a
// backslash escapes in the open token, else 1, so that the next character is
// scanned on its own (it may be the closing quote).
int quoted_backslash_length(const Engine& engine);

// The detection pass reads the host's strings as C does, a backslash escaping
// (in its rules), and closes them with closes_quote.
void on_detect_quote_open(Engine& engine, const char* text);

// Where a block comment or a dollar-quoted string opens, for the notice should
// the input end inside it.
void note_opening(Engine& engine, const char* text);

// What the input ended inside of.
enum class OpenAtEnd { kQuote, kBlockComment, kDollarQuote };

// The end of the input with a token still open: what is kept of a quoted token
// is copied as it was written, and a notice placed at the token's start says
// what was left open ("unterminated string literal", "unterminated quoted
// identifier", "unterminated block comment", "unterminated dollar-quoted
// string"). The statement's end notices follow as at any end of input.
void on_unterminated_end(Engine& engine, OpenAtEnd open);

}  // namespace vemo
