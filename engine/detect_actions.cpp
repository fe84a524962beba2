// The detection pass's dialect signals and the run's choice of readings.
#include "engine/detect_actions.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/engine_state.h"
#include "engine/scanner.h"

namespace vemo {

namespace {

// Bytes from 0x80 up count as part of a name, so a UTF-8 letter before a word joins it. The cast
// matters where plain char is signed: such bytes would be negative and fail the last test.
bool is_identifier_byte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
         (byte >= '0' && byte <= '9') || byte == '_' || byte == '$' || byte >= 0x80;
}

// Whether the bytes before a word go on with it as an identifier.
bool continues_word(std::string_view before) {
  // The empty test has to come first, as back() on an empty view is undefined. At the start of the
  // text nothing precedes the word, so it stands whole.
  return !before.empty() && is_identifier_byte(before.back());
}

// Whether only blanks stand before a text on its line.
bool starts_line(std::string_view before) {
  // The line feed is not among the skipped bytes, so the search stops on it: "x;\n  " ends at the
  // line feed and passes, "x  " ends at the x and fails. npos means that only blanks, or nothing,
  // come before.
  const auto line_start = before.find_last_not_of(" \t\f\r");
  return line_start == std::string_view::npos || before[line_start] == '\n';
}

std::string_view reason_of(const SignalRow* row) { return row != nullptr ? row->shown : "no signal"; }

}  // namespace

void on_detect_signal(Engine& engine, Signal signal) { engine.dialect_signals.note(signal); }

void on_detect_word(Engine& engine, Signal signal, const char* text) {
  if (!continues_word(scanner_text_before(engine, text))) engine.dialect_signals.note(signal);
}

bool on_detect_escape_string(Engine& engine, const char* text) {
  const std::string_view before = scanner_text_before(engine, text);
  if (!before.empty() && std::string_view(" \t\n\f\r(,=<>|+-*").find(before.back()) == std::string_view::npos)
    return false;
  engine.dialect_signals.note(Signal::kEscapeString);
  return true;
}

void on_detect_varchar(Engine& engine, const char* text, int length) {
  std::string_view before = scanner_text_before(engine, text);
  // The token begins at the V, so an N is looked for in the text before it; | 0x20 folds "N" to
  // "n". Taking the N off lets the next test see what precedes it: " nvarchar" passes, "xnvarchar"
  // does not.
  const bool national = !before.empty() && (before.back() | 0x20) == 'n';
  if (national) before.remove_suffix(1);
  if (continues_word(before)) return;
  // Index 7 is the byte after the seven letters of VARCHAR, and the length is tested before it is
  // read. The "2" is tested ahead of the N, so NVARCHAR2 counts for Oracle and not for SQL Server;
  // plain VARCHAR notes nothing.
  const bool two = length > 7 && text[7] == '2';
  if (two) {
    engine.dialect_signals.note(Signal::kVarchar2);
  } else if (national) {
    engine.dialect_signals.note(Signal::kNvarchar);
  }
}

void on_detect_command_line(Engine& engine, Signal signal, const char* text) {
  if (starts_line(scanner_text_before(engine, text))) engine.dialect_signals.note(signal);
}

int on_detect_hash_line(Engine&, const char* text, int length) {
  constexpr int kLongestComment = 256;
  if (length >= kLongestComment) return 1;
  const char* end = text + length;
  // The two kinds of quote are counted apart, and one odd count is enough: "# don't" has one
  // apostrophe and is taken whole, "#t values ('a')" has two and gives up only its "#".
  const bool odd_quote = std::count(text, end, '\'') % 2 != 0 || std::count(text, end, '"') % 2 != 0;
  return odd_quote ? length : 1;
}

int on_detect_q_quote(Engine& engine, const char* text, int length) {
  if (continues_word(scanner_text_before(engine, text))) return 1;
  engine.dialect_signals.note(Signal::kQQuote);
  return length;
}

void choose_run_dialect(Engine& engine, bool embedded) {
  const FormatOptions& options = engine.format_options;
  // A value out of range reads as auto.
  const bool automatic = options.dialect <= static_cast<int16_t>(Dialect::kAuto) ||
                         options.dialect > static_cast<int16_t>(Dialect::kStandard);
  std::string notice(kDialectNoticeStart);
  // A set dialect returns before the signals or the file's name are looked at. The backslash
  // option still applies: 0 or 1 overrides what the dialect reads.
  if (!automatic) {
    const auto dialect = static_cast<Dialect>(options.dialect);
    engine.readings = dialect_readings(dialect, options.backslash_escapes);
    notice += std::string(dialect_name(dialect)) + " (as set)\n";
    show_status_message(engine, notice);
    return;
  }
  // Host text before the first EXEC SQL is no SQL: only the name counts.
  if (embedded) engine.dialect_signals = {};
  // This has to follow the reset above, which would otherwise wipe the extension's bit as well.
  note_extension(engine.dialect_signals, engine.source_name);
  const DialectChoice choice = choose_dialect(engine.dialect_signals);
  engine.readings = dialect_readings(choice.dialect, options.backslash_escapes);
  // A null reason means that standard was taken for want of a strong signal. A .sqc name also
  // gives standard, but with a reason, so no notice falls due.
  engine.backslash_notice_due = choice.reason == nullptr && !embedded &&
                                engine.backslash_strings_differ &&
                                options.backslash_escapes == kBackslashAsDialect;
  notice += std::string(dialect_name(choice.dialect)) + " (" + std::string(reason_of(choice.reason)) + ")\n";
  show_status_message(engine, notice);
}

// The first two notices are compared whole, so a line feed left on would make them fail; the
// dialect's is matched by its start, since the name and reason after it vary.
bool is_classification_notice(std::string_view notice) {
  return notice == "Treat the text as embedded SQL" || notice == "Treat the text as pure SQL" ||
         notice.starts_with(kDialectNoticeStart);
}

void show_backslash_notice(Engine& engine) {
  // Relies on choose_run_dialect having set the flag.
  if (engine.backslash_notice_due)
    show_status_message(engine, "Backslashes in strings: read as standard SQL; choose with --dialect=mysql\n");
}

}  // namespace vemo
