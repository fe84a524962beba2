// What a file shows of its dialect, as one table: each signal names a dialect
// and has a strength; strong signals decide, weak ones only break ties. The
// detection pass notes the signals it meets in SQL text (never inside comments
// or strings); the run then resolves the dialect "auto" from them.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/dialect.h"

namespace vemo {

// In the table's order: earlier signals weigh more when strong ones disagree.
enum class Signal : uint8_t {
  kExtensionPgc,       // the file is named *.pgc
  kExtensionPc,        // *.pc
  kExtensionSqc,       // *.sqc
  kDelimiterLine,      // DELIMITER //, at a line start
  kGoLine,             // GO, alone on its line (a count may follow)
  kSqlPlusLine,        // REM, PROMPT, SPOOL, WHENEVER, DEFINE, SET ECHO ... at a line start
  kPsqlLine,           // \connect, \. (the end of COPY data) at a line start
  kVersionComment,     // /*!40101 ... */
  kBacktickName,       // `name`
  kPragma,             // PRAGMA
  kAutoincrement,      // AUTOINCREMENT (SQLite's, without the underscore)
  kEscapeString,       // E'...'
  kCast,               // x::type
  kPlpgsql,            // LANGUAGE plpgsql
  kEngineClause,       // ENGINE=
  kAutoIncrement,      // AUTO_INCREMENT
  kNvarchar,           // NVARCHAR
  kIdentity,           // IDENTITY(
  kQQuote,             // q'[...]'
  kVarchar2,           // VARCHAR2
  kBlockSlash,         // "/" alone on the line after a PL/SQL block's "END;" or "END name;"
  kVariable,           // @name
  kBracketName,        // [name]
  kDollarDollar,       // $$
};

enum class Strength : uint8_t { kWeak, kStrong };

struct SignalRow {
  Signal signal;
  Dialect dialect;
  Strength strength;
  std::string_view shown;  // how a notice names it
};

inline constexpr SignalRow kSignalTable[] = {
    {Signal::kExtensionPgc, Dialect::kPostgresql, Strength::kStrong, "the name .pgc"},
    {Signal::kExtensionPc, Dialect::kOracle, Strength::kStrong, "the name .pc"},
    {Signal::kExtensionSqc, Dialect::kStandard, Strength::kStrong, "the name .sqc"},
    {Signal::kDelimiterLine, Dialect::kMysql, Strength::kStrong, "DELIMITER lines"},
    {Signal::kGoLine, Dialect::kSqlServer, Strength::kStrong, "GO lines"},
    {Signal::kSqlPlusLine, Dialect::kOracle, Strength::kStrong, "SQL*Plus lines"},
    {Signal::kPsqlLine, Dialect::kPostgresql, Strength::kStrong, "backslash lines"},
    {Signal::kVersionComment, Dialect::kMysql, Strength::kStrong, "/*! comments"},
    {Signal::kPragma, Dialect::kSqlite, Strength::kStrong, "PRAGMA"},
    {Signal::kAutoincrement, Dialect::kSqlite, Strength::kStrong, "AUTOINCREMENT"},
    {Signal::kBacktickName, Dialect::kMysql, Strength::kStrong, "backtick names"},
    {Signal::kEscapeString, Dialect::kPostgresql, Strength::kStrong, "E'' strings"},
    {Signal::kCast, Dialect::kPostgresql, Strength::kStrong, ":: casts"},
    {Signal::kPlpgsql, Dialect::kPostgresql, Strength::kStrong, "LANGUAGE plpgsql"},
    {Signal::kEngineClause, Dialect::kMysql, Strength::kStrong, "ENGINE="},
    {Signal::kAutoIncrement, Dialect::kMysql, Strength::kStrong, "AUTO_INCREMENT"},
    {Signal::kNvarchar, Dialect::kSqlServer, Strength::kStrong, "NVARCHAR"},
    {Signal::kIdentity, Dialect::kSqlServer, Strength::kStrong, "IDENTITY("},
    {Signal::kQQuote, Dialect::kOracle, Strength::kStrong, "q'' strings"},
    {Signal::kVarchar2, Dialect::kOracle, Strength::kStrong, "VARCHAR2"},
    {Signal::kBlockSlash, Dialect::kOracle, Strength::kStrong, "/ lines after a block"},
    {Signal::kVariable, Dialect::kMysql, Strength::kWeak, "@ variables"},
    {Signal::kVariable, Dialect::kSqlServer, Strength::kWeak, "@ variables"},
    {Signal::kBracketName, Dialect::kSqlServer, Strength::kWeak, "bracket names"},
    {Signal::kDollarDollar, Dialect::kPostgresql, Strength::kWeak, "$$ quotes"},
};

// The signals a file showed: one bit per Signal.
struct SignalsSeen {
  uint32_t bits = 0;

  void note(Signal signal) { bits |= uint32_t{1} << static_cast<unsigned>(signal); }
  bool has(Signal signal) const { return (bits >> static_cast<unsigned>(signal)) & 1U; }
};

// The extension's signal, if the file's name has one of the known ones.
bool note_extension(SignalsSeen& seen, std::string_view file_name);

struct DialectChoice {
  Dialect dialect = Dialect::kStandard;
  // The row that decided, or null when no strong signal did.
  const SignalRow* reason = nullptr;
};

// The dialect with the most strong signals; among equals, the most weak ones,
// then the one whose first strong signal comes first in the table. Without a
// strong signal: standard.
DialectChoice choose_dialect(const SignalsSeen& seen);

// The dialect's name as --dialect= takes it.
std::string_view dialect_name(Dialect dialect);

}  // namespace vemo
