// One job of formatting files in place (a `vemo-format -i` command, one
// Beautify of the batch job): the files and backup names it has taken on, and
// the temporary files of the files under way, which an interruption removes.
#pragma once

#include <sys/types.h>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "engine/format_result.h"
#include "engine/locked_original.h"

namespace vemo {

// Where a job keeps each file's original.
struct BackupNaming {
  enum class Kind {
    kDesignName,  // the "~" backup name (backup_name.h)
    kSuffix,      // the file's name with suffix appended ("orders.sql.orig")
    kNone,        // no backup: the original's second name is removed once the
                  // formatted text stands under the file's name
  };
  Kind kind = Kind::kDesignName;
  std::string suffix;  // kSuffix: not empty, no "/"
};

// A file as a job has taken it on, or why the job leaves it alone.
struct InPlaceFile {
  FileOutcome refusal;  // kOk, or kInputNotOpened (errno set; no message for a
                        // missing file), kBackupNotMade, kAlreadyFormatted or
                        // kBackupNameTaken
  std::string path;     // as named
  std::string target;   // the file to format: the path, or a symbolic link's target
  std::string backup;   // its backup name, beside target; empty when no backup is kept
};

// The temporary files of one file under way, each recorded before it is made.
struct InPlaceTemporaries {
  std::mutex mutex;        // held while a temporary is made and while the names move
  std::string formatted;   // the formatted text, until it takes the file's name
  std::string original;    // a second name of the original, until it takes the backup name
  bool abandoned = false;  // the job was interrupted and the temporaries removed

  // Removes the recorded temporaries and forgets their names, keeping errno;
  // the caller holds mutex.
  void remove();
};

class InPlaceJob {
 public:
  // when_locked: what the job does with a file another program holds locked;
  // backups: where it keeps the originals.
  explicit InPlaceJob(WhenLocked when_locked = WhenLocked::kWait, BackupNaming backups = {})
      : m_when_locked(when_locked), m_backups_named(std::move(backups)) {}

  WhenLocked when_locked() const { return m_when_locked; }

  // Takes on the file at path: a symbolic link stands for its target. Refuses
  // (with the result and message set) a file that cannot be found or is a
  // folder, a pipe, device or socket, one whose name is its own design backup name,
  // one the user may not write ("Permission denied"; the kernel lets root
  // write anything), a file this job took on before under any name (same
  // device and inode), and a file whose backup name (same folder, same name)
  // another file of this job uses.
  InPlaceFile claim(const std::string& path);

  // Records that file's formatted text now stands under its name, so that a
  // later name of the new file counts as the same file too.
  void replaced(const InPlaceFile& file, dev_t device, ino_t inode);

  // Registers the temporaries of a file under way; false once interrupted.
  bool enter(InPlaceTemporaries& temporaries);
  // Ends the registration; the caller holds no lock of the temporaries.
  void leave(InPlaceTemporaries& temporaries);

  // Removes the recorded temporaries of every file under way and refuses new
  // ones. A file whose names are moving finishes that step first, so the one
  // temporary that is then the only copy of an original is never removed.
  // Called from an ordinary thread, never from a signal handler.
  void interrupt();

 private:
  const WhenLocked m_when_locked;
  const BackupNaming m_backups_named;
  std::mutex m_mutex;
  std::map<std::pair<dev_t, ino_t>, std::string> m_files;  // identity -> path first named
  // (folder device, folder inode, backup file name) -> path of the file it backs up
  std::map<std::tuple<dev_t, ino_t, std::string>, std::string> m_backups;
  std::set<InPlaceTemporaries*> m_under_way;
  bool m_interrupted = false;
};

}  // namespace vemo
