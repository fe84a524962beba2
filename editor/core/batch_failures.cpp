// The batch job's list of files it did not format, worded as vemo-format words
// each file's failure on its standard error.
#include "editor/core/batch_failures.h"

#include <algorithm>

namespace vemo {
// Collects the failed entries of a job and words them for one closing message. A reason comes from
// the outcome's own words, then the last notice without its line feed, then a text made from the
// result code. Both note and add append to m_files, and summary reads it back through files.
std::string reason_not_formatted(const FileOutcome& outcome, std::string_view last_notice) {
  if (outcome.result == FormatResult::kOk) return {};
  if (std::string words = failure_words(outcome); !words.empty()) return words;
  const std::string_view notice = without_line_feed(last_notice);
  if (!notice.empty()) return std::string(notice);
  return unexplained_failure_words(outcome.result);
}

void BatchFailures::note(std::size_t entry, std::string_view path, const FileOutcome& outcome,
                         std::string_view last_notice) {
  if (outcome.result != FormatResult::kOk) add(entry, path, reason_not_formatted(outcome, last_notice));
}

void BatchFailures::add(std::size_t entry, std::string_view path, std::string_view reason) {
  m_files.push_back({entry, std::string(path), std::string(reason)});
}

std::vector<NotFormattedFile> BatchFailures::files() const {
  std::vector<NotFormattedFile> files = m_files;
  // The sort works on the copy, so m_files keeps its recording order; entries with equal indexes
  // also stay in that order.
  std::ranges::stable_sort(files, {}, &NotFormattedFile::entry);
  return files;
}

std::string BatchFailures::summary(std::size_t files_in_job) const {
  // The noun follows the job's size and the verb the number of failures: one failure in five gives
  // "1 of 5 files was not formatted:".
  std::string text = std::to_string(m_files.size()) + " of " + std::to_string(files_in_job) +
                     (files_in_job == 1 ? " file" : " files") +
                     (m_files.size() == 1 ? " was" : " were") + " not formatted:";
  for (const NotFormattedFile& file : files()) text += "\n" + file.path + ": " + file.reason;
  return text;
}

}  // namespace vemo
