// A child process for each run of the program under test.
#include "cli/cli_test_support.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "engine/engine_test_support.h"

namespace vemo::testing {

// The input is written whole before the fork and the output goes to temporary files, so the parent
// can simply wait for the child, with nothing to feed or drain meanwhile.
Finished run_program(const std::string& program, const std::vector<std::string>& args,
                     const std::string& folder, const std::string& input,
                     const std::vector<std::pair<std::string, std::string>>& environment) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return {};
  if (write(pipe_ends[1], input.data(), input.size()) != static_cast<ssize_t>(input.size()))
    return {};
  // Closed before the fork, so the child inherits no write end and reads end of file after the
  // input.
  close(pipe_ends[1]);
  FILE* out = tmpfile();
  FILE* err = tmpfile();
  fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipe_ends[0], 0);
    dup2(fileno(out), 1);
    dup2(fileno(err), 2);
    // A relative program path is looked up from this folder, as execv comes later.
    if (chdir(folder.c_str()) != 0) _exit(127);
    // As from a terminal, whatever the test runner ignores or blocks.
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) signal(number, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails; _exit skips the test runner's exit handlers, and the caller
    // sees status 127.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Exit status 3 gives 3 and 0, an end by SIGTERM gives -1 and SIGTERM.
  Finished result{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                  WIFSIGNALED(status) ? WTERMSIG(status) : 0, read_all(out), read_all(err)};
  close(pipe_ends[0]);
  fclose(out);
  fclose(err);
  return result;
}

}  // namespace vemo::testing
