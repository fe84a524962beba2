// What each scanner rule does with its token. The rules file calls exactly one of
// these per rule; condition switches, rewinds and REJECT stay in the rules file,
// which the results below steer. Texts are the token's own bytes, rewritten in
// place where an action squeezes or re-cases them.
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
void on_host_other(Engine& engine, const char* text, int length);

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
void on_operator1(Engine& engine, const char* text, int length);
void on_comma(Engine& engine);

// Parentheses and sub-queries.
void on_open_paren(Engine& engine, const char* text, int length);
void on_subquery_open(Engine& engine, char* text, int length);
void on_outer_join_mark(Engine& engine);
void on_close_paren(Engine& engine, const char* text, int length);

// Statement end: true when the text is embedded SQL and host text follows.
bool on_semicolon(Engine& engine, const char* text, int length);

// Comments and blanks.
void on_comment(Engine& engine, const char* text, int length);
void on_blank(Engine& engine);

}  // namespace vemo
