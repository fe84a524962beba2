// The batch job's list of files to be formatted, its job list files ("*.lis")
// and the run that formats every listed file in place.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/batch_failures.h"

namespace vemo {

inline constexpr std::string_view kSaveListFailedText = "fail open file to save the list";
inline constexpr std::string_view kListSavedText = "List of files saved to ";
inline constexpr std::string_view kLoadListFailedText = "fail open file";

class JobList {
 public:
  // Appends path unless the list has an entry equal to it ignoring ASCII
  // letter case; returns whether it was appended.
  bool add(std::string_view path);

  // Removes the entries at the given indexes (any order, duplicates and
  // indexes past the end ignored), so that the others keep their order.
  void remove(std::vector<std::size_t> indexes);

  const std::vector<std::string>& entries() const { return m_entries; }
  std::size_t size() const { return m_entries.size(); }
  bool empty() const { return m_entries.empty(); }

  // Writes the non-empty entries, last first, one per line ending in CR LF,
  // to path (created or truncated). Returns false when path cannot be opened
  // or written.
  bool save(const std::string& path) const;

  // Adds each white-space separated word of the file at path, in file order,
  // as add() does. Returns false when path cannot be opened.
  bool load(const std::string& path);

 private:
  std::vector<std::string> m_entries;
};

// Joins a directory and a file name with "/" unless the directory ends in one.
std::string join_job_path(std::string_view directory, std::string_view file_name);

// The Add button's rule: nothing when file_name begins with "*" or a blank (a
// pattern, not a file); else the joined path, added as JobList::add does.
// An empty file name adds the directory itself. Returns whether it was added.
bool add_named_file(JobList& list, std::string_view directory, std::string_view file_name);

// Formats every non-empty entry in place as one job (FormatFileInPlace), from
// the last to the first, keeping each file's old content under its backup name
// and the line-end style of its first line. Returns every file that was not
// formatted with its reason: missing, without SQL, refused by the job, names
// that could not be moved. The engine's texts still reach the status line.
// Each file is formatted with the live options as the user set them:
// starting_indent is put back after every file.
BatchFailures run_batch_job(const JobList& list);

}  // namespace vemo
