// The formatting engine's entry: the options record, the formatting run and the
// status line through which the engine talks to the user.
//
// Given names: the engine's established names stay as they are, whatever the
// house style: the entry format_file, the record FormatOptions with its fields
// (alignment ... match_parenthesis) and its live instance format_options,
// show_status_message, init_engine_state, the scanner scan_and_format with its
// start conditions DETECT, HOST and SQL, the output state (out_file,
// out_column, out_line, last_char, last_was_blank, pure_sql, sql_seen), the
// writer's calls (emit_text, emit_blank, ensure_blank, emit_blanks, new_line,
// emit_clause_keyword, emit_item), the clause records ClauseContext,
// ColumnStack, ParenMark, ContextStack and ParenMarkStack with their instances
// current_context, saved_contexts, current_paren and paren_marks, and
// FormatFileInPlace. Every other name is the engine's own and follows the
// house style.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string_view>

#include "engine/format_result.h"

namespace vemo {

// The layout options. Every field is a 16-bit signed value that the engine
// reads afresh at every use; nothing range-checks them. Each field has its
// descriptor in engine/format_option_table.h (profile key, command-line name,
// dialog control, accepted values).
struct FormatOptions {
  int16_t alignment = 0;              // clause keyword in its span: 0 left, 1 centre, 2 right
  int16_t wrap_enabled = 1;           // nonzero: items wrap at wrap_length
  int16_t wrap_length = 80;           // column limit for items
  int16_t multi_item = 1;             // 1: comma-separated items share a line; 0: break after each
  int16_t new_line_on_select = 0;     // 1: an inner SELECT starts a new line at the item column
  int16_t new_line_after_select = 0;  // 1: a line break follows every clause keyword
  int16_t interval = 4;               // columns from the end of a clause keyword to its items
  int16_t and_or_position = 0;        // 0: AND/OR begin a line; 1: they end it; other: no break
  int16_t starting_indent = 0;        // left margin of statements; rewritten by EXEC SQL
  int16_t keyword_case = 0;           // 0 upper, 1 as written, other lower
  int16_t tab_width = 8;              // columns one tab counts for
  int16_t match_parenthesis = 1;      // 1: a ')' closing a multi-line group goes under its '('
  int16_t backslash_escapes = 2;      // 1: '\' escapes the next character in '...' and "..."
                                      // (E'...' always); 0: it is an ordinary character there;
                                      // 2: as the dialect reads it
  int16_t dialect = 0;  // lexical readings: 0 auto, 1 postgresql, 2 mysql, 3 sqlserver, 4 oracle,
                        // 5 sqlite, 6 standard
  int16_t trailing_blanks = 1;        // nonzero: every line the writer ends carries a blank before
                                      // its line feed, and a script ends with a line holding one
                                      // blank; 0: neither (lines end at their last character)

  friend bool operator==(const FormatOptions&, const FormatOptions&) = default;
};

class Engine;

// Receives each status-line text, unchanged (engine texts end with "\n").
using StatusSink = std::function<void(std::string_view text)>;

// A status text without the line feed that ends the engine's own texts.
constexpr std::string_view without_line_feed(std::string_view text) {
  return text.ends_with('\n') ? text.substr(0, text.size() - 1) : text;
}

// The program's one engine, built on first use with the initial options.
Engine& process_engine();

// The process engine's options record, read and written directly by the editor.
// Reached through process_engine(), so it exists from its first use, whatever
// the order in which the program's files are initialised.
FormatOptions& format_options();

// Opens a file as the input of a run, reading bytes; null with errno set when it
// cannot be opened or is a folder (EISDIR).
FILE* open_format_input(const char* path);

// Formats input_path into output_path (created or truncated) with the process
// engine. Input CR LF reads as LF and a 0x1A byte ends the input; every line
// feed written is stored as CR LF. Returns a FormatResult's number: 0,
// kInputNotOpened, kOutputNotOpened, kScannerCondition, kOutputNotWritten or
// kNoSqlFound.
int16_t format_file(const char* input_path, const char* output_path);
// The same run with the given engine.
FormatResult format_file(Engine& engine, const char* input_path, const char* output_path);

// The same run on streams the caller opened and closes. The input must be
// seekable, because the detection pass rewinds it.
FormatResult format_stream(Engine& engine, FILE* input, FILE* output);

// Shows one line of text on the process engine's status sink; nothing happens
// while no sink is installed.
void show_status_message(std::string_view text);

// Installs the process engine's status sink (an empty function removes it).
void set_status_sink(StatusSink sink);

}  // namespace vemo
