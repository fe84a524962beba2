// Runs the built vemo-format for the conventions of formatters: --version,
// --backup, --diff read back by patch, folder walking and the exit statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_test_support.h"
#include "engine/engine_test_support.h"
#include "platform/base/base_test_support.h"

namespace {

namespace fs = std::filesystem;

using vemo::testing::Finished;

const std::string kQuery = "select a, b from t where c = 1;\n";
const std::string kHostQuery = "int main(void) {\n  EXEC SQL " + kQuery + "}\n";

// The program keeps CR LF line ends when the first line has one.
std::string formatted(const std::string& text) {
  const std::size_t line_end = text.find('\n');
  const bool crlf = line_end != std::string::npos && line_end > 0 && text[line_end - 1] == '\r';
  return vemo::testing::format_text(text, {}, crlf).output;
}

class ConventionsTest : public ::testing::Test {
 protected:
  Finished run(const std::vector<std::string>& args, const std::string& input = "") {
    return vemo::testing::run_program(VEMO_FORMAT_PROGRAM, args, folder_, input);
  }
  // The names in the folder, sorted, with "/" after a folder's.
  std::vector<std::string> listing(const fs::path& under) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(under))
      names.push_back(fs::relative(entry.path(), under).string() + (entry.is_directory() ? "/" : ""));
    std::sort(names.begin(), names.end());
    return names;
  }

  vemo::TestFolder temp_;
  const fs::path folder_ = temp_.path();
};

// "vemo-format VERSION", with " (commit HEX)" or " (commit HEX-dirty)" where
// git described the build; read by hand, as std::regex trips the sanitizer
// build's uninitialized-use warning.
bool is_version_line(std::string_view line) {
  const std::string_view head = "vemo-format " VEMO_PROJECT_VERSION;
  if (!line.starts_with(head) || !line.ends_with('\n')) return false;
  line = line.substr(head.size(), line.size() - head.size() - 1);
  if (line.empty()) return true;
  const std::string_view open = " (commit ";
  if (!line.starts_with(open) || !line.ends_with(')')) return false;
  line = line.substr(open.size(), line.size() - open.size() - 1);
  if (line.ends_with("-dirty")) line.remove_suffix(std::string_view("-dirty").size());
  return line.size() >= 7 && line.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

TEST_F(ConventionsTest, VersionNamesTheProjectVersionAndTheCommitWhenKnown) {
  const Finished version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.err, "");
  EXPECT_TRUE(is_version_line(version.out)) << version.out;
  EXPECT_EQ(run({"--version", "--check", "missing.sql"}).out, version.out);
}

// Where each way of keeping backups leaves the original, and what a second run
// over the formatted file does to it.
TEST_F(ConventionsTest, BackupKeepsTheOriginalWhereAskedOrNowhere) {
  const struct {
    std::vector<std::string> options;
    std::vector<std::string> names;  // in the folder afterwards
    const char* backup;              // the name holding the original, or ""
  } cases[] = {
      {{}, {"q.sql", "q.sq~"}, "q.sq~"},
      {{"--backup=.orig"}, {"q.sql", "q.sql.orig"}, "q.sql.orig"},
      {{"--backup=~"}, {"q.sql", "q.sql~"}, "q.sql~"},
      {{"--backup=none"}, {"q.sql"}, ""},
  };
  for (const auto& c : cases) {
    vemo::TestFolder folder;
    vemo::write_test_file(folder.path() / "q.sql", kQuery);
    std::vector<std::string> args{"-i"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back("q.sql");
    const Finished finished = vemo::testing::run_program(VEMO_FORMAT_PROGRAM, args, folder.path(), "");
    const std::string shown = c.options.empty() ? "default" : c.options[0];
    EXPECT_EQ(finished.status, 0) << shown << finished.err;
    EXPECT_EQ(vemo::read_test_file(folder.path() / "q.sql"), formatted(kQuery)) << shown;
    EXPECT_EQ(listing(folder.path()), c.names) << shown;  // and no temporary left
    if (*c.backup != '\0') {
      EXPECT_EQ(vemo::read_test_file(folder.path() / c.backup), kQuery) << shown;
    }
  }

  // A file whose run fails is left alone, and no backup is made of it.
  vemo::write_test_file(folder_ / "notes.sql", "no statements here\n");
  const Finished failed = run({"-i", "--backup=none", "notes.sql"});
  EXPECT_EQ(failed.status, 3);
  EXPECT_EQ(listing(folder_), std::vector<std::string>{"notes.sql"});

  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--backup=none", "q.sql"}, {"-i", "--backup", "q.sql"},
        {"-i", "--backup=", "q.sql"}, {"-i", "--backup=old/", "q.sql"}}) {
    const Finished usage = run(args);
    EXPECT_EQ(usage.status, 2) << args[0] << args[1];
    EXPECT_TRUE(usage.err.starts_with("vemo-format: option '--backup' needs")) << usage.err;
  }
}

// What --diff prints, the real patch reads back: afterwards every file holds
// its formatted text, whatever its line ends and last line.
TEST_F(ConventionsTest, DiffIsReadByPatch) {
  if (std::string(VEMO_PATCH_PROGRAM).empty()) GTEST_SKIP() << "patch is not installed";
  const struct {
    const char* name;
    std::string text;
  } files[] = {
      {"plain.sql", kQuery},
      {"crlf.sql", "select a,\r\n  b from t where c = 1;\r\n"},
      {"no_last_line_feed.sql", "select 1 from t; -- the end"},
      {"sub/nested.pc", "int x;\nEXEC SQL select a into :a from t;\n"},
      {"done.sql", formatted(kQuery)},
  };
  std::vector<std::string> names;
  fs::create_directory(folder_ / "sub");
  for (const auto& file : files) {
    vemo::write_test_file(folder_ / file.name, file.text);
    names.push_back(file.name);
  }
  for (const char* jobs : {"-j1", "-j4"}) {
    std::vector<std::string> args{"--diff", jobs};
    args.insert(args.end(), names.begin(), names.end());
    const Finished diff = run(args);
    EXPECT_EQ(diff.status, 1) << jobs << diff.err;
    // The files in the order named, the formatted one without a diff.
    std::size_t at = 0;
    for (const auto& file : files) {
      const std::size_t found = diff.out.find("--- " + std::string(file.name) + "\n+++ " + file.name + "\n");
      if (std::string(file.name) == "done.sql") {
        EXPECT_EQ(found, std::string::npos) << jobs;
      } else {
        ASSERT_NE(found, std::string::npos) << file.name << diff.out;
        EXPECT_GE(found, at) << file.name;
        at = found;
      }
    }
    for (const auto& file : files) EXPECT_EQ(vemo::read_test_file(folder_ / file.name), file.text);
    if (std::string(jobs) == "-j4") {
      const Finished patched = vemo::testing::run_program(VEMO_PATCH_PROGRAM, {"-p0"}, folder_, diff.out);
      EXPECT_EQ(patched.status, 0) << patched.out << patched.err;
      for (const auto& file : files) {
        EXPECT_EQ(vemo::read_test_file(folder_ / file.name), formatted(file.text)) << file.name;
      }
      const Finished again = run(args);
      EXPECT_EQ(again.status, 0) << again.err;
      EXPECT_EQ(again.out, "");
    }
  }
}

// A folder in a git work tree: the files that match, less those git ignores,
// in sorted order, as --check names them.
TEST_F(ConventionsTest, FoldersAreWalkedInSortedOrderLessWhatGitIgnores) {
  const fs::path tree = folder_ / "tree";
  for (const char* path : {"tree/b.sql", "tree/a.sql", "tree/sub/c.pc", "tree/sub/d.pgc", "tree/e.sqc",
                           "tree/notes.txt", "tree/build/out.sql", "tree/gen.tmp.sql",
                           "tree/vendor/lib.sql"}) {
    fs::create_directories((folder_ / path).parent_path());
    // Host sources hold embedded SQL: without it they would not be formatted.
    const bool host = fs::path(path).extension() != ".sql" && fs::path(path).extension() != ".txt";
    vemo::write_test_file(folder_ / path, host ? kHostQuery : kQuery);
  }
  vemo::write_test_file(tree / ".gitignore", "build/\n*.tmp.sql\n");
  const Finished init = vemo::testing::run_program("/usr/bin/git", {"init", "-q", "."}, tree, "");
  ASSERT_EQ(init.status, 0) << init.err;
  vemo::write_test_file(tree / ".git" / "stray.sql", kQuery);  // never walked into

  const auto would_change = [](std::vector<std::string> paths) {
    std::string lines;
    for (const std::string& path : paths) lines += path + ": would be reformatted\n";
    return lines;
  };
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--check", "tree"},
       would_change({"tree/a.sql", "tree/b.sql", "tree/e.sqc", "tree/sub/c.pc", "tree/sub/d.pgc",
                     "tree/vendor/lib.sql"})},
      {{"--check", "--include=*.txt", "--include=*.pc", "tree"}, would_change({"tree/notes.txt", "tree/sub/c.pc"})},
      {{"--check", "--exclude=vendor", "--exclude=sub/*.pgc", "tree/"},
       would_change({"tree/a.sql", "tree/b.sql", "tree/e.sqc", "tree/sub/c.pc"})},
      {{"--check", "-j4", "tree/sub", "tree/a.sql"}, would_change({"tree/sub/c.pc", "tree/sub/d.pgc", "tree/a.sql"})},
  };
  for (const auto& c : cases) {
    const Finished check = run(c.args);
    EXPECT_EQ(check.status, 1) << c.args[1];
    EXPECT_EQ(check.err, c.err) << c.args[1];
  }

  // Outside a work tree nothing is left out for git's sake.
  fs::remove_all(tree / ".git");
  EXPECT_NE(run({"--check", "tree"}).err.find("tree/build/out.sql"), std::string::npos);

  // Formatted in place, the folder holds the formatted files and their backups.
  const Finished in_place = run({"-i", "--backup=none", "tree/sub"});
  EXPECT_EQ(in_place.status, 0) << in_place.err;
  EXPECT_EQ(listing(tree / "sub"), (std::vector<std::string>{"c.pc", "d.pgc"}));
  EXPECT_EQ(vemo::read_test_file(tree / "sub" / "c.pc"), formatted(kHostQuery));

  const Finished printed = run({"tree"});
  EXPECT_EQ(printed.status, 2);
  EXPECT_EQ(printed.out, "");
  EXPECT_EQ(printed.err,
            "vemo-format: 'tree' is a folder: give --in-place, --check or --diff to format the files "
            "in it (see 'vemo-format --help')\n");
}

// The statuses of single causes, and the highest of several.
TEST_F(ConventionsTest, ExitStatusesTellDriftFromBreakage) {
  vemo::write_test_file(folder_ / "raw.sql", kQuery);
  vemo::write_test_file(folder_ / "done.sql", formatted(kQuery));
  vemo::write_test_file(folder_ / "notes.txt", "no statements here\n");
  vemo::write_test_file(folder_ / "open.sql", "select 'x from t;\n");
  vemo::write_test_file(folder_ / "own.sq~", kQuery);
  fs::create_directory(folder_ / "folder");
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"done.sql"}, 0},
      {{"--check", "done.sql"}, 0},
      {{"--diff", "done.sql"}, 0},
      {{"open.sql"}, 0},  // printed, with its notice
      {{"--check", "raw.sql"}, 1},
      {{"--diff", "raw.sql"}, 1},
      {{"-i", "own.sq~"}, 1},               // its name is its own backup name
      {{"-i", "done.sql", "./done.sql"}, 1},  // the same file twice
      {{"--bogus"}, 2},
      {{"folder"}, 2},
      {{"missing.sql"}, 3},
      {{"notes.txt"}, 3},
      {{"-i", "open.sql"}, 3},
      {{"--check", "open.sql"}, 3},
      {{"--check", "raw.sql", "notes.txt", "done.sql"}, 3},  // the highest applies
      {{"-i", "own.sq~", "done.sql", "./done.sql"}, 1},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) shown += arg + " ";
    EXPECT_EQ(run(c.args).status, c.status) << shown;
  }
  EXPECT_EQ(vemo::read_test_file(folder_ / "open.sql"), "select 'x from t;\n");
  EXPECT_EQ(run({}, "no statements here\n").status, 0);  // a filter writes it back
}

}  // namespace
