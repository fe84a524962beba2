// Runs the built vemo-format as a user would: pipes, files, in place, --check,
// -j and the exit statuses, in a fresh folder per test.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_test_support.h"
#include "engine/engine_state.h"
#include "engine/engine_test_support.h"
#include "platform/base/base_test_support.h"

namespace {

namespace fs = std::filesystem;

using vemo::testing::Finished;

// What the engine itself makes of the text, for comparison with the program's output.
std::string engine_output(std::string_view text, bool crlf, int16_t keyword_case = 0) {
  // Each call states the three things that decide the expected text: the input, whether lines end
  // in CR LF, and the keyword case. The lambda sets that one format option and leaves the others
  // as format_text provides them.
  const vemo::testing::RunResult run = vemo::testing::format_text(
      text, [&](vemo::Engine& engine) { engine.format_options.keyword_case = keyword_case; }, crlf);
  // EXPECT rather than ASSERT, since a function that returns a value cannot hold a fatal
  // assertion; a failure here marks the calling test as failed and the comparison still runs.
  EXPECT_EQ(run.result, vemo::FormatResult::kOk);
  return run.output;
}

// Each test gets its own fixture object, so files written by one test are not seen by another.
// Tests name files relative to the folder, which also keeps its path out of the expected messages.
class VemoFormatTest : public ::testing::Test {
 protected:
  // With an empty folder_, folder_ / "a.sql" would be a relative name and the test would write in
  // the current directory; a fatal failure here keeps the test body from running.
  void SetUp() override { ASSERT_FALSE(folder_.empty()); }

  // Runs the program in the test's folder with the given arguments.
  Finished run(const std::vector<std::string>& args, const std::string& input = "") {
    return vemo::testing::run_program(VEMO_FORMAT_PROGRAM, args, folder_, input);
  }

  // Must stay declared before folder_: members are initialized in declaration order, and folder_
  // takes its value from temp_.path().
  vemo::TestFolder temp_;
  const fs::path folder_ = temp_.path();
};

// One long line with a single line feed, at its very end; the CR LF case below relies on that. The
// keywords are lower case, so the default formatting has something to change.
const std::string kOrders =
    "select o.id, c.name, sum(l.amount) total from orders o join customers c on c.id = "
    "o.customer_id "
    "join lines l on l.order_id = o.id where o.placed > '2024-01-01' and c.country = 'NL' "
    "group by o.id, c.name;\n";
// The statement stands eight columns in, inside C code, which is what the test of the next file's
// margin needs.
const std::string kEmbedded =
    "int main(void)\n{\n        EXEC SQL select name into :name from staff where id = :id;\n"
    "        return 0;\n}\n";
const std::string kProse = "Dear reader, nothing to format here.\n";

TEST_F(VemoFormatTest, StandardInputToStandardOutputKeepsLineEnds) {
  const Finished lf = run({}, kOrders);
  EXPECT_EQ(lf.status, 0) << lf.err;
  EXPECT_EQ(lf.out, engine_output(kOrders, false));
  EXPECT_EQ(lf.err, "");

  std::string crlf_input = kOrders;
  // Puts the CR before the last character, the only line feed, so the input's one line end becomes
  // CR LF.
  crlf_input.insert(crlf_input.size() - 1, "\r");
  const Finished crlf = run({"-"}, crlf_input);
  EXPECT_EQ(crlf.status, 0) << crlf.err;
  EXPECT_EQ(crlf.out, engine_output(kOrders, true));

  // The option must win over the input's own line ends in both directions: LF input written as CR
  // LF, then CR LF input written as LF.
  EXPECT_EQ(run({"--eol=crlf"}, kOrders).out, engine_output(kOrders, true));
  EXPECT_EQ(run({"--eol=lf"}, crlf_input).out, engine_output(kOrders, false));

  // Standard input among files keeps its place, also with workers.
  vemo::write_test_file(folder_ / "embedded.c", kEmbedded);
  // Standard input stands between two runs of the same file, so output written in order of
  // completion instead of order of arguments would show.
  const Finished mixed = run({"-j2", "embedded.c", "-", "embedded.c"}, kOrders);
  EXPECT_EQ(mixed.status, 0) << mixed.err;
  EXPECT_EQ(mixed.out, engine_output(kEmbedded, false) + engine_output(kOrders, false) +
                           engine_output(kEmbedded, false));
}

TEST_F(VemoFormatTest, OptionsReachTheEngineByNameAndByNumber) {
  const std::string lower = engine_output(kOrders, false, 2);
  // Guards the checks below: if both keyword cases gave the same text, they would pass even with
  // the option ignored.
  ASSERT_NE(lower, engine_output(kOrders, false));
  EXPECT_EQ(run({"--keyword-case=lower"}, kOrders).out, lower);
  EXPECT_EQ(run({"--keyword-case", "2"}, kOrders).out, lower);

  // A backslash before the closing quote: with escapes the string runs on
  // past "-- " to the next quote; standard SQL ends it there.
  const std::string path = "select 'C:\\', b -- '\nfrom t where c = 'x';";
  EXPECT_EQ(run({"--no-backslash-escapes"}, path).out,
            "SELECT    'C:\\', b -- '\nFROM      t \nWHERE     c = 'x'; \n \n");
  EXPECT_EQ(run({"--backslash-escapes=0"}, path).out, run({"--no-backslash-escapes"}, path).out);
  // The two expected texts differ in one blank before the first line feed: here "-- '" ends a
  // string, which is followed by a blank, while above it belongs to a comment that runs to the end
  // of the line.
  EXPECT_EQ(run({"--backslash-escapes"}, path).out,
            "SELECT    'C:\\', b -- ' \nFROM      t \nWHERE     c = 'x'; \n \n");
  // Without a sign of a dialect that takes escapes, a text is read the standard way.
  EXPECT_EQ(run({}, path).out, run({"--no-backslash-escapes"}, path).out);

  // Backslash escapes "as the dialect reads" (the default): MySQL's strings
  // take them, PostgreSQL's do not; yes and no hold in every dialect.
  const std::string standard = run({"--no-backslash-escapes"}, path).out;
  const std::string escaped = run({"--backslash-escapes"}, path).out;
  ASSERT_NE(standard, escaped);
  EXPECT_EQ(run({"--dialect=postgresql"}, path).out, standard);
  EXPECT_EQ(run({"--dialect", "mysql"}, path).out, escaped);
  EXPECT_EQ(run({"--dialect=2", "--backslash-escapes=no"}, path).out, standard);
  EXPECT_EQ(run({"--dialect=standard", "--backslash-escapes=yes"}, path).out, escaped);
  // The last value given for a flag counts: "dialect" replaces the earlier 0, and the reading then
  // follows --dialect=mysql although that flag stands before it.
  EXPECT_EQ(
      run({"--backslash-escapes=0", "--dialect=mysql", "--backslash-escapes=dialect"}, path).out,
      escaped);
}

// The editor saves its settings in VEMO.INI; --profile formats as they say, and
// the flags that follow still win.
TEST_F(VemoFormatTest, ProfileStartsFromTheEditorsSavedOptions) {
  const std::string lower = engine_output(kOrders, false, 2);
  vemo::write_test_file(folder_ / "VEMO.INI",
                        "[Formatting Options]\nKey Word Case=2\nInterval=4\n");
  // The same options as VEMO.INI with a comment line and with section and keys in lower case, so
  // names must match whatever their case.
  vemo::write_test_file(folder_ / "team.ini",
                        "; shared\n[formatting options]\nkey word case=2\ninterval=4\n");
  // Changes the environment of the test process itself, so it must be unset again below. A fatal
  // assertion in between would return early and leave it set for later tests.
  setenv("VEMO_PROFILE_DIR", folder_.c_str(), 1);
  EXPECT_EQ(run({"--profile"}, kOrders).out, lower);
  EXPECT_EQ(run({"--profile=team.ini"}, kOrders).out, lower);
  EXPECT_EQ(run({"--profile", "--keyword-case=upper"}, kOrders).out, engine_output(kOrders, false));

  // A profile saved before dialects existed keeps its backslash reading and
  // the standard dialect; one that names a dialect reads by it.
  const std::string path = "select 'C:\\', b from t where c = 'x';";
  vemo::write_test_file(folder_ / "old.ini",
                        "[Formatting Options]\nInterval=4\nBackslash escapes=0\n");
  vemo::write_test_file(folder_ / "mysql.ini", "[Formatting Options]\nInterval=4\nDialect=2\n");
  EXPECT_EQ(run({"--profile=old.ini"}, path).out,
            run({"--dialect=standard", "--no-backslash-escapes"}, path).out);
  EXPECT_EQ(run({"--profile=mysql.ini"}, path).out, run({"--backslash-escapes"}, path).out);
  // The backslash reading must follow the dialect from the flag, not stay as the profile's dialect
  // had it.
  EXPECT_EQ(run({"--profile=mysql.ini", "--dialect=postgresql"}, path).out,
            run({"--no-backslash-escapes"}, path).out);

  // Without the options in the user's profile the editor keeps the defaults too.
  fs::remove(folder_ / "VEMO.INI");
  EXPECT_EQ(run({"--profile"}, kOrders).out, engine_output(kOrders, false));
  unsetenv("VEMO_PROFILE_DIR");

  // Unlike the missing VEMO.INI above, a profile asked for by name must exist; its absence is a
  // usage error, status 2.
  const Finished missing = run({"--profile=absent.ini"}, kOrders);
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err,
            "vemo-format: cannot read profile 'absent.ini': No such file or directory\n");
  vemo::write_test_file(folder_ / "other.ini", "[Other]\nx=1\n");
  const Finished other = run({"--profile=other.ini"}, kOrders);
  EXPECT_EQ(other.status, 2);
  EXPECT_EQ(other.err, "vemo-format: profile 'other.ini' has no section [Formatting Options]\n");
}

TEST_F(VemoFormatTest, FilesArePrintedInOrderAlsoInParallel) {
  std::string expected;
  std::vector<std::string> names;
  for (int i = 0; i < 12; ++i) {
    // Files 2, 5, 8 and 11 are embedded C; the other eight carry their own number in a second
    // statement, so two of them changing places would show.
    const std::string text =
        i % 3 == 2 ? kEmbedded : kOrders + "select " + std::to_string(i) + " from dual;\n";
    const std::string name = "q" + std::to_string(i) + (i % 3 == 2 ? ".c" : ".sql");
    vemo::write_test_file(folder_ / name, text);
    names.push_back(name);
    expected += engine_output(text, false);
  }
  for (const char* jobs : {"-j1", "-j4", "-j0"}) {
    std::vector<std::string> args{jobs};
    args.insert(args.end(), names.begin(), names.end());
    const Finished result = run(args);
    EXPECT_EQ(result.status, 0) << jobs << result.err;
    EXPECT_EQ(result.out, expected) << jobs;
  }
}

TEST_F(VemoFormatTest, EmbeddedStatementDoesNotMoveTheNextFilesMargin) {
  vemo::write_test_file(folder_ / "payroll.c", kEmbedded);
  vemo::write_test_file(folder_ / "orders.sql", kOrders);
  // Both files go through one command because an embedded statement can change the engine's
  // starting_indent; with_notices sets the options anew before each input, and without that
  // orders.sql could come out indented.
  const Finished result = run({"payroll.c", "orders.sql"});
  EXPECT_EQ(result.out, engine_output(kEmbedded, false) + engine_output(kOrders, false));
}

TEST_F(VemoFormatTest, FailedFilesAreNamedAndTheOthersStillFormatted) {
  vemo::write_test_file(folder_ / "notes.txt", kProse);
  vemo::write_test_file(folder_ / "orders.sql", kOrders);
  for (const char* jobs : {"-j1", "-j3"}) {
    const Finished result = run({jobs, "missing.sql", "notes.txt", "orders.sql"});
    // The highest status of the files counts: the missing file and the prose give 3 each, the
    // formatted one 0.
    EXPECT_EQ(result.status, 3) << jobs;
    EXPECT_EQ(result.out, engine_output(kOrders, false)) << jobs;
    EXPECT_EQ(result.err,
              "missing.sql: No such file or directory\n"
              "notes.txt: No SQL statements found\n")
        << jobs;
  }
}

TEST_F(VemoFormatTest, InPlaceKeepsBackupsAndLeavesFailuresAlone) {
  vemo::write_test_file(folder_ / "orders.sql", kOrders);
  vemo::write_test_file(folder_ / "notes.txt", kProse);
  // A backup name is the file's name with its last character replaced by "~", so this is where the
  // backup of notes.txt would go. It must survive, as that file is not formatted.
  vemo::write_test_file(folder_ / "notes.tx~", "older backup\n");
  const Finished result = run({"-i", "-j2", "orders.sql", "notes.txt"});
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "notes.txt: No SQL statements found\n");
  EXPECT_EQ(vemo::read_test_file(folder_ / "orders.sql"), engine_output(kOrders, false));
  EXPECT_EQ(vemo::read_test_file(folder_ / "orders.sq~"), kOrders);
  EXPECT_EQ(vemo::read_test_file(folder_ / "notes.txt"), kProse);
  EXPECT_EQ(vemo::read_test_file(folder_ / "notes.tx~"), "older backup\n");
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_)) ++entries;
  // The four are orders.sql, orders.sq~, notes.txt and notes.tx~.
  EXPECT_EQ(entries, 4u) << "a temporary file was left behind";
}

// One command takes each file on once, under whatever name, and never lets one
// file's backup overwrite another's; a link is formatted at its target.
TEST_F(VemoFormatTest, InPlaceTakesEachFileOnceAndKeepsEveryOriginal) {
  const std::string other = "select x from y;\n";
  for (const char* jobs : {"-j1", "-j4"}) {
    // Written anew in each round, since the round before has formatted a.sql and q.sql.
    vemo::write_test_file(folder_ / "a.sql", kOrders);
    vemo::write_test_file(folder_ / "q.sql", kOrders);
    vemo::write_test_file(folder_ / "q.sqx", other);
    // Removes the link, not its target, and does nothing in the first round; create_symlink would
    // throw if the name were still there.
    fs::remove(folder_ / "link.sql");
    fs::create_symlink("a.sql", folder_ / "link.sql");
    const Finished result = run({"-i", jobs, "a.sql", "./a.sql", "link.sql", "q.sql", "q.sqx"});
    // Skipped files count as kChanged, 1, and formatted ones as 0. Both q.sql and q.sqx would have
    // q.sq~ as backup, so the later one is left alone.
    EXPECT_EQ(result.status, 1) << jobs;
    EXPECT_EQ(result.err,
              "./a.sql: skipped: already formatted in this run as a.sql\n"
              "link.sql: skipped: already formatted in this run as a.sql\n"
              "q.sqx: skipped: its backup name q.sq~ keeps the original of q.sql in this run\n")
        << jobs;
    EXPECT_EQ(vemo::read_test_file(folder_ / "a.sql"), engine_output(kOrders, false)) << jobs;
    EXPECT_EQ(vemo::read_test_file(folder_ / "a.sq~"), kOrders) << jobs;
    EXPECT_EQ(vemo::read_test_file(folder_ / "q.sq~"), kOrders) << jobs;
    EXPECT_EQ(vemo::read_test_file(folder_ / "q.sqx"), other) << jobs;
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.sql")) << jobs;
  }

  // A "." in a folder's name does not make files of that folder share a backup.
  fs::create_directory(folder_ / "v1.0");
  // Names without an extension get ".~" added, so the two backups are report1.~ and report2.~.
  vemo::write_test_file(folder_ / "v1.0" / "report1", kOrders);
  vemo::write_test_file(folder_ / "v1.0" / "report2", other);
  const Finished reports = run({"-i", "v1.0/report1", "v1.0/report2"});
  EXPECT_EQ(reports.status, 0) << reports.err;
  EXPECT_EQ(vemo::read_test_file(folder_ / "v1.0" / "report1.~"), kOrders);
  EXPECT_EQ(vemo::read_test_file(folder_ / "v1.0" / "report2.~"), other);

  // The link itself, named alone, stays a link to the formatted target.
  vemo::write_test_file(folder_ / "a.sql", kOrders);
  const Finished linked = run({"-i", "link.sql"});
  EXPECT_EQ(linked.status, 0) << linked.err;
  EXPECT_TRUE(fs::is_symlink(folder_ / "link.sql"));
  EXPECT_EQ(vemo::read_test_file(folder_ / "a.sql"), engine_output(kOrders, false));
  EXPECT_EQ(vemo::read_test_file(folder_ / "a.sq~"), kOrders);
  // The backup is named after the target, a.sq~, not after the link.
  EXPECT_FALSE(fs::exists(folder_ / "link.sq~"));
}

TEST_F(VemoFormatTest, CheckWritesNothingAndTellsWhatWouldChange) {
  vemo::write_test_file(folder_ / "raw.sql", kOrders);
  // Relies on the engine leaving its own output unchanged when it formats it again.
  vemo::write_test_file(folder_ / "done.sql", engine_output(kOrders, false));
  const Finished dirty = run({"--check", "done.sql", "raw.sql"});
  EXPECT_EQ(dirty.status, 1);
  EXPECT_EQ(dirty.out, "");
  EXPECT_EQ(dirty.err, "raw.sql: would be reformatted\n");
  EXPECT_EQ(vemo::read_test_file(folder_ / "raw.sql"), kOrders);
  EXPECT_FALSE(fs::exists(folder_ / "raw.sq~"));

  const Finished clean = run({"--check", "done.sql"});
  EXPECT_EQ(clean.status, 0) << clean.err;
  EXPECT_EQ(clean.out + clean.err, "");
}

TEST_F(VemoFormatTest, UsageErrorsExitWithTwoAndAOneLineHint) {
  // One case each for an unknown option, a value that is no number, -i without a file and an
  // option without its value. The first element spells out its type because the bare braces after
  // it give the compiler nothing to deduce from.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--bogus"}, {"--wrap=wide"}, {"-i"}, {"--eol"}}) {
    const Finished result = run(args, kOrders);
    EXPECT_EQ(result.status, 2) << args[0];
    EXPECT_EQ(result.out, "") << args[0];
    EXPECT_TRUE(result.err.starts_with("vemo-format: ")) << result.err;
    EXPECT_TRUE(result.err.ends_with(" (see 'vemo-format --help')\n")) << result.err;
    // The first line feed is also the last character, so the message is exactly one line.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
  }
  const Finished help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: vemo-format [OPTIONS] [FILE...]\n"));
}

}  // namespace
