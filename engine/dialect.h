// The lexical readings of the SQL dialects: which quotes make identifiers,
// which comments, literals and client commands exist. A run chooses its
// readings once, from the options, before it scans.
#pragma once

#include <cstdint>

#include "engine/format_engine.h"

namespace vemo {

// The values of FormatOptions::dialect.
enum class Dialect : int16_t {
  kAuto = 0,
  kPostgresql = 1,
  kMysql = 2,
  kSqlServer = 3,
  kOracle = 4,
  kSqlite = 5,
  kStandard = 6,
};

// FormatOptions::backslash_escapes: 2 reads backslashes as the dialect does.
inline constexpr int16_t kBackslashAsDialect = 2;

// Line-based commands of a dialect's client, which are not SQL.
enum ClientCommand : uint8_t {
  kGoLines = 1,              // GO, alone on its line, ends a batch
  kDelimiterLines = 2,       // DELIMITER changes the statement end
  kSqlPlusLines = 4,         // SET, PROMPT, SPOOL, REM, "/" ... at a statement start
  kPsqlBackslashLines = 8,   // \connect ..., and COPY ... FROM stdin data up to "\."
};

struct DialectReadings {
  bool backslash_escapes = false;      // '\' takes the next character in '...' and "..."
  bool hash_comments = false;          // '#' begins a comment to the end of the line
  bool dash_comment_needs_blank = false;  // "--" begins a comment only before white space
  bool nested_comments = true;         // "/*" inside a block comment opens another
  bool backtick_identifiers = true;    // `a b`, a doubled backtick standing for one
  bool bracket_identifiers = false;    // [a b], "]]" standing for one "]"
  bool dollar_quotes = true;           // $tag$ ... $tag$
  bool q_quotes = false;               // q'[...]', q'{...}', q'(...)', q'<...>', q'x...x'
  bool at_variables = false;           // @x and @@x are variables: an operator ends before "@"
  bool substitution_variables = false;  // &x and &&x are the client's variables, one token each
  uint8_t client_commands = 0;         // ClientCommand bits

  friend bool operator==(const DialectReadings&, const DialectReadings&) = default;
};

// The readings of the options' dialect, with backslash_escapes 0 or 1 forcing
// that reading and 2 taking the dialect's. Auto reads as standard does, except
// that backslashes escape unless the option says 0.
DialectReadings dialect_readings(const FormatOptions& options);
// The readings of a dialect that is not auto (one that auto resolved to), with
// the option's backslash reading as above.
DialectReadings dialect_readings(Dialect dialect, int16_t backslash_escapes);

}  // namespace vemo
