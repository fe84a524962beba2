// Which dialect auto takes a file for, from the signals the detection pass
// meets and the file's name, and what the run says about it.
#include "engine/dialect_signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/engine_test_support.h"

namespace vemo {
namespace {

constexpr std::string_view kBackslashNotice =
    "Backslashes in strings: read as standard SQL; choose with --dialect=mysql\n";

// The dialect named by the run's "Dialect: " notice, or what the run showed
// instead when it has none.
std::string chosen_dialect(const testing::RunResult& run) {
  for (const std::string& message : run.messages) {
    if (message.starts_with("Dialect: ")) return message.substr(9, message.find(' ', 9) - 9);
  }
  return run.messages.empty() ? "(nothing shown)" : run.messages.front();
}

testing::RunResult run_auto(std::string_view input, const std::string& name = "script.sql",
                            int16_t backslash_escapes = kBackslashAsDialect) {
  return testing::format_text(input, [&](Engine& engine) {
    engine.source_name = name;
    engine.format_options.backslash_escapes = backslash_escapes;
  });
}

struct SignalCase {
  const char* what;
  std::string name;
  std::string input;
  std::string dialect;
};

TEST(DialectSignals, AutoTakesTheDialectTheFileShows) {
  const std::string embedded = "int n;\nEXEC SQL SELECT a INTO :n FROM t;\n";
  const SignalCase cases[] = {
      // The file's name decides, also over what its text shows.
      {"pgc name", "prog.pgc", embedded, "postgresql"},
      {"pc name", "prog.pc", embedded, "oracle"},
      {"pc name in capitals", "PROG.PC", embedded, "oracle"},
      {"sqc name", "prog.sqc", embedded, "standard"},
      {"name over text", "q.pc", "int main(void) { EXEC SQL select `a` from t; }\n", "oracle"},
      // Host text before the first EXEC SQL is no SQL.
      {"host text shows nothing", "prog.cpp", "std::string s;\n" + embedded, "standard"},
      // Each strong signal on its own.
      {"DELIMITER line", "", "DELIMITER //\ncreate procedure p() begin select 1; end//\nDELIMITER ;\n", "mysql"},
      {"GO line", "", "select a from t\nGO\n", "sqlserver"},
      {"GO line with a count", "", "select a from t\n  go 5\n", "sqlserver"},
      {"version comment", "", "/*!40101 SET NAMES utf8 */;\nselect a from t;\n", "mysql"},
      {"backtick name", "", "select `a` from t;\n", "mysql"},
      {"E string", "", "select E'a\\nb' from t;\n", "postgresql"},
      {"cast", "", "select a::int from t;\n", "postgresql"},
      {"LANGUAGE plpgsql", "", "create function f() returns int as 'select 1' language plpgsql;\n", "postgresql"},
      {"ENGINE=", "", "create table t (a int) engine=InnoDB;\n", "mysql"},
      {"AUTO_INCREMENT", "", "create table t (id int auto_increment);\n", "mysql"},
      {"NVARCHAR", "", "create table t (n nvarchar(10));\n", "sqlserver"},
      {"IDENTITY(", "", "create table t (id int identity(1,1));\n", "sqlserver"},
      {"q-quote", "", "select q'[it's]' from t;\n", "oracle"},
      {"VARCHAR2", "", "create table t (a varchar2(10));\n", "oracle"},
      {"NVARCHAR2", "", "create table t (a nvarchar2(10));\n", "oracle"},
      {"slash after a block", "", "begin\n  null;\nend;\n/\nselect a from t;\n", "oracle"},
      {"slash after a named block", "", "create procedure p as begin null; end p;\n/\n", "oracle"},
      {"slash after a blank line", "", "create procedure p as begin null; end;\n\n  /\n", "oracle"},
      {"SQL*Plus line", "", "REM the setup\nselect a from t;\n", "oracle"},
      {"SQL*Plus setting", "", "set define off\nselect a from t;\n", "oracle"},
      {"SET of SQL", "", "set names utf8;\nselect a from t;\n", "standard"},
      {"psql line", "", "\\connect shop\nselect a from t;\n", "postgresql"},
      {"COPY data end", "", "COPY t (a) FROM stdin;\n1\n\\.\n", "postgresql"},
      {"PRAGMA", "", "PRAGMA foreign_keys = ON;\nselect a from t;\n", "sqlite"},
      {"AUTOINCREMENT", "", "create table t (id integer primary key autoincrement);\n", "sqlite"},
      // Signal words count only whole, and client commands only alone at a line start.
      {"word inside a name", "", "update t set myengine = 1, xauto_increment = 2;\n", "standard"},
      {"DELIMITER inside a line", "", "select delimiter x from t;\n", "standard"},
      {"GO ending a word", "", "select algo\nfrom t;\n", "standard"},
      {"slash after a statement", "", "select a from t;\n/\n", "standard"},
      {"E ending a name", "", "select typE'x' from t;\n", "standard"},
      {"E ending another string", "", "select 'C/E'-\n from t;\n", "standard"},
      // Weak signals alone decide nothing, and between strong ones they break a tie.
      {"variable alone", "", "select @x from t;\n", "standard"},
      {"bracket alone", "", "select a[1] from t;\n", "standard"},
      {"dollar quote alone", "", "select $$a$$ from t;\n", "standard"},
      {"tie by table order", "", "create table t (a int auto_increment, b nvarchar(5));\n", "mysql"},
      {"tie broken by a bracket", "", "create table t (a int auto_increment, b nvarchar(5));\nselect [c] from t;\n", "sqlserver"},
      {"tie broken by dollars", "", "select a::int, `b` from t;\nselect $$x$$ from u;\n", "postgresql"},
      {"more strong signals win", "", "create table t (a int auto_increment, b nvarchar(5)) engine=x;\n", "mysql"},
      // Inside comments and strings signals count for nothing.
      {"in a line comment", "", "-- `a`\nselect a from t;\n", "standard"},
      {"in a block comment", "", "/* engine=x */ select a from t;\n", "standard"},
      {"in a string", "", "select 'a::b', 'GO\n' from t;\n", "standard"},
      {"in a quoted name", "", "select \"`x`\" from t;\n", "standard"},
      // An odd quote in a comment of one dialect opens no string that hides the rest.
      {"quote in a hash comment", "", "select a from t; # don't\nselect `b` from u where c = 'x';\n", "mysql"},
      // Read the standard way, 'It\'s' leaves a quote open; the next line's
      // backticks still count.
      {"escaped quote in a string", "", "select 'It\\'s' as a from t;\ninsert into `u` values (1);\n", "mysql"},
      {"quote in a backtick name", "", "select `it's` from t where c = 'x' and d = 1;\n", "mysql"},
      // The q-quote hides not the cast after it, which then ties with it and
      // comes first in the table.
      {"quote in a q-quote", "", "select q'[it's]' from t;\nselect a::int from u where b = 'x';\n", "postgresql"},
  };
  for (const SignalCase& c : cases) {
    EXPECT_EQ(chosen_dialect(run_auto(c.input, c.name)), c.dialect) << c.what;
  }
}

// A "#" that begins no comment, before a line longer than the scanner's
// largest token: the detection pass reads on after it.
TEST(DialectSignals, TempTableBeforeALongLineIsNoLongToken) {
  std::string rows;
  for (int row = 0; row < 300000; ++row) rows += "(1),";
  const testing::RunResult run = run_auto("insert into #t values " + rows + "(2);\nselect `a` from t;\n");
  EXPECT_EQ(run.result, FormatResult::kOk);
  EXPECT_EQ(chosen_dialect(run), "mysql");
}

TEST(DialectSignals, ResolvedDialectGivesTheFormattingPassItsReadings) {
  // As MySQL: "#" begins a comment to the line end.
  EXPECT_EQ(run_auto("select `a` # b, c\nfrom t;\n").output,
            testing::lines({"SELECT    `a` # b, c", "FROM      t; ", " ", ""}));
  // As Oracle (by its q-quote): q'...' is one string.
  EXPECT_EQ(run_auto("select q'[a, b]' from t;\n", "x.sql").output,
            testing::lines({"SELECT    q'[a, b]' ", "FROM      t; ", " ", ""}));
}

TEST(DialectSignals, AmbiguousBackslashesReadAsStandardWithANotice) {
  const std::string input = "select 'C:\\', b from t where c = 'x';\n";
  const testing::RunResult run = run_auto(input);
  EXPECT_EQ(chosen_dialect(run), "standard");
  ASSERT_FALSE(run.messages.empty());
  EXPECT_EQ(run.messages.back(), kBackslashNotice);
  EXPECT_EQ(run.output,
            testing::lines({"SELECT    'C:\\', b ", "FROM      t ", "WHERE     c = 'x'; ", " ", ""}));

  const auto notice_shown = [](const testing::RunResult& shown) {
    return std::count(shown.messages.begin(), shown.messages.end(), kBackslashNotice) != 0;
  };
  // A MySQL signal decides; a backslash that ends no quote cuts nothing
  // differently; a forced backslash reading leaves nothing to choose.
  // (Read with escapes, the string runs on to the quote in the comment.)
  const testing::RunResult mysql = run_auto("select `a`, 'C:\\', b -- '\nfrom t where c = 'x';\n");
  EXPECT_EQ(chosen_dialect(mysql), "mysql");
  EXPECT_FALSE(notice_shown(mysql));
  EXPECT_EQ(mysql.output,
            testing::lines({"SELECT    `a`, 'C:\\', b -- ' ", "FROM      t ", "WHERE     c = 'x'; ", " ", ""}));
  EXPECT_FALSE(notice_shown(run_auto("select 'a\\nb', 'c' from t;\n")));
  EXPECT_FALSE(notice_shown(run_auto(input, "script.sql", 1)));
  EXPECT_FALSE(notice_shown(run_auto(input, "script.sql", 0)));
}

TEST(DialectSignals, SetDialectIsNamedAsSet) {
  const testing::RunResult run = testing::format_text("select `a` from t;\n", [](Engine& engine) {
    engine.format_options.dialect = static_cast<int16_t>(Dialect::kOracle);
  });
  ASSERT_FALSE(run.messages.empty());
  EXPECT_EQ(run.messages.front(), "Dialect: oracle (as set)\n");
}

}  // namespace
}  // namespace vemo
