// The one engine object: options, output state, clause state and scanner of a run.
// The program uses the process-wide instance; tests and parallel command-line runs
// build engines of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/clause_context.h"
#include "engine/dialect.h"
#include "engine/dialect_signals.h"
#include "engine/format_engine.h"
#include "engine/scanner_input.h"

namespace vemo {

// A place in the output: line and column.
struct OutputPoint {
  Column line = -1;
  Column column = -1;
  friend bool operator==(const OutputPoint&, const OutputPoint&) = default;
};

class Engine {
 public:
  // init_engine_state: initial options, reset clause state, zero output state.
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  FormatOptions format_options;
  // The lexical readings of the run's dialect, chosen from the options as the
  // run starts.
  DialectReadings readings;
  // What the detection pass saw of the dialect: its signals, and whether some
  // string read with backslash escapes ends elsewhere than read without them.
  SignalsSeen dialect_signals;
  bool backslash_strings_differ = false;
  // Auto found no strong signal while the backslash readings differ: the run
  // reads as standard and says so after the classification.
  bool backslash_notice_due = false;

  // Output state; a caller may preset out_column between runs.
  FILE* out_file = nullptr;
  Column out_column = 0;
  Column out_line = 0;
  unsigned char last_char = 0;
  int16_t last_was_blank = 0;
  int16_t pure_sql = 0;
  int16_t sql_seen = 0;

  // Clause state.
  ClauseContext current_context;
  ContextStack saved_contexts;
  ParenMark current_paren;
  ParenMarkStack paren_marks;

  // The statement's parentheses so far, counted apart from the layout's marks:
  // '(' less ')', whether a ')' came before its '(', and the first token that
  // started a line without an item column. Shown at the statement's end when
  // the parentheses do not balance.
  Column statement_parens = 0;
  bool statement_paren_closed_early = false;
  std::string unbalanced_near;
  // Input offsets (scanner_offset_of) of that token and of the statement's
  // first token; kNoInputOffset until they are met.
  std::size_t unbalanced_near_offset = kNoInputOffset;
  std::size_t statement_offset = kNoInputOffset;
  // While the status sink shows a notice about a place in the input: that
  // place's input offset; kNoInputOffset for every other notice.
  std::size_t notice_offset = kNoInputOffset;

  // Scanner state that steers matching: the nesting depth of the block comment
  // being read, the tag of the open dollar-quoted string ("$body$"), and the
  // closer of the open q-quoted string with the body's last byte so far (-1
  // before the first).
  int comment_depth = 0;
  std::string dollar_tag;
  char q_quote_closer = 0;
  int q_quote_last = -1;

  // Layout that joins two tokens: the output's place after the last
  // single-quoted literal and after a line break of the input that followed
  // it directly (the next literal continues it there, on a line of its own);
  // and whether the token just written is a name against a "(".
  OutputPoint after_string;
  OutputPoint string_line_break;
  bool paren_against_name = false;
  // The statement names a TABLE (declared_type.h); the output's place after
  // the last name written in its first parentheses, and the names of that run
  // so far (-1 once a constraint began).
  bool table_statement = false;
  OutputPoint definition_word_end;
  int definition_words = 0;

  // The quoted token being read piece by piece (quoted_text.h): its quote
  // character (0 when none is open), whether a backslash escapes in it, the
  // text kept so far, and whether that text has already been laid out because
  // the token outgrew kQuotedHoldLimit.
  char quote = 0;
  bool quote_escapes = false;
  std::string quoted;
  bool quoted_spilled = false;
  // The input offset of the quoted token, block comment or dollar-quoted
  // string opened last, for the notice should the input end inside it.
  std::size_t open_offset = kNoInputOffset;
  // The client's reading of the script (client_commands.h). The statement
  // end of MySQL's DELIMITER when it is not ";"; whether a statement of the
  // client has begun and not ended; whether it is a PL/SQL block, which
  // SQL*Plus reads to a "/" line; its words so far that decide that or a COPY
  // whose data follows (psql's COPY ... FROM stdin); and the output's place
  // after an operator that SQL*Plus would read as a line's continuation at a
  // line end, where no wrap may break; and its place after an operator that
  // ends in "-", where a line break of the input is kept (the continuation
  // as written).
  std::string statement_delimiter;
  bool client_statement_open = false;
  bool plsql_block = false;
  uint8_t statement_words = 0;
  bool copy_statement = false;
  bool copy_from_stdin = false;
  OutputPoint no_break_at;
  OutputPoint continuation_at;
  // The input is host program source (a host extension, C preprocessor lines):
  // never pure SQL.
  bool host_source = false;

  // true: each line feed written is stored as CR LF (the engine's text mode).
  bool crlf_output = true;

  // The name of the file being formatted as the user knows it (a named or
  // listed file, the editor document's file, not an exchange file or a
  // backup), for the detection pass to read the dialect from; empty when
  // unknown (standard input, a new document); its extension is a dialect
  // signal and tells host program source from SQL. Set by the caller before a
  // run; no run changes it.
  std::string source_name;

  // With trailing_blanks 0, what the writer holds back until it knows whether
  // a line goes on: the blanks written since the last other character, which a
  // line end drops, and the empty lines forced since then, which the run's end
  // drops. The output state counts both as written.
  int pending_blanks = 0;
  Column pending_line_feeds = 0;

  StatusSink status_sink;

  ScannerInput input;

  // The generated scanner (a yyscan_t) whose extra data points back here.
  void* scanner = nullptr;

  // Written bytes not yet handed to out_file; flushed when full and at run end.
  static constexpr std::size_t kOutBufferSize = 1 << 16;
  char out_buffer[kOutBufferSize] = {};  // all bytes defined: the writer reads past its copies
  std::size_t out_buffered = 0;
  bool out_failed = false;
};

// Returns the output and clause state to their initial values; options, out_file
// and the scanner stay as they are.
void reset_engine_state(Engine& engine);

// Hands the engine's text to its status sink, if one is installed.
void show_status_message(Engine& engine, std::string_view text);
// The same for a notice about a place in the input, whose input offset the
// sink may read from notice_offset while it shows the notice.
void show_placed_notice(Engine& engine, std::size_t offset, std::string_view text);

}  // namespace vemo
