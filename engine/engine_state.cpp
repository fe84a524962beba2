// The engine object's life, the reset after every run, the process-wide engine
// and the status line.
#include "engine/engine_state.h"

#include "engine/scanner.h"

namespace vemo {

// Ties a scanner to the engine that owns it: the scanner gets a pointer back to its engine, and
// the destructor releases it. A reset clears what a run left in the output and clause state.
// Notices leave through the engine's sink, and the calls that take no engine act on the
// process-wide one.
Engine::Engine() : scanner(scanner_create(this)) {}

Engine::~Engine() { scanner_destroy(scanner); }

void reset_engine_state(Engine& engine) {
  engine.out_column = 0;
  engine.last_was_blank = 0;
  engine.out_line = 0;
  engine.pure_sql = 0;
  engine.sql_seen = 0;
  engine.dialect_signals = {};
  engine.backslash_strings_differ = false;
  engine.backslash_notice_due = false;
  engine.last_char = 0;
  engine.pending_blanks = 0;
  engine.pending_line_feeds = 0;
  engine.statement_parens = 0;
  engine.statement_paren_closed_early = false;
  engine.unbalanced_near.clear();
  engine.unbalanced_near_offset = kNoInputOffset;
  engine.statement_offset = kNoInputOffset;
  engine.comment_depth = 0;
  engine.dollar_tag.clear();
  engine.q_quote_closer = 0;
  engine.q_quote_last = -1;
  engine.after_string = {};
  engine.string_line_break = {};
  engine.paren_against_name = false;
  engine.table_statement = false;
  engine.definition_word_end = {};
  engine.definition_words = 0;
  engine.quote = 0;
  engine.quoted.clear();
  engine.quoted_spilled = false;
  engine.open_offset = kNoInputOffset;
  engine.statement_delimiter.clear();
  engine.client_statement_open = false;
  engine.plsql_block = false;
  engine.statement_words = 0;
  engine.copy_statement = false;
  engine.copy_from_stdin = false;
  engine.no_break_at = {};
  engine.continuation_at = {};
  engine.host_source = false;
  clear_paren_marks(engine.paren_marks);
  clear_contexts(engine.saved_contexts);
  reset_paren_mark(engine.current_paren);
  reset_context(engine.current_context);
}

void show_status_message(Engine& engine, std::string_view text) {
  // Calling an empty std::function throws, so without a sink the text is dropped here.
  if (engine.status_sink) engine.status_sink(text);
}

void show_placed_notice(Engine& engine, std::size_t offset, std::string_view text) {
  // The sink receives text alone, so the offset travels through the engine: set before the call,
  // and cleared after it so that a later plain notice does not seem to have a place.
  engine.notice_offset = offset;
  show_status_message(engine, text);
  engine.notice_offset = kNoInputOffset;
}

Engine& process_engine() {
  static Engine engine;
  return engine;
}

FormatOptions& format_options() { return process_engine().format_options; }

void show_status_message(std::string_view text) { show_status_message(process_engine(), text); }

void set_status_sink(StatusSink sink) { process_engine().status_sink = std::move(sink); }

}  // namespace vemo
