// The job list's operations, its list files and the batch run over it.
#include "editor/core/job_list.h"

#include <algorithm>
#include <fstream>

#include "editor/core/run_options_guard.h"
#include "engine/engine_state.h"
#include "engine/format_in_place.h"
#include "platform/base/ascii_case.h"

namespace vemo {
namespace {

// Keeps the last text the engine shows while one file is formatted, which
// says why the engine gave up on it, and passes every text on as before.
class LastNotice {
 public:
  LastNotice() : m_engine(process_engine()), m_passOn(m_engine.status_sink) {
    m_engine.status_sink = [this](std::string_view text) {
      m_text = text;
      if (m_passOn) m_passOn(text);
    };
  }
  ~LastNotice() { m_engine.status_sink = std::move(m_passOn); }
  LastNotice(const LastNotice&) = delete;
  LastNotice& operator=(const LastNotice&) = delete;

  const std::string& text() const { return m_text; }

 private:
  Engine& m_engine;
  StatusSink m_passOn;
  std::string m_text;
};

}  // namespace

bool JobList::add(std::string_view path) {
  const bool listed = std::ranges::any_of(
      m_entries, [&](const std::string& entry) { return equal_ignoring_case(entry, path); });
  if (listed) return false;
  m_entries.emplace_back(path);
  return true;
}

void JobList::remove(std::vector<std::size_t> indexes) {
  std::ranges::sort(indexes);
  const auto [first, last] = std::ranges::unique(indexes);
  indexes.erase(first, last);
  // From the last to the first, so that the earlier indexes stay valid.
  for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
    if (*it < m_entries.size())
      m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(*it));
  }
}

bool JobList::save(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
    if (!it->empty()) out << *it << "\r\n" << std::flush;
  }
  out.close();
  return !out.fail();
}

bool JobList::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // operator>> splits at blanks, tabs and line breaks, CR included.
  std::string word;
  while (in >> word) add(word);
  return true;
}

std::string join_job_path(std::string_view directory, std::string_view file_name) {
  std::string path(directory);
  if (path.empty() || path.back() != '/') path += '/';
  path += file_name;
  return path;
}

bool add_named_file(JobList& list, std::string_view directory, std::string_view file_name) {
  if (!file_name.empty() && (file_name.front() == '*' || file_name.front() == ' ')) return false;
  return list.add(join_job_path(directory, file_name));
}

BatchFailures run_batch_job(const JobList& list) {
  BatchFailures failures;
  // The window's thread never waits for another program's lock.
  InPlaceJob job(WhenLocked::kSkip);
  const auto& entries = list.entries();
  for (std::size_t entry = entries.size(); entry-- > 0;) {
    const std::string& path = entries[entry];
    if (path.empty()) continue;
    RunOptionsGuard options;
    LastNotice notice;
    const FileOutcome outcome = FormatFileInPlace(process_engine(), job.claim(path), job);
    failures.note(entry, path, outcome, notice.text());
  }
  return failures;
}

}  // namespace vemo
