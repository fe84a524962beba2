// Runs the built vemo-format on a project as a team's repository holds it:
// settings files found from each file's folder, .editorconfig, the regions
// left as written, line ranges, the trailing blanks and the form of messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_test_support.h"
#include "platform/base/base_test_support.h"

namespace {

namespace fs = std::filesystem;

using vemo::testing::Finished;
using vemo::testing::run_program;

class ProjectTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(folder_.empty()); }

  Finished run(const std::vector<std::string>& args, const std::string& input = "",
               const fs::path& in = {}) {
    return run_program(VEMO_FORMAT_PROGRAM, args, in.empty() ? folder_ : in, input);
  }

  // Writes a file below the test's folder, making its folders.
  fs::path put(const fs::path& relative, std::string_view bytes) {
    const fs::path path = folder_ / relative;
    fs::create_directories(path.parent_path());
    vemo::write_test_file(path, bytes);
    return path;
  }

  vemo::TestFolder temp_;
  const fs::path folder_ = temp_.path();
};

TEST_F(ProjectTest, WithoutTrailingBlanksGitFindsNoWhitespaceError) {
  for (const char* example : {"orders.sql", "inventory_report.sql", "payroll.pc"}) {
    const fs::path input = fs::path(VEMO_EXAMPLES_DIR) / example;
    const Finished with = run({"--no-trailing-blanks", input.string()});
    ASSERT_EQ(with.status, 0) << with.err;
    const fs::path output = put(example, with.out);
    // --check names every whitespace error of the lines it adds, also a blank
    // line at the end; the texts differ, so the status is 1 either way.
    const Finished check = run_program("/usr/bin/git", {"diff", "--no-index", "--check", "--",
                                                        "/dev/null", output.string()},
                                       folder_);
    EXPECT_EQ(check.out, "") << example;
    // The default keeps the blanks that the check reports.
    const Finished without = run({input.string()});
    vemo::write_test_file(output, without.out);
    EXPECT_NE(run_program("/usr/bin/git",
                          {"diff", "--no-index", "--check", "--", "/dev/null", output.string()},
                          folder_)
                  .out,
              "");
  }
}

const std::string kQuery = "select a from t where x = 1;\n";
const std::string kLowerNoBlanks = "[Formatting Options]\nKey Word Case=2\nTrailing blanks=0\n";

// A folder walked in place: each file found takes the settings above it.
TEST_F(ProjectTest, WalkedFilesTakeTheSettingsAboveEach) {
  const fs::path plain = put("proj/a.sql", kQuery);
  const fs::path lower = put("proj/low/b.sql", kQuery);
  put("proj/low/.vemo.ini", kLowerNoBlanks);
  const Finished finished = run({"-i", "proj"});
  EXPECT_EQ(finished.status, 0) << finished.err;
  EXPECT_EQ(vemo::read_test_file(plain), run({"--no-config"}, kQuery).out);
  EXPECT_EQ(vemo::read_test_file(lower), "select    a\nfrom      t\nwhere     x = 1;\n");
}

TEST_F(ProjectTest, NearestSettingsFileAboveEachInputWins) {
  const fs::path deep = put("x/y/q.sql", kQuery);
  const std::string defaults = run({deep.string()}).out;
  ASSERT_NE(defaults.find("SELECT"), std::string::npos);

  put(".vemo.ini", kLowerNoBlanks);  // two folders above q.sql
  const Finished found = run({"x/y/q.sql"});
  EXPECT_EQ(found.status, 0) << found.err;
  EXPECT_EQ(found.out, "select    a\nfrom      t\nwhere     x = 1;\n");
  EXPECT_EQ(found.err, "");
  // In place too.
  const fs::path copy = put("x/y/w.sql", kQuery);
  EXPECT_EQ(run({"-i", "x/y/w.sql"}).status, 0);
  EXPECT_EQ(vemo::read_test_file(copy), found.out);

  // Nearer files win, whole: Key Word Case is back at its default there.
  put("x/.vemo.ini", "[Formatting Options]\nInterval=1\n");
  put("z/r.sql", kQuery);
  const Finished two = run({"x/y/q.sql", "z/r.sql"});
  EXPECT_EQ(two.out,
            "SELECT a \nFROM   t \nWHERE  x = 1; \n \n"
            "select    a\nfrom      t\nwhere     x = 1;\n");

  // The command line applies over the file; --no-config and --config replace it.
  EXPECT_EQ(run({"--interval=2", "z/r.sql"}).out, "select  a\nfrom    t\nwhere   x = 1;\n");
  EXPECT_EQ(run({"--no-config", "z/r.sql"}).out, defaults);
  put("team.ini", "[Formatting Options]\nKey Word Case=1\n");
  EXPECT_EQ(run({"--config=team.ini", "z/r.sql"}).out,
            "select    a \nfrom      t \nwhere     x = 1; \n \n");
}

TEST_F(ProjectTest, StandardInputIsLookedUpUnderItsGivenName) {
  put("x/.vemo.ini", kLowerNoBlanks);
  put("x/y/keep.txt", "");
  const Finished named = run({"--stdin-filename=x/y/q.sql"}, kQuery);
  EXPECT_EQ(named.out, "select    a\nfrom      t\nwhere     x = 1;\n");
  // Without a name it is looked up from the current folder.
  EXPECT_EQ(run({}, kQuery).out.find("select"), std::string::npos);
  EXPECT_EQ(run({}, kQuery, folder_ / "x" / "y").out.find("SELECT"), std::string::npos);
  // Its messages carry the name.
  const Finished prose = run({"--stdin-filename=notes/a.txt"}, "nothing here\n");
  EXPECT_EQ(prose.err.rfind("notes/a.txt: No SQL statements found", 0), 0u) << prose.err;
}

TEST_F(ProjectTest, BrokenSettingsFileNamesItsLineAndFormatsNothing) {
  const fs::path query = put("x/q.sql", kQuery);
  const fs::path ini = put(".vemo.ini", "[Formatting Options]\nInterval=4\nWrap length: 72\n");
  const Finished broken = run({"-i", "x/q.sql"});
  EXPECT_EQ(broken.status, 2);
  EXPECT_EQ(broken.err, ini.string() +
                            ":3: this line is no section, key, comment or blank line: "
                            "'Wrap length: 72'\n");
  EXPECT_EQ(vemo::read_test_file(query), kQuery);

  vemo::write_test_file(ini, "[Formatting Options]\nInterval=999\n");
  EXPECT_EQ(run({"x/q.sql"}).err,
            ini.string() + ":2: 'Interval' needs an integer from -4 to 256, not '999'\n");

  vemo::write_test_file(ini, "[Formatting Options]\nIndent=2\n");
  const Finished unknown = run({"x/q.sql"});
  EXPECT_EQ(unknown.status, 0);
  EXPECT_EQ(unknown.err, ini.string() +
                             ":2: warning: unknown key 'Indent' in [Formatting Options]; it is "
                             "ignored\n");
  EXPECT_EQ(run({"--config=missing.ini", "x/q.sql"}).status, 2);
}

TEST_F(ProjectTest, EditorConfigGivesWhatNoVemoSettingGives) {
  put(".editorconfig",
      "root = true\n[*.sql]\nend_of_line = crlf\ntrim_trailing_whitespace = true\n"
      "max_line_length = 30\n[keep/*.sql]\nend_of_line = cr\nmax_line_length = off\n"
      "trim_trailing_whitespace = false\n");
  const std::string query = "select aaaaaaaaaa, bbbbbbbbbbbb, cccccccccc from t;\n";
  put("q.sql", query);
  put("keep/q.sql", query);
  put("set/q.sql", query);
  put("set/.vemo.ini", "[Formatting Options]\nWrap length=40\nTrailing blanks=1\n");
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"q.sql"}, "SELECT    aaaaaaaaaa,\r\n          bbbbbbbbbbbb,\r\n          cccccccccc\r\nFROM      t;\r\n"},
      // cr and off keep the input's line ends and the wrap as set.
      {{"keep/q.sql"}, "SELECT    aaaaaaaaaa, bbbbbbbbbbbb, cccccccccc \nFROM      t; \n \n"},
      // The command line and the settings file win over it.
      {{"--eol=lf", "--wrap=40", "--trailing-blanks", "q.sql"},
       "SELECT    aaaaaaaaaa, bbbbbbbbbbbb, \n          cccccccccc \nFROM      t; \n \n"},
      {{"set/q.sql"},
       "SELECT    aaaaaaaaaa, bbbbbbbbbbbb, \r\n          cccccccccc \r\nFROM      t; \r\n \r\n"},
      // --no-config reads no project file.
      {{"--no-config", "q.sql"}, "SELECT    aaaaaaaaaa, bbbbbbbbbbbb, cccccccccc \nFROM      t; \n \n"},
  };
  for (const auto& c : cases) {
    const Finished finished = run(c.args);
    EXPECT_EQ(finished.status, 0) << finished.err;
    EXPECT_EQ(finished.out, c.out) << c.args.back();
  }
  // One that the library cannot read is a warning; the file is formatted.
  put("keep/.editorconfig", "[*\nx\n");
  const Finished unreadable = run({"keep/q.sql"});
  EXPECT_EQ(unreadable.status, 0);
  EXPECT_NE(unreadable.err.find("keep/.editorconfig:1: warning: "), std::string::npos) << unreadable.err;
}

TEST_F(ProjectTest, LinesFormatsOnlyTheirPartAtItsColumn) {
  const std::string text =
      "int x;\n  -- first\n  select a, b from t where x=1;\n\tselect c from d;\nrest  here\n";
  put("part.sql", text);
  const struct {
    const char* lines;
    std::string out;
  } cases[] = {
      {"3:3", "int x;\n  -- first\n  SELECT    a, b \n  FROM      t \n  WHERE     x = 1; \n \n"
              "\tselect c from d;\nrest  here\n"},
      // A tab before the first character counts one column, as in the editor.
      {"4:4", "int x;\n  -- first\n  select a, b from t where x=1;\n\tSELECT    c \n FROM      d; \n \n"
              "rest  here\n"},
      {"2:4", "int x;\n  -- first\n  SELECT    a, b \n  FROM      t \n  WHERE     x = 1; \n \n"
              "  SELECT    c \n  FROM      d; \n \nrest  here\n"},
  };
  for (const auto& c : cases) {
    const Finished finished = run({std::string("--lines=") + c.lines, "part.sql"});
    EXPECT_EQ(finished.status, 0) << finished.err;
    EXPECT_EQ(finished.out, c.out) << c.lines;
  }
  // A part without SQL, or past the end, stays as it was, with the notice.
  const Finished host = run({"--lines=1:1", "part.sql"});
  EXPECT_EQ(host.out, text);
  EXPECT_EQ(host.err, "part.sql: No SQL statements found\n");
  EXPECT_EQ(run({"--lines=9:12", "part.sql"}).out, text);
  // --check looks at the part only.
  EXPECT_EQ(run({"--check", "--lines=5:5", "part.sql"}).status, 3);  // no SQL there
  EXPECT_EQ(run({"--check", "--lines=3:3", "part.sql"}).status, 1);
  // --diff shows the part's change, as patch reads it.
  const Finished diff = run({"--diff", "--lines=4:4", "part.sql"});
  EXPECT_EQ(diff.status, 1) << diff.err;
  EXPECT_NE(diff.out.find("+\tSELECT    c \n"), std::string::npos) << diff.out;
  EXPECT_EQ(diff.out.find("+  SELECT    a, b"), std::string::npos) << diff.out;
  put("done.sql", "x\nSELECT    a \nFROM      t; \n \n");
  EXPECT_EQ(run({"--check", "--lines=2:4", "done.sql"}).status, 0);
  // Standard input too, with its line ends.
  EXPECT_EQ(run({"--lines=2:2"}, "x\r\nselect a from t;\r\ny\r\n").out,
            "x\r\nSELECT    a \r\nFROM      t; \r\n \r\ny\r\n");
}

TEST_F(ProjectTest, NoticesWithAPlaceReadAsCompilerWarnings) {
  const struct {
    std::vector<std::string> args;
    std::string input;
    std::string err;
  } cases[] = {
      // Lines and byte columns from 1, CR LF counted as the file holds it.
      {{"a.sql"}, "select a from t;\r\n  select (b from u;\r\nselect c) from v;\n",
       "a.sql:2:3: warning: Unbalanced parenthesis\na.sql:3:1: warning: Unbalanced parenthesis\n"},
      {{"--lines=2:2", "a.sql"}, "select a from t;\r\n  select (b from u;\r\nselect c) from v;\n",
       "a.sql:2:3: warning: Unbalanced parenthesis\n"},
      {{"-i", "a.sql"}, "select \xC3\xA9, (b from u;\n",
       "a.sql:1:1: warning: Unbalanced parenthesis\n"},
      {{"--stdin-filename=q/b.sql"}, "\n\n   select x) from t;\n",
       "q/b.sql:3:4: warning: Unbalanced parenthesis\n"},
      // A notice about the whole text has no place.
      {{"a.sql"}, "nothing to format\n", "a.sql: No SQL statements found\n"},
  };
  for (const auto& c : cases) {
    put("a.sql", c.input);
    EXPECT_EQ(run(c.args, c.input).err, c.err) << c.args.front();
  }
}

}  // namespace
