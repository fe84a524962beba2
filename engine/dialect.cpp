// What each dialect reads, as one table.
#include "engine/dialect.h"

#include <cstddef>

namespace vemo {

namespace {

// One row per value of Dialect, in its order. Standard is the reading of the
// engine before it knew dialects (nested comments, dollar quotes) less the
// backslash escapes, which standard strings do not have, and with psql's
// lines.
constexpr DialectReadings kReadings[] = {
    // auto, until the file's own signals choose: as standard.
    {.backslash_escapes = false, .client_commands = kPsqlBackslashLines},
    // postgresql
    {.backtick_identifiers = false, .client_commands = kPsqlBackslashLines},
    // mysql
    {.backslash_escapes = true,
     .hash_comments = true,
     .dash_comment_needs_blank = true,
     .nested_comments = false,
     .dollar_quotes = false,
     .at_variables = true,
     .client_commands = kDelimiterLines},
    // sqlserver
    {.bracket_identifiers = true, .dollar_quotes = false, .at_variables = true,
     .client_commands = kGoLines},
    // oracle
    {.nested_comments = false, .dollar_quotes = false, .q_quotes = true,
     .substitution_variables = true, .client_commands = kSqlPlusLines},
    // sqlite
    {.nested_comments = false, .bracket_identifiers = true, .dollar_quotes = false},
    // standard. A backslash outside strings begins no token of SQL: only
    // psql's meta-commands read it, and only psql reads COPY data from a
    // script, so their lines are copied as psql reads them.
    {.client_commands = kPsqlBackslashLines},
};

}  // namespace

DialectReadings dialect_readings(const FormatOptions& options) {
  const bool known = options.dialect >= 0 &&
                     options.dialect < static_cast<int16_t>(sizeof kReadings / sizeof kReadings[0]);
  if (known && options.dialect != static_cast<int16_t>(Dialect::kAuto))
    return dialect_readings(static_cast<Dialect>(options.dialect), options.backslash_escapes);
  DialectReadings readings = kReadings[0];
  readings.backslash_escapes = options.backslash_escapes != 0;
  return readings;
}

DialectReadings dialect_readings(Dialect dialect, int16_t backslash_escapes) {
  DialectReadings readings = kReadings[static_cast<std::size_t>(dialect)];
  if (backslash_escapes != kBackslashAsDialect) readings.backslash_escapes = backslash_escapes != 0;
  return readings;
}

}  // namespace vemo
