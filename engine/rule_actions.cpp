// The formatting decisions: which writer and context calls each token makes, in
// which order. No action writes a character itself.
#include "engine/rule_actions.h"

#include "engine/client_commands.h"
#include "engine/clause_context.h"
#include "engine/declared_type.h"
#include "engine/detect_actions.h"
#include "engine/engine_state.h"
#include "engine/output_writer.h"
#include "engine/printable_text.h"
#include "engine/quoted_text.h"
#include "engine/scanner.h"
#include "engine/token_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

namespace vemo {

namespace {

constexpr int kSelectLength = 6;  // "SELECT": the keyword span of a query opened at statement level

bool at_statement_level(const Engine& engine) { return engine.current_context.keyword_column < 0; }

void recase(Engine& engine, char* text, int length) {
  apply_keyword_case(engine.format_options.keyword_case, text, length);
}

// Records where the parenthesis just written stands; the previous mark is kept
// for the matching ')'.
void mark_open_paren(Engine& engine) {
  ++engine.statement_parens;
  push_paren_mark(engine.paren_marks, engine.current_paren);
  set_paren_mark(engine.current_paren, engine.out_column - 1, engine.out_line);
}

// At a statement's end: its notices when its parentheses do not balance, and a
// fresh count for the next statement.
void end_statement_parens(Engine& engine) {
  if (engine.statement_parens != 0 || engine.statement_paren_closed_early) {
    if (!engine.unbalanced_near.empty()) {
      show_placed_notice(engine, engine.unbalanced_near_offset,
                         "Error detected, unbalanced parenthesis near token " +
                             printable_text(engine.unbalanced_near));
    }
    show_placed_notice(engine, engine.statement_offset, "Unbalanced parenthesis\n");
  }
  engine.statement_parens = 0;
  engine.statement_paren_closed_early = false;
  reset_table_statement(engine);
  engine.unbalanced_near.clear();
  engine.unbalanced_near_offset = kNoInputOffset;
  engine.statement_offset = kNoInputOffset;
}

// A comment is always followed by a line break.
void end_comment(Engine& engine) { emit_text(engine, "\n", 1); }

// The embedded statement's left margin; a host column beyond the option's
// 16-bit range stops at its largest value.
int16_t margin_of(Column column) {
  return static_cast<int16_t>(std::min<Column>(column, std::numeric_limits<int16_t>::max()));
}

// A word of a statement, for the client's reading of it (note_statement_word),
// while its first words or a COPY's source may still decide something.
void note_word(Engine& engine, const char* text, int length) {
  if (engine.readings.client_commands != 0 &&
      (!engine.client_statement_open || engine.statement_words != kStatementWordsDecided)) {
    note_statement_word(engine, {text, static_cast<std::size_t>(length)});
  }
}

bool reads_sqlplus(const Engine& engine) {
  return (engine.readings.client_commands & kSqlPlusLines) != 0;
}

// A statement of the client ends: its inner semicolons end none in a PL/SQL
// block or under a DELIMITER of MySQL, only that block's "/" line or the
// delimiter does.
void end_client_statement(Engine& engine) {
  engine.client_statement_open = false;
  engine.plsql_block = false;
}

// The layout's statement ends: its notices, and the saved contexts.
void end_statement_contexts(Engine& engine) {
  end_statement_parens(engine);
  clear_contexts(engine.saved_contexts);
  set_clause_columns(engine.current_context, -1, 0, 0);
}

// A client's command stands on a line of its own and ends the statement
// before it.
void end_statement_before_command(Engine& engine) {
  end_statement_contexts(engine);
  if (engine.out_column > 0) new_line(engine, Break::kUnlessAtLineStart);
}

// At a statement's end, after its last token: the line ends, the statement's
// notices and saved contexts go, and, in pure SQL, a line holding one blank
// follows. host_line_break: in embedded SQL the host's line break that
// follows ends the line.
void end_statement_layout(Engine& engine, bool client_statement_ends, bool host_line_break) {
  end_statement_contexts(engine);
  const bool embedded = engine.pure_sql != 1;
  // Else the host's line break would follow this one, and every run would add
  // an empty line after the statement.
  if (!(embedded && host_line_break)) new_line(engine, Break::kForced);
  if (client_statement_ends) end_client_statement(engine);
  if (!embedded) new_line(engine, Break::kForced);  // leaves a line holding one blank between statements
}

// Whether the input ends right after a match that ends at text_end.
bool input_ends_at(const Engine& engine, const char* text_end) {
  return scanner_offset_of(engine, text_end) == engine.input.delivered &&
         (engine.input.ended || std::feof(engine.input.stream) != 0);
}

}  // namespace

void on_detect_exec_sql(Engine& engine) {
  choose_run_dialect(engine, true);
  show_status_message(engine, "Treat the text as embedded SQL\n");
  engine.pure_sql = 0;
}

void on_detect_statement(Engine& engine) { engine.sql_seen = 1; }

bool on_detect_end(Engine& engine) {
  // Host program source without EXEC SQL holds no statement to lay out; its
  // text is the host's, whatever words it holds ("$connect to db;").
  if (engine.host_source) {
    show_status_message(engine, "No EXEC SQL statements found in host program source\n");
    return false;
  }
  if (engine.sql_seen == 1) {
    choose_run_dialect(engine, false);
    show_status_message(engine, "Treat the text as pure SQL\n");
    show_backslash_notice(engine);
    engine.pure_sql = 1;
    return true;
  }
  show_status_message(engine, "No SQL statements found\n");
  return false;
}

void on_host_declare_section(Engine& engine, char* text, int length) {
  recase(engine, text, length);
  emit_text(engine, text, length);
}

void on_host_exec_sql(Engine& engine, char* text, int length) {
  recase(engine, text, length);
  // Embedded statements are laid out from the column where EXEC SQL begins.
  engine.current_context.keyword_column = engine.out_column;
  engine.current_context.item_column = engine.out_column;
  engine.format_options.starting_indent = margin_of(engine.out_column);
  emit_text(engine, text, length);
}

void on_verbatim(Engine& engine, const char* text, int length) { emit_text(engine, text, length); }

void on_select(Engine& engine, char* text, int length) {
  const FormatOptions& options = engine.format_options;
  recase(engine, text, length);
  save_context(engine.saved_contexts, engine.current_context);
  Column start;
  if (at_statement_level(engine)) {
    start = options.starting_indent;
  } else if (options.new_line_on_select != 0) {
    start = engine.current_context.item_column;
  } else {
    start = engine.out_column;
  }
  set_clause_columns(engine.current_context, start, length, options.interval);
  emit_clause_keyword(
      engine, text, length,
      options.new_line_on_select != 0 ? KeywordBreak::kBefore : KeywordBreak::kNone);
}

void on_statement_phrase(Engine& engine, char* text, int length) {
  length = squeeze_blanks(text, length);
  note_word(engine, text, length);
  recase(engine, text, length);
  set_clause_columns(engine.current_context, engine.format_options.starting_indent, length,
                     engine.format_options.interval);
  emit_clause_keyword(engine, text, length, KeywordBreak::kBefore);
}

void on_table_phrase(Engine& engine, char* text, int length) {
  note_table_keyword(engine);
  on_statement_phrase(engine, text, length);
}

void on_clause_phrase(Engine& engine, char* text, int length) {
  length = squeeze_blanks(text, length);
  recase(engine, text, length);
  emit_clause_keyword(engine, text, length, KeywordBreak::kBefore);
}

void on_statement_keyword(Engine& engine, char* text, int length) {
  note_word(engine, text, length);
  recase(engine, text, length);
  set_clause_columns(engine.current_context, engine.format_options.starting_indent, length,
                     engine.format_options.interval);
  // Forced: a statement keyword after a line break is preceded by a line holding one blank.
  new_line(engine, Break::kForced);
  emit_clause_keyword(engine, text, length, KeywordBreak::kBefore);
}

void on_clause_keyword(Engine& engine, char* text, int length) {
  recase(engine, text, length);
  emit_clause_keyword(engine, text, length, KeywordBreak::kBefore);
}

void on_union(Engine& engine, char* text, int length) {
  recase(engine, text, length);
  emit_clause_keyword(engine, text, length, KeywordBreak::kBefore);
  new_line(engine, Break::kUnlessAtLineStart);
}

void on_conjunction(Engine& engine, char* text, int length) {
  recase(engine, text, length);
  switch (engine.format_options.and_or_position) {
    case 0:
      if (engine.out_column > 0) new_line(engine, Break::kForced);
      emit_item(engine, text, length);
      break;
    case 1:
      ensure_blank(engine);
      emit_item(engine, text, length);
      new_line(engine, Break::kForced);
      break;
    default:
      ensure_blank(engine);
      emit_item(engine, text, length);
      break;
  }
}

void on_item_keyword(Engine& engine, char* text, int length) {
  recase(engine, text, length);
  emit_item(engine, text, length);
}

void on_table_keyword(Engine& engine, char* text, int length) {
  note_table_keyword(engine);
  on_item_keyword(engine, text, length);
}

void on_name(Engine& engine, char* text, int length) {
  length = strip_blanks(text, length);
  note_word(engine, text, length);
  emit_definition_word(engine, text, length);
}

int on_member_name(Engine& engine, char* text, int length) {
  if (reads_sqlplus(engine)) length = before_buffer_end_line(text, length);
  on_name(engine, text, length);
  return length;
}

void on_call_name(Engine& engine, char* text, int length) {
  length = strip_blanks(text, length);
  note_word(engine, text, length);
  emit_item(engine, text, length, 1);
  engine.paren_against_name = true;
}

void on_declared_type(Engine& engine, const char* text, int length) {
  const void* open = std::memchr(text, '(', static_cast<std::size_t>(length));
  note_word(engine, text, static_cast<int>(static_cast<const char*>(open) - text));
  emit_definition_word(engine, text, length);
}

bool on_quoted_name(Engine& engine, const char* text, int length) {
  const DialectReadings& readings = engine.readings;
  if (!(text[0] == '`' ? readings.backtick_identifiers : readings.bracket_identifiers)) return false;
  emit_definition_word(engine, text, length);
  return true;
}

bool on_aliased_item(Engine& engine, char* text, int length) {
  if (is_reserved_word(text, first_word_length(text, length))) return false;
  length = squeeze_blanks(text, length);
  emit_definition_word(engine, text, length);
  if (engine.format_options.multi_item == 0) new_line(engine, Break::kForced);
  ensure_blank(engine);
  return true;
}

void on_plain_item(Engine& engine, const char* text, int length) {
  emit_item(engine, text, length);
}

int on_operator(Engine& engine, const char* text, int length) {
  // Where "@" begins a variable, an operator ends before it: "=@@SQL_MODE" is
  // "=" and the variable, which the rule for names then reads whole.
  if (engine.readings.at_variables) {
    const void* at = std::memchr(text + 1, '@', static_cast<std::size_t>(length - 1));
    if (at != nullptr) length = static_cast<int>(static_cast<const char*>(at) - text);
  }
  length = operator_length(text, length);
  const bool spaced = length == 1 && std::strchr("!%&*+-/<=>?^|~", text[0]) != nullptr;
  if (spaced) ensure_blank(engine);
  emit_item(engine, text, length);
  if (spaced) ensure_blank(engine);
  // SQL*Plus joins a line ending in "-" to the next, and runs the statement
  // at a line holding only "/": no wrap follows either.
  if (reads_sqlplus(engine) && (text[length - 1] == '-' || (length == 1 && text[0] == '/'))) {
    engine.no_break_at = {engine.out_line, engine.out_column};
    if (text[length - 1] == '-') engine.continuation_at = engine.no_break_at;
  }
  return length;
}

int on_substitution_variable(Engine& engine, char* text, int length) {
  if (engine.readings.substitution_variables) {
    on_name(engine, text, length);
    return length;
  }
  return on_operator(engine, text, text[1] == '&' ? 2 : 1);
}

void on_minus_before_line_end(Engine& engine, const char* text, int length) {
  if (!reads_sqlplus(engine)) {
    on_operator(engine, text, length);
    return;
  }
  // The written continuation of SQL*Plus: the line goes on at the next one.
  ensure_blank(engine);
  emit_item(engine, text, length);
  emit_text(engine, "\n", 1);
}

void on_comma(Engine& engine) {
  emit_item(engine, ",", 1);
  if (engine.format_options.multi_item == 0) new_line(engine, Break::kForced);
  ensure_blank(engine);
}

void on_open_paren(Engine& engine, const char* text, int length) {
  const bool against_name = std::exchange(engine.paren_against_name, false);
  if (at_statement_level(engine)) {
    if (!against_name) emit_blanks(engine, engine.format_options.starting_indent);
    emit_text(engine, text, length);
  } else {
    if (against_name) {
      emit_text(engine, text, length);
    } else {
      emit_item(engine, text, length);
    }
    // Continuation lines inside the parentheses line up just after the '('.
    push_item_column(engine.current_context, engine.out_column);
  }
  mark_open_paren(engine);
}

void on_subquery_open(Engine& engine, char* text, int length) {
  const FormatOptions& options = engine.format_options;
  length = strip_blanks(text, length);
  recase(engine, text, length);
  const char* keyword = text + 1;  // the text after the '('
  const Column keyword_length = length - 1;
  ClauseContext& context = engine.current_context;
  const bool against_name = std::exchange(engine.paren_against_name, false);

  save_context(engine.saved_contexts, context);
  if (at_statement_level(engine)) {
    if (!against_name) {
      new_line(engine, Break::kUnlessAtLineStart);
      emit_blanks(engine, options.starting_indent);
    }
    emit_text(engine, "(", 1);
    set_clause_columns(context, engine.out_column, kSelectLength, options.interval);
  } else if (against_name) {
    emit_text(engine, "(", 1);
  } else {
    emit_item(engine, "(", 1);
  }
  mark_open_paren(engine);
  if (options.new_line_on_select != 0) {
    set_clause_columns(context, context.item_column, keyword_length, options.interval);
    emit_clause_keyword(engine, keyword, keyword_length, KeywordBreak::kBefore);
  } else {
    set_clause_columns(context, engine.out_column, keyword_length, options.interval);
    emit_clause_keyword(engine, keyword, keyword_length, KeywordBreak::kNone);
  }
  set_context_paren(context, engine.current_paren);
}

void on_outer_join_mark(Engine& engine) {
  engine.paren_against_name = false;  // "x(+)" is written "x (+)"
  ensure_blank(engine);
  emit_item(engine, "(+)", 3);
}

void on_close_paren(Engine& engine, const char* text, int length) {
  if (--engine.statement_parens < 0) engine.statement_paren_closed_early = true;
  if (engine.current_paren == engine.current_context.paren) {
    restore_context(engine.saved_contexts, engine.current_context);
  } else {
    Column discarded;
    pop_item_column(engine.current_context, discarded);
  }
  if (engine.format_options.match_parenthesis != 0 && engine.out_line > engine.current_paren.line) {
    new_line(engine, Break::kForced);
    emit_blanks(engine, engine.current_paren.column);
    emit_text(engine, ")", 1);
  } else {
    emit_item(engine, text, length);
  }
  pop_paren_mark(engine.paren_marks, engine.current_paren);
}

StatementEnd on_semicolon(Engine& engine, const char* text, int length, bool host_line_break) {
  emit_item(engine, text, length);
  const bool client_statement_ends = !engine.plsql_block && engine.statement_delimiter.empty();
  if (client_statement_ends && host_line_break && engine.copy_from_stdin && engine.pure_sql == 1) {
    // The data follows from the next line on, copied as it stands.
    end_statement_contexts(engine);
    end_client_statement(engine);
    return StatementEnd::kCopyData;
  }
  end_statement_layout(engine, client_statement_ends, host_line_break);
  return engine.pure_sql != 1 ? StatementEnd::kHost : StatementEnd::kSql;
}

int on_statement_delimiter(Engine& engine, const char* text) {
  const int length = static_cast<int>(engine.statement_delimiter.size());
  emit_item(engine, text, length);
  end_statement_layout(engine, true, false);
  return length;
}

bool on_client_line(Engine& engine, const char* text, int length, bool line_end_follows) {
  // The line begins after the last line feed of the white space before it,
  // its command at the first byte that is none.
  const char* const end = text + length;
  const char* line = text;
  const char* start = text;
  for (; start != end && is_white_space(static_cast<unsigned char>(*start)); ++start) {
    if (*start == '\n') line = start + 1;
  }
  const std::string_view command(start, static_cast<std::size_t>(end - start));
  const ClientLine kind = client_line_kind(engine, command);
  if (kind == ClientLine::kNone) return false;
  // A match that no line feed follows is a command only at the input's end.
  if (!line_end_follows && !input_ends_at(engine, end)) return false;
  end_statement_before_command(engine);
  end_client_statement(engine);
  if (kind == ClientLine::kDelimiter) {
    const std::string_view delimiter = delimiter_of(command);
    if (delimiter == ";") {
      engine.statement_delimiter.clear();
    } else if (!delimiter.empty()) {
      engine.statement_delimiter.assign(delimiter);
    }
  }
  emit_text(engine, line, static_cast<int>(end - line));
  if (line_end_follows) emit_text(engine, "\n", 1);
  return true;
}

bool on_psql_line(Engine& engine, const char* text, int length) {
  if ((engine.readings.client_commands & kPsqlBackslashLines) == 0 || engine.pure_sql != 1) return false;
  // A meta-command runs where it stands, to its line's end; the statement's
  // layout ends before it.
  end_statement_before_command(engine);
  emit_text(engine, text, length);
  if (!input_ends_at(engine, text + length)) emit_text(engine, "\n", 1);
  return true;
}

bool on_copy_data_line(Engine& engine, const char* text, int length) {
  emit_text(engine, text, length);
  const std::string_view line(text, static_cast<std::size_t>(length));
  return line == "\\." || line == "\\.\n";
}

void on_sql_end(Engine& engine) { end_statement_parens(engine); }

void on_sql_end_in_line_comment(Engine& engine) {
  end_comment(engine);
  on_sql_end(engine);
}

void on_region_on(Engine& engine, const char* text, int length) {
  emit_text(engine, text, length);
  end_comment(engine);
}

bool on_line_comment(Engine& engine, const char* text, int length) {
  if (engine.readings.dash_comment_needs_blank && length > 2 &&
      static_cast<unsigned char>(text[2]) > ' ') {
    return false;
  }
  emit_text(engine, text, length);
  end_comment(engine);
  return true;
}

bool on_hash_comment(Engine& engine, const char* text, int length) {
  if (!engine.readings.hash_comments) return false;
  emit_text(engine, text, length);
  return true;
}

void on_line_comment_end(Engine& engine) { end_comment(engine); }

void on_comment_open(Engine& engine, const char* text, int length) {
  if (engine.comment_depth == 0) note_opening(engine, text);
  if (engine.comment_depth == 0 || engine.readings.nested_comments) ++engine.comment_depth;
  emit_text(engine, text, length);
}

bool on_comment_close(Engine& engine, const char* text, int length) {
  emit_text(engine, text, length);
  if (--engine.comment_depth > 0) return false;
  end_comment(engine);
  return true;
}

void on_blank(Engine& engine, const char* text, int length) {
  const OutputPoint here{engine.out_line, engine.out_column};
  // Only a blank right after a continuation or a string asks for its line break.
  const auto line_break = [&] {
    return std::memchr(text, '\n', static_cast<std::size_t>(length)) != nullptr;
  };
  // An operator ending in "-" that ended its line ("||-"): SQL*Plus joins the
  // next line to it, so the line break stays where it was written.
  if (engine.continuation_at == here && reads_sqlplus(engine) && line_break()) {
    emit_text(engine, "\n", 1);
    return;
  }
  const bool after_string = engine.after_string == here;
  if (engine.out_column > 0) ensure_blank(engine);
  if (after_string && line_break()) {
    engine.string_line_break = {engine.out_line, engine.out_column};
  }
}

bool on_dollar_open(Engine& engine, const char* text, int length) {
  emit_item(engine, text, length);
  if (!engine.readings.dollar_quotes) return false;
  note_opening(engine, text);
  engine.dollar_tag.assign(text, static_cast<std::size_t>(length));
  return true;
}

Taken on_dollar_tag(Engine& engine, const char* text, int length) {
  const bool closes = engine.dollar_tag == std::string_view(text, static_cast<std::size_t>(length));
  if (closes) {
    engine.dollar_tag.clear();
  } else {
    --length;
  }
  emit_text(engine, text, length);
  return {length, closes};
}

Taken on_q_quote_open(Engine& engine, char* text, int length) {
  const int letters = length - 2;  // "q" or "Nq" before the quote and the delimiter
  if (!engine.readings.q_quotes) {
    on_name(engine, text, letters);
    return {letters, false};
  }
  const char delimiter = text[length - 1];
  const char* const opening = "[{(<";
  const char* const closing = "]})>";
  const char* bracket = std::strchr(opening, delimiter);
  engine.q_quote_closer = bracket != nullptr ? closing[bracket - opening] : delimiter;
  engine.q_quote_last = -1;
  note_opening(engine, text);
  emit_item(engine, text, length);
  return {length, true};
}

bool on_q_quote_piece(Engine& engine, const char* text, int length) {
  emit_text(engine, text, length);
  const bool closes =
      text[0] == '\'' && engine.q_quote_last == static_cast<unsigned char>(engine.q_quote_closer);
  engine.q_quote_last = static_cast<unsigned char>(text[length - 1]);
  return closes;
}

}  // namespace vemo
