// The clients' line commands and statement ends, as each dialect's client reads
// them.
#include "engine/client_commands.h"

#include <array>

#include "engine/engine_state.h"
#include "engine/token_text.h"
#include "platform/base/ascii_case.h"

namespace vemo {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The line's first word, up to a blank.
std::string_view first_word(std::string_view line) {
  std::size_t end = 0;
  while (end < line.size() && !is_blank(line[end])) ++end;
  return line.substr(0, end);
}

std::string_view after_first_word(std::string_view line) {
  line.remove_prefix(first_word(line).size());
  while (!line.empty() && is_blank(line.front())) line.remove_prefix(1);
  return line;
}

// SET TRANSACTION, SET ROLE and SET CONSTRAINT[S] are SQL; every other SET is
// SQL*Plus's.
constexpr std::array<std::string_view, 4> kSqlSetWords = {"TRANSACTION", "ROLE", "CONSTRAINT",
                                                          "CONSTRAINTS"};

bool is_sql_set(std::string_view line) {
  return equal_ignoring_case(first_word(line), "SET") &&
         equals_any_ignoring_case(first_word(after_first_word(line)), kSqlSetWords);
}

// The words after CREATE that leave a PL/SQL unit to come, and the units.
constexpr std::array<std::string_view, 5> kCreateModifiers = {"OR", "REPLACE", "EDITIONABLE",
                                                              "NONEDITIONABLE", "AND"};
constexpr std::array<std::string_view, 7> kPlsqlUnits = {"FUNCTION", "PROCEDURE", "PACKAGE", "TRIGGER",
                                                         "TYPE",     "LIBRARY",   "JAVA"};

}  // namespace

ClientLine client_line_kind(const Engine& engine, std::string_view line) {
  // Client commands belong to scripts; embedded statements have none.
  if (engine.pure_sql != 1) return ClientLine::kNone;
  const uint8_t commands = engine.readings.client_commands;
  const std::string_view word = first_word(line);
  if ((commands & kGoLines) != 0 && equal_ignoring_case(word, "GO")) return ClientLine::kGo;
  if ((commands & kDelimiterLines) != 0 && equal_ignoring_case(word, "DELIMITER")) {
    return ClientLine::kDelimiter;
  }
  // The mysql client runs a script's file and reads USE's name from the line,
  // at a statement's start.
  if ((commands & kDelimiterLines) != 0 && !engine.client_statement_open &&
      (equal_ignoring_case(word, "SOURCE") || word == "\\." || equal_ignoring_case(word, "USE"))) {
    return ClientLine::kMysql;
  }
  if ((commands & kSqlPlusLines) == 0) return ClientLine::kNone;
  if (word == "/" || word == ".") return ClientLine::kBlockEnd;
  // Inside a statement, and inside a PL/SQL block to its "/", the lines are SQL.
  if (engine.client_statement_open || engine.plsql_block || is_sql_set(line)) return ClientLine::kNone;
  return ClientLine::kSqlPlus;
}

int before_buffer_end_line(const char* text, int length) {
  for (int at = 0; at < length; ++at) {
    if (text[at] != '\n') continue;
    int i = at + 1;
    while (i < length && is_blank(text[i])) ++i;
    if (i == length || text[i] != '.') continue;
    ++i;
    while (i < length && is_blank(text[i])) ++i;
    if (i < length && text[i] == '\n') return at;
  }
  return length;
}

std::string_view delimiter_of(std::string_view line) { return first_word(after_first_word(line)); }

int delimiter_position(const Engine& engine, const char* text, int length) {
  const std::string_view token(text, static_cast<std::size_t>(length));
  if (is_white_space(static_cast<unsigned char>(token.front())) || token.starts_with('#') ||
      token.starts_with("/*") || token.starts_with("--")) {
    return -1;
  }
  // A literal's prefix ("_utf8mb4'", "X'") may come before its quote; the
  // quoted text holds no delimiter.
  const std::string_view before_quote = token.substr(0, token.find_first_of("'\"`"));
  const std::size_t at = before_quote.find(engine.statement_delimiter);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

void note_statement_word(Engine& engine, std::string_view word) {
  if (!engine.client_statement_open) {
    engine.statement_words = 0;
    engine.copy_statement = false;
    engine.copy_from_stdin = false;
  }
  // psql: the data of COPY ... FROM stdin follows the statement.
  if (engine.copy_statement) {
    if (equal_ignoring_case(word, "stdin")) engine.copy_from_stdin = true;
    return;
  }
  if (engine.statement_words == kStatementWordsDecided) return;
  const uint8_t commands = engine.readings.client_commands;
  const int index = ++engine.statement_words;
  if (index == 1 && (commands & kPsqlBackslashLines) != 0 && equal_ignoring_case(word, "COPY")) {
    engine.copy_statement = true;
    return;
  }
  if ((commands & kSqlPlusLines) != 0) {
    const bool create = index == 1 && (equal_ignoring_case(word, "CREATE") ||
                                       equal_ignoring_case(word, "CREATE OR REPLACE"));
    if (index == 1 && (equal_ignoring_case(word, "DECLARE") || equal_ignoring_case(word, "BEGIN"))) {
      engine.plsql_block = true;
    } else if (index > 1 && equals_any_ignoring_case(word, kPlsqlUnits)) {
      engine.plsql_block = true;
    } else if (create ||
               (index > 1 && index < 5 && equals_any_ignoring_case(word, kCreateModifiers))) {
      return;  // the unit is still to come
    }
  }
  engine.statement_words = kStatementWordsDecided;
}

}  // namespace vemo
