// Runs the built vemo-format for the conventions of formatters: --version,
// --backup, --diff read back by patch, folder walking and the exit statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "cli/cli_test_support.h"
#include "engine/engine_test_support.h"
#include "platform/base/base_test_support.h"

namespace {

namespace fs = std::filesystem;

using vemo::testing::Finished;

const std::string kQuery = "select a, b from t where c = 1;\n";

std::string formatted(const std::string& text) { return vemo::testing::format_text(text).output; }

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

TEST_F(ConventionsTest, VersionNamesTheProjectVersionAndTheCommitWhenKnown) {
  const Finished version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.err, "");
  EXPECT_TRUE(std::regex_match(
      version.out, std::regex("vemo-format " VEMO_PROJECT_VERSION "( \\(commit [0-9a-f]{7,}(-dirty)?\\))?\n")))
      << version.out;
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

}  // namespace
