// The line-based commands of a dialect's client (GO, DELIMITER, SQL*Plus's and
// psql's) and the client's own reading of where a statement ends: what the
// formatter copies through as written, and where it may not break a line.
#pragma once

#include <cstdint>
#include <string_view>

namespace vemo {

class Engine;

enum class ClientLine {
  kNone,       // no command of the run's client: the text is SQL
  kGo,         // GO [count]: ends a batch
  kDelimiter,  // DELIMITER x: statements end at x from here on
  kMysql,      // source FILE, \. FILE, USE db: read by the mysql client from its line
  kSqlPlus,    // a SQL*Plus command (SET, PROMPT, @file ...), read at a statement start
  kBlockEnd,   // "/" alone: runs the statement or PL/SQL block before it; "." alone ends its input
};

// What the run's client makes of a line (its text from the first non-blank
// byte, without the line feed) at this point of the script.
ClientLine client_line_kind(const Engine& engine, std::string_view line);

// The length of a name written across lines ("a\n.\nb") up to the line feed
// before a line that holds only "." (which ends SQL*Plus's buffer), or its
// whole length when it crosses none.
int before_buffer_end_line(const char* text, int length);

// The argument of a DELIMITER line: the new statement end; empty when the
// line names none.
std::string_view delimiter_of(std::string_view line);

// Where the statement delimiter in force (MySQL's DELIMITER, when not ";")
// begins within a token: -1 where it does not, or where the token is a string,
// quoted name, comment or white space, in which the client looks for none.
int delimiter_position(const Engine& engine, const char* text, int length);

// SQL*Plus reads a PL/SQL block, inner semicolons and all, up to a "/" line
// when a statement begins with DECLARE, BEGIN, or CREATE [OR REPLACE] of a
// FUNCTION, PROCEDURE, PACKAGE, TRIGGER, TYPE, LIBRARY or JAVA source. Called
// with each word of a statement; looks at the first few.
void note_statement_word(Engine& engine, std::string_view word);

// What note_statement_word keeps in Engine::statement_words once the words
// that decide have been seen.
inline constexpr uint8_t kStatementWordsDecided = 0xFF;

}  // namespace vemo
