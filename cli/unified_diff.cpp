// Runs diff -u on two open streams through their /dev/fd names.
#include "cli/unified_diff.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <vector>

// Hands two open streams to an external diff by descriptor number and turns its exit status into
// an error text, empty on success.
extern char** environ;

namespace vemo::cli {
namespace {

std::string fd_path(FILE* stream) { return "/dev/fd/" + std::to_string(fileno(stream)); }

}  // namespace

std::string write_unified_diff(FILE* original, FILE* formatted, std::string_view name, FILE* out) {
  // The child works on the descriptors, not on these stdio buffers: unflushed bytes of formatted
  // would be missing from the comparison, and earlier output in out would land after the diff.
  if (fflush(out) != 0 || fflush(formatted) != 0) return std::string("cannot write: ") + strerror(errno);
  const std::string label(name);
  const std::string from = fd_path(original);
  const std::string to = fd_path(formatted);
  // The array holds bare pointers, so label, from and to must outlive the spawn; the null ends the
  // list.
  std::vector<const char*> argv{"diff", "-u", "--label", label.c_str(), "--label", label.c_str(),
                                from.c_str(), to.c_str(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fileno(out), STDOUT_FILENO);
  pid_t child = 0;
  const int error = posix_spawnp(&child, "diff", &actions, nullptr,
                                 const_cast<char* const*>(argv.data()), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return std::string("cannot run diff: ") + strerror(error);
  int status = 0;
  // A signal can interrupt the wait with EINTR while the child still runs, so only other errors
  // end it.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return std::string("cannot wait for diff: ") + strerror(errno);
  }
  // diff exits with 1 when the texts differ, 2 when it could not compare them.
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return "diff could not compare the texts";
  return "";
}

}  // namespace vemo::cli
