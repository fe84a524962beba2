// What each scanner rule does with its token. The rules file calls one on_
// action per rule; condition switches, rewinds, the give-back of a match and
// the cuts of a match (yyless) stay in the rules file, selected by the
// action's result. The actions keep all scanner state (comment depth, the open
// dollar or q-quote), read the options and the run's dialect readings. Texts
// are the token's own bytes, rewritten in place where an action squeezes or
// re-cases them.
#pragma once

namespace vemo {

class Engine;

// The part of its match an action used, the rest given back to the scanner
// (yyless), and whether the condition switches: the action opened or closed
// the construct a condition of its own reads.
struct Taken {
  int length;
  bool switches;
};

// Detection pass.
void on_detect_exec_sql(Engine& engine);
void on_detect_statement(Engine& engine);
// At the end of the detection pass: true when a statement start was seen and the
// text is to be formatted as pure SQL; false when there is no SQL at all, or
// the text is host program source (host_source.h) without EXEC SQL.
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
// CREATE TABLE and TABLE: the statement may define columns (declared_type.h).
void on_table_phrase(Engine& engine, char* text, int length);
void on_clause_phrase(Engine& engine, char* text, int length);
void on_statement_keyword(Engine& engine, char* text, int length);
void on_clause_keyword(Engine& engine, char* text, int length);
void on_union(Engine& engine, char* text, int length);
void on_conjunction(Engine& engine, char* text, int length);

// Items.
void on_item_keyword(Engine& engine, char* text, int length);
void on_table_keyword(Engine& engine, char* text, int length);
void on_name(Engine& engine, char* text, int length);
// A name and its members: cut, in SQL*Plus's reading, before a line holding
// only "."; returns the length taken.
int on_member_name(Engine& engine, char* text, int length);
// A name written against a "(": the wrap counts the "(" with it, and the "("
// (or "(SELECT") that follows is written against it.
void on_call_name(Engine& engine, char* text, int length);
// A name and the sizes in parentheses written against it ("NVARCHAR(120)",
// "NUMERIC(10, 2)"), one item as it stands: SQLite stores a column's declared
// type as written, blanks included, so no wrap or blank may enter it.
void on_declared_type(Engine& engine, const char* text, int length);
// An identifier in backticks or brackets: false, nothing written, where the
// dialect reads no such identifier and the text is to be scanned again.
bool on_quoted_name(Engine& engine, const char* text, int length);
// false: the first word is reserved, the match is to be rejected, nothing written.
bool on_aliased_item(Engine& engine, char* text, int length);
void on_plain_item(Engine& engine, const char* text, int length);
// A run of operator characters, or '.' or ':': writes the operator at its
// start, cut as PostgreSQL cuts one, and returns its length. A single-character
// operator gets a blank on each side, except '.' and ':'; any other is written
// as it stands, like an item.
int on_operator(Engine& engine, const char* text, int length);
// "&name" or "&&name": one name where the client substitutes it, else the
// operator of its "&"s; returns the length taken.
int on_substitution_variable(Engine& engine, char* text, int length);
void on_comma(Engine& engine);

// Parentheses and sub-queries.
void on_open_paren(Engine& engine, const char* text, int length);
void on_subquery_open(Engine& engine, char* text, int length);
void on_outer_join_mark(Engine& engine);
void on_close_paren(Engine& engine, const char* text, int length);

// Statement end. Where the scanner goes on: host text of embedded SQL, SQL,
// or the data of psql's COPY ... FROM stdin, to its "\." line.
enum class StatementEnd { kSql, kHost, kCopyData };
// host_line_break: the input goes on with blanks and a line break, which in
// embedded SQL is the host's and ends the statement's line.
StatementEnd on_semicolon(Engine& engine, const char* text, int length, bool host_line_break);
// The statement delimiter of MySQL's DELIMITER, at the start of a token's
// text: ends the statement as a semicolon does; returns its length.
int on_statement_delimiter(Engine& engine, const char* text);

// Client commands (client_commands.h), copied through as written on a line of
// their own; each ends the statement before it. false, nothing written, where
// the run's client has no such command here.
// A line that a client may read as a command: the blanks and line feed
// before it, then the line. line_end_follows: a line feed follows the match;
// else the line is a command only at the end of the input.
bool on_client_line(Engine& engine, const char* text, int length, bool line_end_follows);
// A backslash outside strings, to its line's end: psql's meta-command.
bool on_psql_line(Engine& engine, const char* text, int length);
// One line of COPY data: true at its end mark ("\.").
bool on_copy_data_line(Engine& engine, const char* text, int length);
// A "-" that ends its input line: SQL*Plus's continuation, which stays at the
// end of its line; elsewhere an operator.
void on_minus_before_line_end(Engine& engine, const char* text, int length);

// The end of the input in SQL.
void on_sql_end(Engine& engine);
// The end of the input in a "#" comment, which then ends as at a line end.
void on_sql_end_in_line_comment(Engine& engine);

// Comments and blanks.
// A "--" comment, followed by a line break. false, nothing written, where the
// dialect wants white space after the dashes and finds none ("--1" is two
// minus signs in MySQL).
bool on_line_comment(Engine& engine, const char* text, int length);
// The start of a "#" comment, whose line goes on through on_verbatim and
// ends with on_line_comment_end; false, nothing written, where the dialect
// reads no "#" comments.
bool on_hash_comment(Engine& engine, const char* text, int length);
// The end of a "#" comment's line: the comment's line break.
void on_line_comment_end(Engine& engine);

// The comment that ends a region kept as written ("-- vemo: on"): written as a
// comment of its own line, whatever the dialect reads as a comment.
void on_region_on(Engine& engine, const char* text, int length);
// A block comment's opener, at statement level or nested in an open comment;
// its body's pieces go through on_verbatim.
void on_comment_open(Engine& engine, const char* text, int length);
// A block comment nests only where the dialect reads nested comments.
// A closer ("*/" after any stars) in a block comment: true when it closes the
// outermost comment, which is then followed by a line break as a line
// comment is.
bool on_comment_close(Engine& engine, const char* text, int length);
// A run of white space. A line break between two single-quoted literals is
// kept: standard SQL reads such literals as one.
void on_blank(Engine& engine, const char* text, int length);

// Dollar-quoted strings.
// The opener ("$$", "$body$"): written as an item, its tag kept for the
// closer; true. Where the dialect has no dollar quotes it is a name: false.
// The wrap places the string by its opener alone: the body is read in pieces
// so that it may be of any length, and its closer is not read yet when the
// opener is written; judging by what the buffer happens to hold would make
// the layout depend on where the input's blocks end.
bool on_dollar_open(Engine& engine, const char* text, int length);
// A "$tag$" inside the body: the closer when its tag is the opener's, and then
// taken whole; any other is body text but its last "$", which is given back
// since it may begin the closer.
Taken on_dollar_tag(Engine& engine, const char* text, int length);

// Q-quoted strings.
// The opener ("q'[", "Nq'!") with its delimiter: an item, its closer (the
// matching bracket, else the delimiter itself) kept; switches. Where the
// dialect has no q-quotes, its letters are a name and the rest is given back.
Taken on_q_quote_open(Engine& engine, char* text, int length);
// A piece of the body, or one quote: true when the quote follows the closer.
bool on_q_quote_piece(Engine& engine, const char* text, int length);

}  // namespace vemo
