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

}  // namespace
