// What each scanner rule does with its token. The rules file calls one on_
// action per rule; condition switches, rewinds, the give-back of an aliased
// item and the cuts of a match (yyless) stay in the rules file, selected by the
// action's result. The actions keep all scanner state (comment depth, the open
// dollar quote) and read the options. Texts are the token's own bytes,
// rewritten in place where an action squeezes or re-cases them.
#pragma once

namespace vemo {

class Engine;

// The part of its match an action used, the rest given back to the scanner
// (yyless), and whether it closed the construct its condition reads.
struct Taken {
  int length;
  bool closes;
};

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
// A quoted literal or identifier, the longer of its two readings matched:
// writes it as the backslash reading in force cuts it and returns the length
// taken.
int on_quoted(Engine& engine, const char* text, int length);
// A run of operator characters, or '.' or ':': writes the operator at its
// start, cut as PostgreSQL cuts one, and returns its length. A single-character
// operator gets a blank on each side, except '.' and ':'; any other is written
// as it stands, like an item.
int on_operator(Engine& engine, const char* text, int length);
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
// A line comment, followed by a line break.
void on_comment(Engine& engine, const char* text, int length);
// A block comment's opener, at statement level or nested in an open comment;
// its body's pieces go through on_verbatim.
void on_comment_open(Engine& engine, const char* text, int length);
// A closer ("*/" after any stars) in a block comment: true when it closes the
// outermost comment, which is then followed by a line break as a line
// comment is.
bool on_comment_close(Engine& engine, const char* text, int length);
void on_blank(Engine& engine);

// Dollar-quoted strings.
// The opener ("$$", "$body$"): written as an item, its tag kept for the closer.
void on_dollar_open(Engine& engine, const char* text, int length);
// A "$tag$" inside the body: the closer when its tag is the opener's, and then
// taken whole; any other is body text but its last "$", which is given back
// since it may begin the closer.
Taken on_dollar_tag(Engine& engine, const char* text, int length);

}  // namespace vemo
