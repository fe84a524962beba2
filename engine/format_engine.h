// The formatting engine's entry: the options record, the formatting run and the
// status line through which the engine talks to the user.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string_view>

namespace vemo {

// The thirteen layout options. Every field is a 16-bit signed value that the
// engine reads afresh at every use; nothing range-checks them.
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
  int16_t backslash_escapes = 1;      // nonzero: '\' escapes the next character in '...' and "..."
                                      // (E'...' always); 0: it is an ordinary character there
  int16_t dialect = 0;  // lexical readings: 0 auto, 1 postgresql, 2 mysql, 3 sqlserver, 4 oracle,
                        // 5 sqlite, 6 standard

  friend bool operator==(const FormatOptions&, const FormatOptions&) = default;
};

// Results of a formatting run.
inline constexpr int16_t kFormatOk = 0;
inline constexpr int16_t kInputNotOpened = -1;  // no output file was created
inline constexpr int16_t kOutputNotOpened = -2;
inline constexpr int16_t kScannerCondition = -3;  // token over 1 MiB, read error or no memory
inline constexpr int16_t kOutputNotWritten = -4;  // the output could not be written completely
inline constexpr int16_t kNoSqlFound = -999;      // output exists and is empty

class Engine;

// Receives each status-line text, unchanged (engine texts end with "\n").
using StatusSink = std::function<void(std::string_view text)>;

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
// feed written is stored as CR LF. Returns one of the results above.
int16_t format_file(const char* input_path, const char* output_path);
int16_t format_file(Engine& engine, const char* input_path, const char* output_path);

// The same run on streams the caller opened and closes. The input must be
// seekable, because the detection pass rewinds it.
int16_t format_stream(Engine& engine, FILE* input, FILE* output);

// Shows one line of text on the process engine's status sink; nothing happens
// while no sink is installed.
void show_status_message(std::string_view text);

// Installs the process engine's status sink (an empty function removes it).
void set_status_sink(StatusSink sink);

}  // namespace vemo
