// The original of a file formatted in place: open for reading, locked against
// other in-place jobs for as long as it is open, and how it stood when it was
// read, so that a change made meanwhile by another program can be seen.
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "engine/format_result.h"
#include "platform/base/file_handle.h"

namespace vemo {

// What a job does with a file that another program holds locked.
enum class WhenLocked {
  kWait,  // waits until the other program is done (vemo-format)
  kSkip,  // leaves the file alone at once (the batch job, on the window's thread)
};

class LockedOriginal {
 public:
  // Opens the file at target and takes its advisory lock (flock, exclusive),
  // waiting for it or not as when_locked says. A path that names another
  // file once the lock is held (the job that held it replaced the file) is
  // opened again, so the job goes on with the file now under that name. On a
  // file system without such locks the file is formatted unlocked. Results:
  // kOk; kInputNotOpened (errno set; no message for a missing file);
  // kLockedByAnother when the lock is taken and when_locked is kSkip.
  FileOutcome open(const std::string& target, WhenLocked when_locked);

  FILE* stream() const { return m_file.get(); }
  // The file's status as it was when the lock was taken.
  const struct stat& status() const { return m_status; }

  // Whether target still names the file that was read, with the size and
  // modification time it had then and, unless the job itself made a second
  // name of it since (a link changes it), its change time. An editor that
  // saves by writing a new file and renaming it changes the first, an
  // appender the others. A change made after the last check cannot be seen.
  bool unchanged(const std::string& target, bool second_name_made = false) const;
  // Whether the file that was read, under whatever name, still has the size
  // and modification time it had then.
  bool unwritten() const;

 private:
  FileHandle m_file;
  struct stat m_status {};
};

}  // namespace vemo
