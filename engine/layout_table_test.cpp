// The whole engine's layout table: each case formats one text with one set of
// options and compares the bytes written. Every line the writer ends carries one
// blank before its line feed, which the expected texts spell out.
#include <gtest/gtest.h>

#include "engine/dialect.h"
#include "engine/engine_test_support.h"

namespace vemo {
namespace {

using testing::format_text;
using testing::lines;

// One row of the layout tables. Seven tables of such rows feed the two parameterised tests below,
// so a new row is run twice: once as it stands, and once more with trailing_blanks set to 0. Rows
// are written as plain brace lists without field names, so the order of the four fields is part of
// every table: a field added or moved here shifts the meaning of each row's values. A field added
// at the end is the one change that leaves the existing rows as they are.
struct LayoutCase {
  // Becomes the last part of the GoogleTest name through the lambda of each
  // INSTANTIATE_TEST_SUITE_P, as in "DefaultOptions/Layout.WritesExpectedBytes/worked_example".
  // GoogleTest accepts only letters, digits and underscores there and stops on a name used twice
  // within one instantiation. The same name in two tables is fine, since the prefix differs:
  // "worked_example" stands both under DefaultOptions and under Embedded.
  const char* name;
  // A std::string and not a plain pointer, because some rows carry NUL bytes (made with bytes())
  // and one is put together at run time around 200 letters. A bare literal given here is read only
  // up to its first NUL, so a text holding one has to go through bytes().
  std::string input;
  // Changes the options under test on top of the defaults; an empty function, written {} in the
  // rows, means the defaults themselves. WritesExpectedBytes calls it twice, first on a scratch
  // copy and then on the engine's options, so it has to assign fixed values: a function that added
  // to a field or kept a count of its calls would give the engine other options than the ones
  // checked.
  std::function<void(FormatOptions&)> options;
  // The whole output, byte for byte, with the blanks at the line ends. A statement closed by a
  // semicolon ends in "; \n \n", as the rows built with bytes() spell out: the writer's blank, the
  // line feed, then a line holding one blank. A last line that the writer does not end has no such
  // blank, as "FROM      b" in end_of_input_without_semicolon. The output for trailing_blanks 0 is
  // worked out from this value and has no field of its own.
  std::string expected;
};

// A string literal with its NUL bytes.
template <std::size_t N>
std::string bytes(const char (&literal)[N]) {
  // The length is passed because std::string's constructor from a pointer alone stops at the first
  // NUL. N counts the terminator the compiler adds, hence N - 1: for "a\0b" N is 4 and the string
  // gets 3 bytes. The parameter is a reference to an array so that N can be deduced; a pointer
  // does not match. In the literals, a digit straight after \0 would be taken into the same octal
  // escape, so "\01" is one byte and not two.
  return std::string(literal, N - 1);
}

// Nothing here calls this: GoogleTest finds it by argument-dependent lookup, which is why it
// stands in the same namespace as LayoutCase, and uses it wherever it prints a parameter. Without
// it a failing test would show its parameter as a dump of the object's bytes; with it the row's
// name appears.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// Holds no state; it only ties the parameter type to the suite name, so that both TEST_P bodies
// run for each row of every table instantiated on Layout. Each test sets up its own run, and so no
// row depends on the order of the tables or on the row before it.
class Layout : public ::testing::TestWithParam<LayoutCase> {};

// Works in two steps: first it makes sure that a row with options really changes something, then
// it formats the input and compares result and bytes. The comparison takes in the whole output, so
// a lost blank, a missing last line feed or an extra empty line fails the row just as a wrong word
// does.
TEST_P(Layout, WritesExpectedBytes) {
  const LayoutCase& c = GetParam();
  FormatOptions defaults;
  // Calling an empty std::function throws std::bad_function_call, so the rows written with {} have
  // to be passed over here and again in the callback below. For them there is nothing to compare:
  // they are meant to run on the defaults.
  if (c.options) {
    // The change is tried on a copy, since defaults must stay untouched to be the other side of
    // the comparison.
    FormatOptions changed = defaults;
    c.options(changed);
    // A row whose function set an option to the value it has anyway would pass while showing
    // nothing about that option. ASSERT and not EXPECT, so that such a row ends here and its
    // output is not compared at all. The check covers the options as a whole: a row that sets two
    // of them, as no_wrap_when_disabled does with wrap_enabled and wrap_length, passes once either
    // one differs. Writing it with == inside ASSERT_FALSE needs no way to print the options.
    ASSERT_FALSE(changed == defaults) << "the option under test must differ from its default";
  }
  // The row's function is applied to the options the engine already holds, so a row names only
  // what it changes and leaves the other fields alone. This is the same function that was tried on
  // the copy above.
  testing::RunResult run = format_text(c.input, [&](Engine& engine) {
    if (c.options) c.options(engine.format_options);
  });
  // Every row has to end in kOk, also those with unbalanced parentheses, such as
  // missing_close_paren and stray_close_paren_goes_to_column_0. A text that ends inside a quote or
  // comment does not belong in these tables, because such a run has a result of its own. That is
  // why backslash_as_mysql_reads_it doubles a quote near its end: the backslash keeps the string
  // open past "C:", the pair '' is content, and the quote after x closes it.
  EXPECT_EQ(run.result, FormatResult::kOk);
  // EXPECT again, so that a run with a wrong result still shows the text it wrote. The input is
  // added to the message because the row's name alone does not tell which text gave the bytes that
  // differ.
  EXPECT_EQ(run.output, c.expected) << "input: " << c.input;
}

// The text the writer gives with trailing_blanks 0: the same, less the blanks
// at the end of each line and the line holding one blank that ends a script.
std::string without_trailing_blanks(std::string text) {
  // Worked through on "FROM      t; \n \n": at the first line feed the blank after the semicolon
  // goes, at the second the lone blank goes, which leaves "FROM      t;\n\n"; the step after the
  // loop then drops one line feed, and the result is "FROM      t;\n". An empty line between two
  // statements is not touched by that last step, so it stays as an empty line without its blank.
  std::string kept;
  // Blanks are first copied like any other byte and judged only when a line feed follows, since
  // only then is it known that they were at the line's end. The blanks that pad a clause word or
  // stand between items are therefore kept.
  for (char c : text) {
    // Only the space counts as a blank here; a tab at a line's end would stay. Taking blanks off
    // the end of kept stops at the line feed of the line before, so a line made up of blanks
    // becomes empty but is never joined to its neighbour.
    if (c == '\n') {
      while (kept.ends_with(' ')) kept.pop_back();
    }
    // Runs for the line feed too, after the blanks in front of it are gone, so the number of lines
    // does not change inside the loop.
    kept += c;
  }
  while (kept.ends_with(' ')) kept.pop_back();
  // Comes after the blanks at the very end are gone, because a blank left there would hide the two
  // line feeds. The loop just above is needed for texts whose last line has no line feed, such as
  // "FROM      t GO " in go_is_sql_in_standard. One line feed is taken and no more: this removes
  // the empty line that ends a script, while the line feed that ends the last line of text stays.
  // A text ending in a single line feed, such as host code after its closing brace, is left as it
  // is.
  if (kept.ends_with("\n\n")) kept.pop_back();
  return kept;
}

// Runs the same rows again to show that trailing_blanks takes blanks away and does nothing else:
// no wrap, break or indent may move. The expected text is derived from the row, so a row corrected
// for the first test is correct for this one too. Rows whose input has a blank before a line feed
// are skipped, as semicolon_before_host_text_on_its_line_keeps_its_break is, since the derived
// text would lose blanks that the engine has to keep. TrailingBlanksOff below covers that kind of
// input.
TEST_P(Layout, WithoutTrailingBlanksWritesTheSameLessThoseBlanks) {
  const LayoutCase& c = GetParam();
  // Blanks that the input holds at a line's end are its own text, which stays.
  if (c.input.find(" \n") != std::string::npos) GTEST_SKIP() << "the input ends a line with a blank";
  testing::RunResult run = format_text(c.input, [&](Engine& engine) {
    // The check that the row's options differ from the defaults is not repeated, since
    // WritesExpectedBytes makes it for the same row.
    if (c.options) c.options(engine.format_options);
    // Set after the row's own function, so that it holds whatever the row does to the options. No
    // row sets trailing_blanks itself; one that did would have its value replaced here.
    engine.format_options.trailing_blanks = 0;
  });
  EXPECT_EQ(run.result, FormatResult::kOk);
  // Wrapping rows are the telling ones here. In wrap_moves_whole_items, with wrap_length 20, the
  // line "SELECT    aaaa, bbbb" is exactly 20 bytes long and its trailing blank is the 21st. The
  // derived text keeps the break after bbbb, so the test fails if leaving out the blank lets the
  // writer fit more on a line or makes it break sooner.
  EXPECT_EQ(run.output, without_trailing_blanks(c.expected)) << "input: " << c.input;
}

// The counterpart to the skip above: with trailing_blanks 0 the writer leaves out the blanks it
// would add itself, while blanks that come from the input are copied. It uses host source because
// there both kinds of line stand side by side, the statement's laid-out lines and the text around
// it.
TEST(TrailingBlanksOff, KeepsTheBlanksOfTheInputsOwnText) {
  // Blanks stand before a line feed in three places: one after the semicolon of the embedded
  // statement, two inside the comment that runs over the line end, and two after the host
  // statement. An editor that strips such blanks does no harm here, as they are inside a literal
  // with \n escapes.
  const std::string input = "int f() {\n    EXEC SQL SELECT a FROM t; \n  /* note  \n */ x = 1;  \n}\n";
  testing::RunResult run =
      format_text(input, [](Engine& engine) { engine.format_options.trailing_blanks = 0; });
  // The line "SELECT    a" is ended by the writer and so has no blank, while "t; " keeps the one
  // that followed the semicolon in the input. FROM stands at column 13, under SELECT: 4 blanks of
  // host indent and the 9 bytes of "EXEC SQL ". The comment and "x = 1;  " come out with both
  // their blanks.
  EXPECT_EQ(run.output, lines({"int f() {", "    EXEC SQL SELECT    a", "             FROM      t; ",
                               "  /* note  ", " */ x = 1;  ", "}", ""}));
}

// clang-format off
const LayoutCase kDefaultLayouts[] = {
    {"worked_example",
     "select a, b, c from emp e, dept d where e.deptno = d.deptno and e.sal > "
     "(select avg(sal) from emp) order by a;",
     {},
     lines({"SELECT    a, b, c ", "FROM      emp e, dept d ", "WHERE     e.deptno = d.deptno ",
            "          AND e.sal > (SELECT    avg(sal) ", "                       FROM      emp ",
            "                      ) ", "ORDER BY  a; ", " ", ""})},
    {"clauses_and_conjunction", "select a from b where x = 1 and y = 2;", {},
     lines({"SELECT    a ", "FROM      b ", "WHERE     x = 1 ", "          AND y = 2; ", " ", ""})},
    {"end_of_input_without_semicolon", "select a from b", {}, lines({"SELECT    a ", "FROM      b"})},
    {"outer_join_marks", "select a from t where x(+) = y and x ( + ) = z;", {},
     lines({"SELECT    a ", "FROM      t ", "WHERE     x (+) = y ", "          AND x (+) = z; ", " ", ""})},
    {"member_chains", "select a.b, a . b, a -> b, :host . field -> x from t;", {},
     lines({"SELECT    a.b, a.b, a->b, :host.field->x ", "FROM      t; ", " ", ""})},
    {"aliased_items", "select x from emp e, dept d;", {},
     lines({"SELECT    x ", "FROM      emp e, dept d; ", " ", ""})},
    {"reserved_word_is_not_an_alias", "select x from emp, dept;", {},
     lines({"SELECT    x ", "FROM      emp, dept; ", " ", ""})},
    // The text given back is scanned again as the longest match of the other
    // rules: here a phrase whose trailing context is the comma.
    {"given_back_alias_becomes_a_phrase", "delete from, x from t;", {},
     lines({"DELETE FROM    , x ", "FROM           t; ", " ", ""})},
    {"comment_mid_line_breaks_the_line", "select a, /* c */ b from t;", {},
     lines({"SELECT    a, /* c */", "          b ", "FROM      t; ", " ", ""})},
    {"comment_starting_a_line_stays_at_column_0", "/* head */\nselect a from t;", {},
     lines({"/* head */", "SELECT    a ", "FROM      t; ", " ", ""})},
    {"comment_forms", "select a /**/ /* a **/ /* a */ b */ from t;", {},
     lines({"SELECT    a /**/", "/* a **/", "/* a */", "          b */ ", "FROM      t; ", " ", ""})},
    {"line_comment_kept", "select a -- the key\n, b from t;", {},
     lines({"SELECT    a -- the key", "          , b ", "FROM      t; ", " ", ""})},
    {"stray_close_paren_goes_to_column_0", "SELECT a FROM b);", {},
     lines({"SELECT    a ", "FROM      b ", "); ", " ", ""})},
    {"missing_close_paren", "SELECT a FROM (b;", {}, lines({"SELECT    a ", "FROM      (b; ", " ", ""})},
    {"statements_separated_by_a_blank_line", "select a from t; select b from u;", {},
     lines({"SELECT    a ", "FROM      t; ", " ", "SELECT    b ", "FROM      u; ", " ", ""})},
    {"statement_keyword_adds_a_line", "select a from t; update t set a = 1;", {},
     lines({"SELECT    a ", "FROM      t; ", " ", " ", "UPDATE    t ", "SET       a = 1; ", " ", ""})},
    {"union_inside_parentheses_restores_the_inner_context",
     "select * from (select a from t union select b from u) where c = 1;", {},
     lines({"SELECT    * ", "FROM      (SELECT    a ", "           FROM      t ", "           UNION     ",
            "SELECT    b ", "FROM      u ", "          ) ", "           WHERE     c = 1; ", " ", ""})},
    {"query_in_parentheses_at_statement_level", "(select a from t);", {},
     lines({" ", "(SELECT    a ", " FROM      t ", "); ", " ", ""})},
    {"phrases_across_lines", "create  unique\nindex i on t (a);", {},
     lines({"CREATE UNIQUE INDEX    i ", "ON                     t (a); ", " ", ""})},
    {"group_by_across_lines", "select a from t group\n  by a;", {},
     lines({"SELECT    a ", "FROM      t ", "GROUP BY  a; ", " ", ""})},
    {"operators_numbers_strings", "select (+ 1), 'it''s', 1e, .5 || x from t;", {},
     lines({"SELECT    ( + 1), 'it''s', 1e, .5 || x ", "FROM      t; ", " ", ""})},
    {"keywords_inside_longer_names", "select selected, union_all from fromage;", {},
     lines({"SELECT    selected, union_all ", "FROM      fromage; ", " ", ""})},
    {"vertical_tab_is_not_a_blank", "select a\vb from t;", {},
     lines({"SELECT    a\vb ", "FROM      t; ", " ", ""})},
    {"nul_bytes_kept", bytes("select a\0b, 'x\0y' /* \0 */ from t;"), {},
     bytes("SELECT    a\0b, 'x\0y' /* \0 */\nFROM      t; \n \n")},
    {"nul_before_a_high_byte", bytes("select a\0\xff, b\0\xfe from t;"), {},
     bytes("SELECT    a\0\xff, b\0\xfe \nFROM      t; \n \n")},
    {"phrase_words_end_at_word_ends",
     "select max(selection) from t where current offset = 1 group bycol;", {},
     lines({"SELECT    max(selection) ", "FROM      t ", "WHERE     current offset = 1 group bycol; ", " ", ""})},
    {"insert_values", "insert into t (a, b) values (1, 'x');", {},
     lines({"INSERT INTO    t (a, b) ", "VALUES         (1, 'x'); ", " ", ""})},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(DefaultOptions, Layout, ::testing::ValuesIn(kDefaultLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// Shared by the three alignment rows, so a change here changes all of their expected texts. Its
// clause words differ in length, which is what tells the alignments apart: measured against the 6
// letters of SELECT, FROM is 2 short and WHERE 1 short. Aligned right they get 2 blanks and 1
// blank in front; centred, FROM gets 1 and WHERE none, half of 1 being rounded down. GROUP BY is
// longer than SELECT and starts at column 0 in each row, and the text after the words stays at
// column 10.
const char kClauses[] = "select a from t where b = 1 group by a;";
// Holds one AND and one OR, so that both rows using it show that and_or_position governs the two
// words alike. With 1 each word ends its line and the next condition starts at column 10; with 2
// the three conditions stay on one line. The default, where the word starts the new line, is shown
// by clauses_and_conjunction.
const char kConjunctions[] = "select a from t where x = 1 and y = 2 or z = 3;";
// Has one list of plain names and one of tables with aliases. With multi_item 0 each item gets a
// line of its own, and the second list shows that "emp e" counts as one item and is not split
// between the table and its alias. By default both lists would stay on their lines, as in
// aliased_items.
const char kLists[] = "select a, b from emp e, dept d;";
// The subquery stands after "x IN (", whose parenthesis falls on column 15, and both rows using
// this text depend on that. With new_line_on_select 1 the inner SELECT moves down to column 10 and
// the closing parenthesis goes to column 15, under the opening one. With match_parenthesis 0 the
// inner clauses start at column 16, just after the parenthesis, and the closing one follows u on
// the same line.
const char kSubquery[] = "select a from t where x in (select b from u);";

// clang-format off
const LayoutCase kOptionLayouts[] = {
    {"alignment_right", kClauses, [](FormatOptions& o) { o.alignment = 2; },
     lines({"SELECT    a ", "  FROM    t ", " WHERE    b = 1 ", "GROUP BY  a; ", " ", ""})},
    {"alignment_centre", kClauses, [](FormatOptions& o) { o.alignment = 1; },
     lines({"SELECT    a ", " FROM     t ", "WHERE     b = 1 ", "GROUP BY  a; ", " ", ""})},
    {"alignment_unknown_aligns_left", kClauses, [](FormatOptions& o) { o.alignment = 7; },
     lines({"SELECT    a ", "FROM      t ", "WHERE     b = 1 ", "GROUP BY  a; ", " ", ""})},
    {"keyword_case_kept", "Select a From t;", [](FormatOptions& o) { o.keyword_case = 1; },
     lines({"Select    a ", "From      t; ", " ", ""})},
    {"keyword_case_lower", "SELECT A FROM T;", [](FormatOptions& o) { o.keyword_case = 2; },
     lines({"select    A ", "from      T; ", " ", ""})},
    {"and_or_end_their_line", kConjunctions, [](FormatOptions& o) { o.and_or_position = 1; },
     lines({"SELECT    a ", "FROM      t ", "WHERE     x = 1 AND ", "          y = 2 OR ", "          z = 3; ",
            " ", ""})},
    {"and_or_within_the_line", kConjunctions, [](FormatOptions& o) { o.and_or_position = 2; },
     lines({"SELECT    a ", "FROM      t ", "WHERE     x = 1 AND y = 2 OR z = 3; ", " ", ""})},
    {"one_item_per_line", kLists, [](FormatOptions& o) { o.multi_item = 0; },
     lines({"SELECT    a, ", "          b ", "FROM      emp e, ", "          dept d; ", " ", ""})},
    {"new_line_on_select", kSubquery, [](FormatOptions& o) { o.new_line_on_select = 1; },
     lines({"SELECT    a ", "FROM      t ", "WHERE     x IN ( ", "          SELECT    b ", "          FROM      u ",
            "               ); ", " ", ""})},
    {"new_line_after_select", "select a, b from t;", [](FormatOptions& o) { o.new_line_after_select = 1; },
     lines({"SELECT ", "          a, b ", "FROM ", "          t; ", " ", ""})},
    {"wrap_moves_whole_items", "select aaaa, bbbb, cccc, dddd from t;", [](FormatOptions& o) { o.wrap_length = 20; },
     lines({"SELECT    aaaa, bbbb ", "          , cccc, ", "          dddd ", "FROM      t; ", " ", ""})},
    // After a given-back aliased item, the next one is whole again: "dept d,"
    // wraps as one item, where "dept" alone would still fit.
    {"alias_after_a_given_back_one_wraps_whole", "select x from emp, dept d, y;",
     [](FormatOptions& o) { o.wrap_length = 20; },
     lines({"SELECT    x ", "FROM      emp, ", "          dept d, y; ", " ", ""})},
    {"alias_after_a_given_back_keyword_wraps_whole", "select distinct dept d, y from t;",
     [](FormatOptions& o) { o.wrap_length = 20; },
     lines({"SELECT    DISTINCT ", "          dept d, y ", "FROM      t; ", " ", ""})},
    {"no_wrap_when_disabled", "select aaaa, bbbb, cccc, dddd from t;",
     [](FormatOptions& o) { o.wrap_enabled = 0; o.wrap_length = 20; },
     lines({"SELECT    aaaa, bbbb, cccc, dddd ", "FROM      t; ", " ", ""})},
    {"close_paren_as_item", kSubquery, [](FormatOptions& o) { o.match_parenthesis = 0; },
     lines({"SELECT    a ", "FROM      t ", "WHERE     x IN (SELECT    b ", "                FROM      u); ", " ", ""})},
    {"interval", "select a from t;", [](FormatOptions& o) { o.interval = 2; },
     lines({"SELECT  a ", "FROM    t; ", " ", ""})},
    {"starting_indent", "select a from t;", [](FormatOptions& o) { o.starting_indent = 4; },
     lines({"    SELECT    a ", "    FROM      t; ", " ", ""})},
    {"utf8_letters_belong_to_the_name", "select ab\xC3\xA9 from t;", [](FormatOptions& o) { o.wrap_length = 13; },
     lines({"SELECT    ", "          ab\xC3\xA9 ", "FROM      t; ", " ", ""})},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Options, Layout, ::testing::ValuesIn(kOptionLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// Constructs of today's SQL, each read as PostgreSQL reads it, so that no
// blank or line break the layout adds changes what the statement means.
// clang-format off
const LayoutCase kConstructLayouts[] = {
    {"cast_and_assignment_stay_whole", "select abcdef::int, a := 1 from t;",
     [](FormatOptions& o) { o.wrap_length = 17; },
     lines({"SELECT    abcdef ", "          ::int, ", "          a := 1 ", "FROM      t; ", " ", ""})},
    {"dollar_quoted_strings_are_copied",
     "create function f() returns int as $$ select  a,b\n  from t; $$ language sql;\n"
     "select $body$ x $$ y $body$, $1, $tmp from t;",
     {},
     lines({" ", "CREATE    function f() returns int AS $$ select  a,b", "  from t; $$ language sql; ", " ",
            "SELECT    $body$ x $$ y $body$, $1, $tmp ", "FROM      t; ", " ", ""})},
    {"dollar_quoted_string_is_not_wrapped_inside", "select $$a,b,c,d,e,f,g$$ from t;",
     [](FormatOptions& o) { o.wrap_length = 14; }, lines({"SELECT    $$a,b,c,d,e,f,g$$ ", "FROM      t; ", " ", ""})},
    // Read as standard: under auto its backtick would make it MySQL, where "#" begins a comment.
    {"operator_runs_stay_whole",
     "select a->>'k', b @> c, d <-> e, a=-1, a<>-1, a!=-1, @x, #tmp, `col` from t where f(x => 1);",
     [](FormatOptions& o) { o.dialect = static_cast<int16_t>(Dialect::kStandard); },
     lines({"SELECT    a->>'k', b @> c, d <-> e, a = - 1, a<> - 1, a!=-1, @x, #tmp, `col` ", "FROM      t ",
            "WHERE     f(x => 1); ", " ", ""})},
    {"comment_opener_inside_an_operator_run", "select a*/* c */b, a+-- d\nc from t;", {},
     lines({"SELECT    a * /* c */", "          b, a + -- d", "          c ", "FROM      t; ", " ", ""})},
    {"doubled_quotes_stay_in_their_string", "select abcdefgh, 'it''s', \"a\"\"b\" from t;",
     [](FormatOptions& o) { o.wrap_length = 25; },
     lines({"SELECT    abcdefgh, ", "          'it''s', \"a\"\"b\" ", "FROM      t; ", " ", ""})},
    {"prefixed_literals_stay_whole", "select E'a\\'b', B'1', X'1F', N'x', U&'x', U&\"x\" from t;",
     [](FormatOptions& o) { o.wrap_length = 14; },
     lines({"SELECT    ", "          E'a\\'b' ", "          , ", "          B'1' ", "          , ", "          X'1F' ",
            "          , ", "          N'x' ", "          , ", "          U&'x' ", "          , ", "          U&\"x\" ",
            "FROM      t; ", " ", ""})},
    {"numbers_stay_whole", "select 0x1F, 0o17, 0b101, 1_000_000, 1_0.5e1_0 from t;",
     [](FormatOptions& o) { o.wrap_length = 14; },
     lines({"SELECT    0x1F ", "          , ", "          0o17 ", "          , ", "          0b101 ", "          , ",
            "          1_000_000 ", "          , ", "          1_0.5e1_0 ", "FROM      t; ", " ", ""})},
    {"backslash_escapes_a_quote_by_default", "select 'a\\\\', b from t where c = 'x';", {},
     lines({"SELECT    'a\\\\', b ", "FROM      t ", "WHERE     c = 'x'; ", " ", ""})},
    {"backslash_is_ordinary_without_escapes", "select 'C:\\', \"q\\\", b, E'\\'' from t where c = 'x';",
     [](FormatOptions& o) { o.backslash_escapes = 0; },
     lines({"SELECT    'C:\\', \"q\\\", b, E'\\'' ", "FROM      t ", "WHERE     c = 'x'; ", " ", ""})},
    // With escapes the string runs on past "-- " to the next quote; without,
    // it ends after the backslash and a line comment follows.
    {"backslash_escapes_run_the_string_on", "select 'C:\\', b -- '\nfrom t where c = 'x';",
     [](FormatOptions& o) { o.backslash_escapes = 1; },
     lines({"SELECT    'C:\\', b -- ' ", "FROM      t ", "WHERE     c = 'x'; ", " ", ""})},
    {"no_backslash_escapes_end_the_string", "select 'C:\\', b -- '\nfrom t where c = 'x';",
     [](FormatOptions& o) { o.backslash_escapes = 0; },
     lines({"SELECT    'C:\\', b -- '", "FROM      t ", "WHERE     c = 'x'; ", " ", ""})},
    {"utf8_names_stay_whole", "select caf\xC3\xA9, \xE5\x90\x8D\xE5\x89\x8D from t;",
     [](FormatOptions& o) { o.wrap_length = 14; },
     lines({"SELECT    ", "          caf\xC3\xA9 ", "          , ", "          \xE5\x90\x8D\xE5\x89\x8D ", "FROM      t; ",
            " ", ""})},
    {"block_comments_nest", "select a /* x /* y */ z */ from t;", {},
     lines({"SELECT    a /* x /* y */ z */", "FROM      t; ", " ", ""})},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Constructs, Layout, ::testing::ValuesIn(kConstructLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// The readings of each dialect: its quoted identifiers, variables, comments
// and literals are whole tokens, and nothing the layout adds between tokens
// changes what its own client reads.
void read_as(FormatOptions& options, Dialect dialect) {
  // The option is a 16-bit number like the others in the options table, and an enum class does not
  // convert to it by itself, hence the cast. Only the dialect is set: a row that also needs a wrap
  // length or a backslash reading sets it beside this call. Naming the dialect keeps a row from
  // depending on what its text looks like, and lets like texts be read in different ways: "source
  // x" is a client command of its own line under kMysql and plain SQL under kSqlServer.
  options.dialect = static_cast<int16_t>(dialect);
}

// clang-format off
const LayoutCase kDialectLayouts[] = {
    {"backtick_identifiers_are_one_token", "select `a b`, `x``y` from t;",
     [](FormatOptions& o) { read_as(o, Dialect::kMysql); o.wrap_length = 14; },
     lines({"SELECT    ", "          `a b` ", "          , ", "          `x``y` ", "FROM      t; ", " ", ""})},
    {"bracket_identifiers_are_one_token", "select [Order Details], [a]]b] from t;",
     [](FormatOptions& o) { read_as(o, Dialect::kSqlServer); o.wrap_length = 14; },
     lines({"SELECT    ", "          [Order Details] ", "          , ", "          [a]]b] ", "FROM      t; ", " ", ""})},
    {"brackets_stay_subscripts_in_postgresql", "select a[1], [x y] from t;",
     [](FormatOptions& o) { read_as(o, Dialect::kPostgresql); o.wrap_length = 14; },
     lines({"SELECT    a[1] ", "          , [x ", "          y] ", "FROM      t; ", " ", ""})},
    {"sigils_stay_with_their_names", "select @abcdef, @@rowcount, #tmp, ##g, :1, ?1 from t;",
     [](FormatOptions& o) { o.wrap_length = 12; },
     lines({"SELECT    ", "          @abcdef ", "          , ", "          @@rowcount ", "          , ", "          #tmp ", "          , ", "          ##g ", "          , ", "          :1 ", "          , ", "          ?1 ", "FROM      t; ", " ", ""})},
    // Where "@" begins a variable, an operator run ends before it, so that no
    // wrap parts a variable from its sigil; elsewhere "@" goes on with the run.
    {"operator_ends_before_a_mysql_variable", "select 1;\nset @a=@@SQL_MODE, x='y';",
     [](FormatOptions& o) { read_as(o, Dialect::kMysql); o.wrap_length = 20; },
     lines({"SELECT    1; ", " ", "SET @a = @@SQL_MODE, ", "          x = 'y'; ", " ", ""})},
    {"operator_ends_before_a_tsql_variable", "select price from t where price >@lolimit;",
     [](FormatOptions& o) { read_as(o, Dialect::kSqlServer); o.wrap_length = 20; },
     lines({"SELECT    price ", "FROM      t ", "WHERE     price > ", "          @lolimit; ", " ", ""})},
    {"at_goes_on_with_an_operator_without_variables", "select a=@@b, c >@d from t;",
     [](FormatOptions& o) { read_as(o, Dialect::kStandard); o.wrap_length = 20; },
     lines({"SELECT    a=@@b, c ", "          >@d ", "FROM      t; ", " ", ""})},
    {"parameter_and_jsonb_operators", "select $1, a ?| b, c ?& d, e = ? from t;",
     [](FormatOptions& o) { read_as(o, Dialect::kPostgresql); },
     lines({"SELECT    $1, a ?| b, c ?& d, e = ? ", "FROM      t; ", " ", ""})},
    {"mysql_line_comments", "select a --1\n, b # c\n, c -- d\nfrom t;",
     [](FormatOptions& o) { read_as(o, Dialect::kMysql); },
     lines({"SELECT    a - - 1 , b # c", "          , c -- d", "FROM      t; ", " ", ""})},
    // Past the first piece the comment goes on to its line end, and at the
    // input's end it is followed by a line break as at a line end.
    {"mysql_hash_comment_longer_than_its_first_piece",
     "select a # " + std::string(200, 'x') + "\n, b from t; # end",
     [](FormatOptions& o) { read_as(o, Dialect::kMysql); },
     lines({"SELECT    a # " + std::string(200, 'x'), "          , b ", "FROM      t; ", " ", "# end", ""})},
    {"hash_is_an_operator_elsewhere", "select a #- b, #tmp from t;",
     [](FormatOptions& o) { read_as(o, Dialect::kStandard); },
     lines({"SELECT    a #- b, #tmp ", "FROM      t; ", " ", ""})},
    {"mysql_comments_do_not_nest", "select a /*! x /* y */ z from t;",
     [](FormatOptions& o) { read_as(o, Dialect::kMysql); },
     lines({"SELECT    a /*! x /* y */", "          z ", "FROM      t; ", " ", ""})},
    {"oracle_q_quotes", "select q'[it's]', nq'{a}b}', q'!x'!', q'<a>' from t;",
     [](FormatOptions& o) { read_as(o, Dialect::kOracle); o.wrap_length = 14; },
     lines({"SELECT    q'[it's]' ", "          , ", "          nq'{a}b}' ", "          , ", "          q'!x'!' ", "          , ", "          q'<a>' ", "FROM      t; ", " ", ""})},
    {"q_is_a_name_without_q_quotes", "select q'[it]', 'x' from t;",
     [](FormatOptions& o) { read_as(o, Dialect::kPostgresql); },
     lines({"SELECT    q'[it]', 'x' ", "FROM      t; ", " ", ""})},
    {"introducer_and_prefixes_stay_with_their_string", "select _utf8mb4'abc', N'x' from t;",
     [](FormatOptions& o) { o.wrap_length = 14; },
     lines({"SELECT    ", "          _utf8mb4'abc' ", "          , ", "          N'x' ", "FROM      t; ", " ", ""})},
    {"string_continuation_keeps_its_line_break", "select 'a'\n  'b', 'c' 'd' from t;",
     [](FormatOptions& o) { read_as(o, Dialect::kStandard); },
     lines({"SELECT    'a' ", "          'b', 'c' 'd' ", "FROM      t; ", " ", ""})},
    {"function_name_keeps_its_paren", "select abcdef, count(x), f(select 1) from t;",
     [](FormatOptions& o) { o.wrap_length = 14; },
     lines({"SELECT    ", "          abcdef ", "          , ", "          count( ", "                x ", "               ) ", "          , f(SELECT    ", "                        1 ", "             ) ", "FROM      t; ", " ", ""})},
    // SQLite stores a column's declared type as written: no wrap or blank
    // enters it, in every reading (a file may show no sign of SQLite); the
    // column's name, its constraints, calls, keywords before a "(" and names
    // outside a column list keep their layout.
    {"declared_types_stay_as_written",
     "create table t (abc numeric(10,2), b varchar( 30 ), c unsigned big int, d int not null, primary key (abc));\nselect round(a, 2), abs(-1) from t left join u on y in(1,2);",
     [](FormatOptions& o) { read_as(o, Dialect::kStandard); o.wrap_length = 20; },
     lines({"CREATE TABLE    t ( ", "                   abc ", "                   numeric(10,2) ", "                   , ", "                   b ", "                   varchar( 30 ) ", "                   , ", "                   c ", "                   unsigned big int, ", "                   d ", "                   int ", "                   not null, ", "                   primary ", "                   key ", "                   ( ", "                    abc ", "                   ) ", "                  ); ", " ", "SELECT    round(a, 2 ", "          ), abs(-1) ", "FROM      t left ", "          join u ", "ON        y IN(1, 2) ", "          ; ", " ", ""})},
    {"keywords_before_a_paren_stay_keywords", "select a from t where x in(1) and exists(select 1);",
     [](FormatOptions& o) { read_as(o, Dialect::kStandard); },
     lines({"SELECT    a ", "FROM      t ", "WHERE     x IN(1) ", "          AND EXISTS(SELECT    1); ", " ", ""})},
    {"create_or_replace_is_one_phrase", "create or replace view v as select a from t;",
     [](FormatOptions& o) { read_as(o, Dialect::kStandard); },
     lines({"CREATE OR REPLACE    VIEW v AS SELECT    a ", "                               FROM      t; ", " ", ""})},
    {"backslash_as_postgresql_reads_it", "select 'C:\\', b from t where c = 'x';",
     [](FormatOptions& o) { read_as(o, Dialect::kPostgresql); o.backslash_escapes = kBackslashAsDialect; },
     lines({"SELECT    'C:\\', b ", "FROM      t ", "WHERE     c = 'x'; ", " ", ""})},
    {"backslash_as_mysql_reads_it", "select 'C:\\', b from t where c = ''x';",
     [](FormatOptions& o) { read_as(o, Dialect::kMysql); o.backslash_escapes = kBackslashAsDialect; },
     lines({"SELECT    'C:\\', b from t where c = ''x'; ", " ", ""})},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Dialects, Layout, ::testing::ValuesIn(kDialectLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// The commands of each dialect's client are lines of their own, copied as
// written; each ends the statement before it, and nothing the layout writes
// is read by the client as one, or joins a line to the next.
// clang-format off
const LayoutCase kClientCommandLayouts[] = {
    {"go_lines_end_batches", "create table t (n int)\nGO\ninsert into t values (1)\n  go 3\nselect n from t\ngo",
     [](FormatOptions& o) { read_as(o, Dialect::kSqlServer); },
     "CREATE TABLE    t (n int) \nGO\nINSERT INTO    t \nVALUES         (1) \n  go 3\nSELECT    n \nFROM      t \ngo"},
    {"go_needs_a_line_of_its_own", "select a\ngo, b from t\ngo 2 x;",
     [](FormatOptions& o) { read_as(o, Dialect::kSqlServer); },
     lines({"SELECT    a go, b ", "FROM      t go 2 x; ", " ", ""})},
    {"go_is_sql_in_standard", "select a from t\nGO\n", [](FormatOptions& o) { read_as(o, Dialect::kStandard); },
     lines({"SELECT    a ", "FROM      t GO "})},
    {"delimiter_block", "delimiter //\ncreate procedure p() begin select 1; end//\ndelimiter ;\ncall p();",
     [](FormatOptions& o) { read_as(o, Dialect::kMysql); },
     lines({"delimiter //", " ", "CREATE    procedure p() begin SELECT    1; ", " ",
            "                                        end// ", " ", "delimiter ;",
            "                                        call p(); ", " ", ""})},
    {"delimiter_within_a_name_and_not_in_a_string",
     "DELIMITER $$\nCREATE TRIGGER tr BEFORE INSERT ON t FOR EACH ROW SET @a = '$$'$$\nDELIMITER ;\n",
     [](FormatOptions& o) { read_as(o, Dialect::kMysql); },
     lines({"DELIMITER $$", " ", "CREATE    TRIGGER tr BEFORE INSERT ", "ON        t FOR EACH ROW ",
            "SET       @a = '$$'$$ ", " ", "DELIMITER ;", ""})},
    {"mysql_source_and_use_lines_are_kept",
     "use a_rather_long_database_name;\nselect a from t;\nsource x.sql ;\n\\. y.sql\nSELECT b from t;\nselect c\nuse d;",
     [](FormatOptions& o) { read_as(o, Dialect::kMysql); o.wrap_length = 20; },
     lines({"use a_rather_long_database_name;", "SELECT    a ", "FROM      t; ", " ", "source x.sql ;", "\\. y.sql",
            "SELECT    b ", "FROM      t; ", " ", "SELECT    c use d; ", " ", ""})},
    {"source_is_sql_in_sqlserver", "select 1;\nsource x\nuse d;",
     [](FormatOptions& o) { read_as(o, Dialect::kSqlServer); },
     lines({"SELECT    1; ", " ", "          source x use d; ", " ", ""})},
    {"double_semicolon_delimiter", "DELIMITER ;;\nbegin select 1; end;;\nDELIMITER ;\nselect 2;;",
     [](FormatOptions& o) { read_as(o, Dialect::kMysql); },
     lines({"DELIMITER ;;", "begin SELECT 1; ", " ", "          end;; ", " ", "DELIMITER ;", "SELECT    2; ", " ",
            "          ; ", " ", ""})},
    {"sqlplus_lines_at_a_statement_start",
     "SET ECHO ON\nPROMPT a -\n  continued\ncreate table t (a number);\nset transaction read only;\n@@x.sql\nupdate t\nset a = 1;",
     [](FormatOptions& o) { read_as(o, Dialect::kOracle); },
     lines({"SET ECHO ON", "PROMPT a -", "  continued", "CREATE TABLE    t (a number); ", " ",
            "SET transaction read only; ", " ", "@@x.sql", " ", "UPDATE    t ", "SET       a = 1; ", " ", ""})},
    {"plsql_block_ends_at_its_slash_line", "begin\n  update t set a = 1;\nSET y\nend;\n/\nSET ECHO OFF\n",
     [](FormatOptions& o) { read_as(o, Dialect::kOracle); },
     lines({"begin ", "UPDATE    t ", "SET       a = 1; ", " ", "SET y end; ", " ", "/", "SET ECHO OFF", ""})},
    {"minus_never_ends_a_line_and_a_written_continuation_stays",
     "select a -\n b, c from t where x = - 86.12 and y between -100.5 and -86.12;",
     [](FormatOptions& o) { read_as(o, Dialect::kOracle); o.wrap_length = 20; },
     lines({"SELECT    a -", "          b, c ", "FROM      t ", "WHERE     x = - 86.12 ", "          AND y ",
            "          BETWEEN - 100.5 ", "          AND - 86.12 ", "          ; ", " ", ""})},
    {"operator_ending_in_minus_keeps_its_line_break", "select 'a'||-  \n'b', c - d from dual;",
     [](FormatOptions& o) { read_as(o, Dialect::kOracle); },
     lines({"SELECT    'a'||-", "          'b', c - d ", "FROM      dual; ", " ", ""})},
    {"sqlplus_substitution_variables_and_buffer_end",
     "select &col, &&tab_name from t where a = &x and b & c\n.\nselect e&f from t;",
     [](FormatOptions& o) { read_as(o, Dialect::kOracle); o.wrap_length = 16; },
     lines({"SELECT    &col, ", "          &&tab_name ", "FROM      t ", "WHERE     a = &x ", "          AND b ",
            "          & c ", ".", "SELECT    e&f ", "FROM      t; ", " ", ""})},
    {"ampersand_is_an_operator_elsewhere", "select e&f, g&&h from t;",
     [](FormatOptions& o) { read_as(o, Dialect::kPostgresql); o.wrap_length = 16; },
     lines({"SELECT    e & f, ", "          g&&h ", "FROM      t; ", " ", ""})},
    {"no_empty_line_inside_a_sqlplus_statement", "alter table t -- c\nmodify (a number);",
     [](FormatOptions& o) { read_as(o, Dialect::kOracle); },
     lines({"alter TABLE t -- c", "MODIFY    (a number); ", " ", ""})},
    {"tsql_body_ends_at_go", "create procedure p as begin select 1; select 2; end\ngo\nexec p",
     [](FormatOptions& o) { read_as(o, Dialect::kSqlServer); },
     lines({" ", "CREATE    procedure p AS begin SELECT    1; ", " ", "SELECT    2; ", " ", "          end ", "go",
            "          exec p"})},
    // Client commands belong to scripts: an embedded statement holds none.
    {"no_client_commands_in_embedded_sql", "EXEC SQL SELECT a INTO :b FROM t\nGO;\n",
     [](FormatOptions& o) { read_as(o, Dialect::kSqlServer); },
     lines({"EXEC SQL SELECT    a ", "         INTO      :b ", "         FROM      t GO;", ""})},
    {"psql_lines_and_copy_data",
     "\\set ON_ERROR_STOP on\ncopy t (a, b) from stdin;\n1\tone,  two\n\\.\nselect a from t \\gx\n\\echo done",
     [](FormatOptions& o) { read_as(o, Dialect::kPostgresql); },
     lines({"\\set ON_ERROR_STOP on", "copy t (a, b) ", "FROM stdin;", "1\tone,  two", "\\.",
            "SELECT    a ", "FROM      t ", "\\gx", "\\echo done"})},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(ClientCommands, Layout, ::testing::ValuesIn(kClientCommandLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// Host source: text outside embedded statements is copied byte for byte.
// clang-format off
const LayoutCase kEmbeddedLayouts[] = {
    {"worked_example", "    EXEC SQL UPDATE emp SET sal = :sal WHERE empno = :id;\n", {},
     lines({"    EXEC SQL ", "    UPDATE    emp ", "    SET       sal = :sal ", "    WHERE     empno = :id;", ""})},
    {"select_into_at_its_column", "    EXEC SQL SELECT a INTO :b FROM t;\n", {},
     lines({"    EXEC SQL SELECT    a ", "             INTO      :b ", "             FROM      t;", ""})},
    {"declare_section_stays_host_text",
     "int f() {\n  exec sql begin declare section;\n  int x; /* 'q */\n  exec sql end declare section;\n"
     "  exec sql commit;\n}\n",
     {},
     lines({"int f() {", "  EXEC SQL BEGIN DECLARE SECTION;", "  int x; /* 'q */", "  EXEC SQL END DECLARE SECTION;",
            "  EXEC SQL ", "  COMMIT    ;", "}", ""})},
    {"exec_sql_needs_a_word_end", "exec sqlite(db);\nEXEC SQL COMMIT;\n", {},
     lines({"exec sqlite(db);", "EXEC SQL ", "COMMIT    ;", ""})},
    {"exec_sql_in_host_comments_and_strings_is_host_text",
     "/* exec sql select a; */\nprintf(\"exec sql \\\"x\\\";\"); c = '\\''; // exec sql x;\nEXEC SQL COMMIT;\n", {},
     lines({"/* exec sql select a; */", "printf(\"exec sql \\\"x\\\";\"); c = '\\''; // exec sql x;", "EXEC SQL ",
            "COMMIT    ;", ""})},
    {"semicolon_before_host_text_on_its_line_keeps_its_break",
     "int f() {\n    EXEC SQL SELECT a INTO :b FROM t; \n    EXEC SQL COMMIT; x = 1;\n}\n", {},
     lines({"int f() {", "    EXEC SQL SELECT    a ", "             INTO      :b ", "             FROM      t; ",
            "    EXEC SQL ", "    COMMIT    ; ", " x = 1;", "}", ""})},
    {"dollar_quote_in_an_embedded_statement", "EXEC SQL SELECT $$;$$ INTO :a FROM t;\n", {},
     lines({"EXEC SQL SELECT    $$;$$ ", "         INTO      :a ", "         FROM      t;", ""})},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Embedded, Layout, ::testing::ValuesIn(kEmbeddedLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// Regions between the switches "vemo: off" and "vemo: on" stay as written,
// switches included; a comment that says more switches nothing.
// clang-format off
const LayoutCase kRegionsLeftAsWritten[] = {
    {"line_comment_switches", "select a from t;\n-- vemo: off\nselect   x,\n  y from z;\n-- vemo: on\nselect b from u;", {},
     lines({"SELECT    a ", "FROM      t; ", " ", "-- vemo: off", "select   x,", "  y from z;", "-- vemo: on",
            "SELECT    b ", "FROM      u; ", " ", ""})},
    {"block_comment_switches_within_a_line", "select a /* vemo: off */ from   t ;  /* Vemo:On */ where x=1;", {},
     lines({"SELECT    a /* vemo: off */ from   t ;  /* Vemo:On */", "WHERE     x = 1; ", " ", ""})},
    {"region_to_the_end_of_the_text", "select a from t; --VEMO: OFF\ninsert into  t values (1,  2);\n", {},
     lines({"SELECT    a ", "FROM      t; ", " ", "--VEMO: OFF", "insert into  t values (1,  2);", ""})},
    {"only_the_closing_switch_counts_inside", "-- vemo: off\nselect  1;\n-- vemo: off\n/* vemo: on*/ select  2;", {},
     lines({"-- vemo: off", "select  1;", "-- vemo: off", "/* vemo: on*/", "SELECT    2; ", " ", ""})},
    {"a_comment_that_says_more_is_a_comment", "select 1 from t; -- vemo: off for now\nselect  2  from t;", {},
     lines({"SELECT    1 ", "FROM      t; ", " ", "-- vemo: off for now", "SELECT    2 ", "FROM      t; ", " ", ""})},
    {"embedded_statement_region", "int f() {\n  EXEC SQL -- vemo: off\n    select  a  into :b from t;\n  x = 1;\n}\n", {},
     lines({"int f() {", "  EXEC SQL -- vemo: off", "    select  a  into :b from t;", "  x = 1;", "}", ""})},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(RegionsLeftAsWritten, Layout, ::testing::ValuesIn(kRegionsLeftAsWritten),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vemo
