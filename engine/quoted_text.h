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

// The opener of a quoted literal or identifier: an optional prefix (E, B, X,
// N, U& or a character set's introducer such as _utf8mb4) and the quote. Kept
// as the token's start, with where it starts; remembers the quote and whether
// a backslash escapes in the token (the dialect's reading, or always after
// E). A plain '...' literal that follows another across a line break of the
// input starts a line, as it continues that literal.
void on_quote_open(Engine& engine, const char* text, int length);
// Whether a quote character closes the open token.
bool closes_quote(const Engine& engine, const char* text);
// A piece of the body: text without quotes or backslashes, a doubled quote, or
// a backslash last in the input.
void on_quoted_piece(Engine& engine, const char* text, int length);
// A backslash and the character after it: kept with that character when a
// backslash escapes in the open token, else alone; returns the length kept,
// so that a character not taken is scanned on its own (it may close the token).
int on_quoted_backslash(Engine& engine, const char* text);
// A single quote character in the body; when it closes the open token, that
// is laid out and true is returned.
bool on_quote_char(Engine& engine, const char* text);

// The detection pass reads strings a backslash escaping (in its rules), each
// within its line, and closes them with closes_quote. The opener may carry
// an E prefix.
void on_detect_quote_open(Engine& engine, const char* text);
// A backslash before a quote in a string the detection pass reads: where
// backslashes do not escape, the string would end there.
void on_detect_backslash_quote(Engine& engine);

// Where a block comment, a dollar- or q-quoted string opens, for the notice
// should the input end inside it.
void note_opening(Engine& engine, const char* text);
// A block comment of the host opens: copied, its place noted.
void on_host_comment_open(Engine& engine, const char* text, int length);

// What the input ended inside of.
enum class OpenAtEnd { kQuote, kQQuote, kBlockComment, kDollarQuote };

// The end of the input with a token still open: what is kept of a quoted token
// is copied as it was written, and a notice placed at the token's start says
// what was left open ("unterminated string literal", "unterminated quoted
// identifier", "unterminated block comment", "unterminated dollar-quoted
// string"). The statement's end notices follow as at any end of input.
void on_unterminated_end(Engine& engine, OpenAtEnd open);

}  // namespace vemo
