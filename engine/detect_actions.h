// The detection pass's notes of the dialect a file shows (engine/dialect_signals.h),
// and the choice of the run's readings once the pass is done. Texts are the
// token's bytes in the scanner's buffer, so that an action may look at the
// bytes before them.
#pragma once

#include <string_view>

#include "engine/dialect_signals.h"

namespace vemo {

class Engine;

// A signal that its token shows wherever it stands.
void on_detect_signal(Engine& engine, Signal signal);
// A signal word, which counts only where no identifier character precedes it.
void on_detect_word(Engine& engine, Signal signal, const char* text);
// E'...': a signal where it begins an item (after a blank, "(", "," or an
// operator other than "/", which may end a string the host read elsewhere);
// returns whether it is one, so that the E is that string's prefix.
bool on_detect_escape_string(Engine& engine, const char* text);
// "VARCHAR", "VARCHAR2": NVARCHAR (an "N" before it), VARCHAR2 or NVARCHAR2.
void on_detect_varchar(Engine& engine, const char* text, int length);
// A client command (GO, DELIMITER), which counts only alone at its line's start.
void on_detect_command_line(Engine& engine, Signal signal, const char* text);
// "#" and the rest of its line, up to 255 bytes. A line with an odd quote is a
// comment there (MySQL's; a C directive's line holds none): it is skipped
// whole, so that the quote opens no string that hides the lines after it. Any
// other line, and one longer than that (no comment, but a "#temp" table in a
// long statement), is read on after its "#". Returns the length taken.
int on_detect_hash_line(Engine& engine, const char* text, int length);
// A q-quoted string with brackets (q'[...]'); where an identifier character
// precedes it, only its first letter is taken. Returns the length taken.
int on_detect_q_quote(Engine& engine, const char* text, int length);

// Once the detection pass has classified the text: resolves the dialect
// (auto: from the signals and the file's name), chooses the readings of the
// formatting pass and shows the choice (a "Dialect: " notice; vemo-format shows
// it only when asked to be verbose). Embedded SQL takes no signals from its
// host text.
void choose_run_dialect(Engine& engine, bool embedded);
// The notice that names the choice ("Dialect: mysql (backtick names)").
inline constexpr std::string_view kDialectNoticeStart = "Dialect: ";
// Whether a notice (its line feed taken off) only says what the run took the
// text for: pure or embedded SQL, and which dialect. The status line shows
// these; a command line shows them only when asked to be verbose.
bool is_classification_notice(std::string_view notice);
// Shown, after the classification, when auto took the standard reading while a
// reading with backslash escapes would cut the file's strings elsewhere.
void show_backslash_notice(Engine& engine);

}  // namespace vemo
