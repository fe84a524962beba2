// The project settings of the documents a client opened, found for each
// document's file as vemo-format finds them for a FILE of its command line,
// kept per file and read anew once a settings file that applies changed.
#pragma once

#include <sys/stat.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/project_settings.h"
#include "engine/format_engine.h"

namespace vemo::lsp {

struct DocumentSettings {
  FormatOptions options;  // meaningful only without error
  // The first settings file that cannot be read ("NAME:LINE: TEXT"); empty
  // when all could be.
  std::string error;
  // The settings files' warnings and error that are new to the user: each
  // once, until a settings file changes.
  std::vector<std::string> news;
};

class DocumentSettingsCache {
 public:
  // arguments: the server's own command line; starting: what its settings
  // apply over (the defaults, or the options --profile names).
  DocumentSettingsCache(cli::Arguments arguments, const FormatOptions& starting)
      : m_arguments(std::move(arguments)), m_starting(starting) {}

  // The settings of the file at path; empty path: a document without a file,
  // which is looked up as standard input is.
  DocumentSettings at(const std::string& path);

  // Drops what is kept for path.
  void forget(const std::string& path) { m_entries.erase(path); }

 private:
  // What stat says of a settings file that may apply (or that it is missing).
  struct FileState {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    bool operator==(const FileState& other) const;
  };
  struct Entry {
    std::vector<FileState> states;
    cli::ProjectSettings settings;
  };

  std::vector<FileState> states_of(const std::string& input) const;

  cli::Arguments m_arguments;
  FormatOptions m_starting;
  std::map<std::string, Entry> m_entries;
  std::set<std::string> m_shown;  // the messages shown since the files last changed
};

}  // namespace vemo::lsp
