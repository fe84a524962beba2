// What each scanner rule does with its token. The rules file calls one on_
// action per rule; condition switches, rewinds, the give-back of an aliased
// item and the cuts of a match (yyless) stay in the rules file, which the results and the
// scanner-state helpers below steer. Texts are the token's own bytes, rewritten in place where an
// action squeezes or re-cases them.
#pragma once

namespace vemo {

class Engine;

// Detection pass.
void on_detect_exec_sql(Engine& engine);
void on_detect_statement(Engine& engine);
// At the end of the detection pass: true when a statement start was seen and the
// text is to be formatted as pure SQL; false when there is no SQL at all.
bool on_detect_end(Engine& engine);

// Host text.
void on_host_declare_section(Engine& engine, char* text, int length);
void on_host_exec_sql(Engine& engine, char* text, int length);

// Text copied byte for byte: host text, and the pieces of block comments and
// dollar-quoted strings, which are read piece by piece.
void on_verbatim(Engine& engine, const char* text, int length);

// Statements and clauses.
void on_select(Engine& engine, char* text, int length);
void on_statement_phrase(Engine& engine, char* text, int length);
void on_clause_phrase(Engine& engine, char* text, int length);
void on_statement_keyword(Engine& engine, char* text, int length);
void on_clause_keyword(Engine& engine, char* text, int length);
void on_union(Engine& engine, char* text, int length);
void on_conjunction(Engine& engine, char* text, int length);

// Items.
void on_item_keyword(Engine& engine, char* text, int length);
void on_name(Engine& engine, char* text, int length);
// false: the first word is reserved, the match is to be rejected, nothing written.
bool on_aliased_item(Engine& engine, char* text, int length);
void on_plain_item(Engine& engine, const char* text, int length);
// An operator as the scanner cut it: one of the single-character operators
// gets a blank on each side, except '.' and ':'; any other is written as it
// stands, like an item.
void on_operator(Engine& engine, const char* text, int length);
void on_comma(Engine& engine);

// Parentheses and sub-queries.
void on_open_paren(Engine& engine, const char* text, int length);
void on_subquery_open(Engine& engine, char* text, int length);
void on_outer_join_mark(Engine& engine);
void on_close_paren(Engine& engine, const char* text, int length);

// Statement end: true when the text is embedded SQL and host text follows.
// host_line_break: the input goes on with blanks and a line break, which in
// embedded SQL is the host's and ends the statement's line.
bool on_semicolon(Engine& engine, const char* text, int length, bool host_line_break);
// The end of the input in SQL.
void on_sql_end(Engine& engine);

// Comments and blanks.
// A line comment; a block comment's pieces go through on_verbatim and its end
// through on_comment_end.
void on_comment(Engine& engine, const char* text, int length);
void on_comment_end(Engine& engine);
void on_blank(Engine& engine);

// Scanner state that steers matching.
// Remembers the tag of the dollar quote that opens a string ("$$", "$body$").
void open_dollar_quote(Engine& engine, const char* text, int length);
// Whether text ("$tag$") closes the open dollar-quoted string; when it does,
// the string is no longer open.
bool closes_dollar_quote(Engine& engine, const char* text, int length);

}  // namespace vemo
