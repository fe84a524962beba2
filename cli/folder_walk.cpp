// A folder walked with std::filesystem; git itself says what it ignores.
#include "cli/folder_walk.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

#include "platform/base/file_handle.h"

// Replaces the folders among a command's files by the matching files below them and passes other
// names through untouched. expand_folders calls walk_folder for each folder, which collects
// matching paths, sorts them and asks git about all of them in one child process. Paths stay
// relative to the folder until the end, because the patterns and git's answer are compared in that
// form.
extern char** environ;

namespace vemo::cli {
namespace {

namespace fs = std::filesystem;

bool matches_any(const std::vector<std::string>& patterns, const std::string& name,
                 const std::string& below) {
  return std::any_of(patterns.begin(), patterns.end(), [&](const std::string& pattern) {
    return fnmatch(pattern.c_str(), name.c_str(), 0) == 0 ||
           fnmatch(pattern.c_str(), below.c_str(), FNM_PATHNAME) == 0;
  });
}

// Reads NUL-terminated paths from stream.
std::set<std::string> read_paths(FILE* stream) {
  std::set<std::string> paths;
  std::string path;
  for (int c; (c = fgetc(stream)) != EOF;) {
    if (c != '\0') {
      path += static_cast<char>(c);
    } else {
      paths.insert(path);
      path.clear();
    }
  }
  return paths;
}

// The paths below folder that git ignores there, asked of git check-ignore;
// none when git is missing or folder is in no work tree.
std::set<std::string> ignored_by_git(const std::string& folder, const std::vector<std::string>& below) {
  // Files instead of pipes: the questions are complete before git starts and the answer is read
  // after it ends, so neither side can block on a full pipe.
  FileHandle asked(tmpfile());
  FileHandle answer(tmpfile());
  if (!asked || !answer) return {};
  // The extra byte is the string's terminating NUL, which -z expects after each path.
  for (const std::string& path : below) fwrite(path.c_str(), 1, path.size() + 1, asked.get());
  if (fflush(asked.get()) != 0) return {};
  // The child's duplicated descriptor shares this file offset; without the rewind git would start
  // reading at the end.
  rewind(asked.get());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fileno(asked.get()), STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fileno(answer.get()), STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const char* argv[] = {"git", "-C", folder.c_str(), "check-ignore", "-z", "--stdin", nullptr};
  pid_t child = 0;
  const int error =
      posix_spawnp(&child, "git", &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return {};
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // 0: some are ignored; 1: none; anything else: no work tree or no answer.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  rewind(answer.get());
  return read_paths(answer.get());
}

}  // namespace

const std::vector<std::string>& default_include_patterns() {
  static const std::vector<std::string> patterns{"*.sql", "*.pc", "*.pgc", "*.sqc"};
  return patterns;
}

WalkResult walk_folder(const std::string& folder, const WalkPatterns& patterns) {
  const std::vector<std::string>& include =
      patterns.include.empty() ? default_include_patterns() : patterns.include;
  WalkResult result;
  std::vector<std::string> below;
  std::error_code error;
  fs::recursive_directory_iterator walk(folder, error);
  for (const fs::recursive_directory_iterator end; !error && walk != end; walk.increment(error)) {
    const fs::directory_entry& entry = *walk;
    const std::string name = entry.path().filename().string();
    const std::string path = entry.path().lexically_relative(folder).string();
    // Kept apart from error, so an entry whose kind cannot be read is skipped without ending the
    // walk.
    std::error_code kind_error;
    // is_directory follows links, hence the second test: a linked folder is not entered, while a
    // link to a regular file still counts as a file.
    if (entry.is_directory(kind_error) && !entry.is_symlink(kind_error)) {
      // Git's own records are never formatted.
      if (name == ".git" || matches_any(patterns.exclude, name, path)) walk.disable_recursion_pending();
      continue;
    }
    if (!entry.is_regular_file(kind_error)) continue;
    if (matches_any(include, name, path) && !matches_any(patterns.exclude, name, path))
      below.push_back(path);
  }
  // Files found before the failure are dropped, so a folder yields its whole list or none.
  if (error) {
    result.error = error.message();
    return result;
  }
  std::sort(below.begin(), below.end());
  const std::set<std::string> ignored = ignored_by_git(folder, below);
  const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
  for (const std::string& path : below) {
    if (!ignored.contains(path)) result.files.push_back(prefix + path);
  }
  return result;
}

ExpandedFiles expand_folders(const std::vector<std::string>& files, const WalkPatterns& patterns,
                             bool walks) {
  ExpandedFiles expanded;
  for (const std::string& file : files) {
    struct stat status {};
    // A path that cannot be examined stays in the list as a file.
    if (file == "-" || stat(file.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
      expanded.files.push_back(file);
      continue;
    }
    if (!walks) {
      expanded.usage_error = "'" + file + "' is a folder: give --in-place, --check or --diff to " +
                             "format the files in it";
      return expanded;
    }
    WalkResult walked = walk_folder(file, patterns);
    if (!walked.error.empty()) expanded.failures.push_back(file + ": " + walked.error);
    expanded.files.insert(expanded.files.end(), walked.files.begin(), walked.files.end());
  }
  return expanded;
}

}  // namespace vemo::cli
