// The batch job's list of files it did not format, worded as vemo-format words
// each file's failure on its standard error.
#include "editor/core/batch_failures.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace vemo {
namespace {

// The words for a result whose outcome carries no message of its own; an
// entry without words stands for the text of the outcome's errno. A result
// that is in neither the outcome's message nor this table is explained by the
// engine's last notice. A new result that needs its own words is one line here.
struct ResultWords {
  int16_t result;
  std::optional<std::string_view> words;
};
constexpr ResultWords kResultWords[] = {
    {kInputNotOpened, std::nullopt},  // a missing file: "No such file or directory"
    {kOutputNotOpened, "cannot create the output"},
    {kOutputNotWritten, "the output could not be written completely"},
    {kInterrupted, "interrupted; the file is as it was"},
};

std::string_view without_line_feed(std::string_view text) {
  if (text.ends_with('\n')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string reason_not_formatted(const InPlaceOutcome& outcome, std::string_view last_notice) {
  if (outcome.result == kFormatOk) return {};
  if (!outcome.message.empty()) return outcome.message;
  for (const ResultWords& entry : kResultWords) {
    if (entry.result != outcome.result) continue;
    if (entry.words) return std::string(*entry.words);
    return strerror(outcome.error_number);
  }
  const std::string_view notice = without_line_feed(last_notice);
  if (!notice.empty()) return std::string(notice);
  return "formatting failed (result " + std::to_string(outcome.result) + ")";
}

void BatchFailures::note(std::size_t entry, std::string_view path, const InPlaceOutcome& outcome,
                         std::string_view last_notice) {
  if (outcome.result != kFormatOk) add(entry, path, reason_not_formatted(outcome, last_notice));
}

void BatchFailures::add(std::size_t entry, std::string_view path, std::string_view reason) {
  m_files.push_back({entry, std::string(path), std::string(reason)});
}

std::vector<NotFormattedFile> BatchFailures::files() const {
  std::vector<NotFormattedFile> files = m_files;
  std::ranges::stable_sort(files, {}, &NotFormattedFile::entry);
  return files;
}

std::string BatchFailures::summary(std::size_t files_in_job) const {
  std::string text = std::to_string(m_files.size()) + " of " + std::to_string(files_in_job) +
                     (files_in_job == 1 ? " file" : " files") +
                     (m_files.size() == 1 ? " was" : " were") + " not formatted:";
  for (const NotFormattedFile& file : files()) text += "\n" + file.path + ": " + file.reason;
  return text;
}

}  // namespace vemo
