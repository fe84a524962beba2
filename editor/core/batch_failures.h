// The files one Beautify of the batch job did not format, each with its reason
// in the words vemo-format uses for the same file, and the message that names
// them all.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/format_in_place.h"

namespace vemo {

struct NotFormattedFile {
  std::size_t entry = 0;  // its index in the job list
  std::string path;
  std::string reason;  // for example "No such file or directory"
};

// Why an in-place outcome left its file unformatted; empty when the outcome
// is a success. last_notice is the last text the engine showed while it
// formatted the file, which explains the engine's own results (for a file
// without SQL, "No SQL statements found").
std::string reason_not_formatted(const FileOutcome& outcome, std::string_view last_notice);

class BatchFailures {
 public:
  // Records the job list's entry (its index and path) when outcome says it
  // was not formatted, as reason_not_formatted words it; a success records
  // nothing.
  void note(std::size_t entry, std::string_view path, const FileOutcome& outcome,
            std::string_view last_notice);

  // Records an entry with a reason of the caller's own.
  void add(std::size_t entry, std::string_view path, std::string_view reason);

  // The files in the order of their entries in the job list, whatever order
  // they were recorded in (the job runs from the last entry to the first).
  std::vector<NotFormattedFile> files() const;
  bool empty() const { return m_files.empty(); }

  // The message after a job over files_in_job entries: a heading with the
  // counts, then one line "path: reason" per file, in the order of files().
  std::string summary(std::size_t files_in_job) const;

 private:
  std::vector<NotFormattedFile> m_files;
};

}  // namespace vemo
