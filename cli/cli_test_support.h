// For tests: runs a built program as a user would, in a folder, with a pipe as
// its standard input and extra environment variables, and collects what it
// printed and how it ended.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vemo::testing {

struct Finished {
  int status = -1;  // exit status, or -1 when a signal ended the program
  int signal = 0;   // the signal that ended it, or 0
  std::string out;
  std::string err;
};

// Runs program with args in folder. The input comes through a pipe, which
// cannot be rewound, as from a shell pipeline; it is small enough to sit in
// the pipe before the program starts. environment adds or replaces variables.
Finished run_program(const std::string& program, const std::vector<std::string>& args,
                     const std::string& folder, const std::string& input = "",
                     const std::vector<std::pair<std::string, std::string>>& environment = {});

}  // namespace vemo::testing
