// Project settings per document, through vemo-format's own lookup; the stat of
// every file the lookup may read tells whether what was found still holds.
#include "cli/lsp/document_settings.h"

namespace vemo::lsp {
namespace {

// Both fields count, so two changes within one second still differ where the file system records
// nanoseconds.
bool same_time(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

// Two missing files are equal whatever their other fields hold. The inode tells a file replaced by
// a rename, and the change time tells an edit that kept the size and had its modification time set
// back.
bool DocumentSettingsCache::FileState::operator==(const FileState& other) const {
  if (exists != other.exists) return false;
  return !exists || (device == other.device && inode == other.inode && size == other.size &&
                     same_time(modified, other.modified) && same_time(changed, other.changed));
}

std::vector<DocumentSettingsCache::FileState> DocumentSettingsCache::states_of(
    const std::string& input) const {
  std::vector<FileState> states;
  for (const std::string& source : cli::settings_sources(m_arguments, input)) {
    struct stat status {};
    // The entry is added before stat, so a missing file keeps its place in the list and its later
    // appearance counts as a change.
    FileState& state = states.emplace_back();
    if (stat(source.c_str(), &status) != 0) continue;
    state = {true, status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
  }
  return states;
}

DocumentSettings DocumentSettingsCache::at(const std::string& path) {
  const std::string input = path.empty() ? "-" : path;
  // Taken before the settings are read: a file written in between leaves an older state in the
  // entry, and the next call reads it again.
  std::vector<FileState> states = states_of(input);
  DocumentSettings result;
  auto found = m_entries.find(path);
  if (found == m_entries.end() || found->second.states != states) {
    // A settings file changed: its messages are news again.
    if (found != m_entries.end()) m_shown.clear();
    Entry entry{std::move(states), cli::project_settings(m_arguments, m_starting, {input})};
    std::vector<std::string> messages = entry.settings.warnings;
    if (!entry.settings.error.empty()) messages.push_back(entry.settings.error);
    for (std::string& message : messages) {
      // A warning that two documents share becomes news for the first one only.
      if (m_shown.insert(message).second) result.news.push_back(std::move(message));
    }
    found = m_entries.insert_or_assign(path, std::move(entry)).first;
  }
  const cli::ProjectSettings& settings = found->second.settings;
  result.error = settings.error;
  // One input was asked for, so the front entry is this document's. With an error the options stay
  // at their defaults.
  if (result.error.empty()) result.options = settings.per_input.front().options;
  return result;
}

}  // namespace vemo::lsp
