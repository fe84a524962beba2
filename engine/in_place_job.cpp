// What a job of in-place formatting has taken on, and its clean-up when interrupted.
#include "engine/in_place_job.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "engine/backup_name.h"
#include "platform/base/path_parts.h"

namespace vemo {
namespace {

InPlaceFile refused(FileOutcome refusal) {
  InPlaceFile file;
  file.refusal = std::move(refusal);
  return file;
}

InPlaceFile refused(FormatResult result, int error_number, std::string message) {
  return refused({result, error_number, std::move(message)});
}

InPlaceFile not_reached(int error_number) { return refused(input_not_opened(error_number)); }

}  // namespace

void InPlaceTemporaries::remove() {
  const int error = errno;
  if (!formatted.empty()) unlink(formatted.c_str());
  if (!original.empty()) unlink(original.c_str());
  formatted.clear();
  original.clear();
  errno = error;
}

InPlaceFile InPlaceJob::claim(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return not_reached(errno);
  InPlaceFile file;
  file.path = path;
  file.target = path;
  if (S_ISLNK(status.st_mode)) {
    // Replacing the link would leave its target unformatted: the target is
    // formatted where it is, with its temporaries and backup beside it.
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return not_reached(errno);
    file.target = resolved;
    free(resolved);
    if (stat(file.target.c_str(), &status) != 0) return not_reached(errno);
  }
  if (S_ISDIR(status.st_mode)) return not_reached(EISDIR);
  // A pipe would hold the job up waiting for a writer, and a renamed-over
  // device or pipe would be gone: only regular files are replaced.
  if (!S_ISREG(status.st_mode))
    return refused(FormatResult::kBackupNotMade, 0, "not formatted in place: not a regular file");
  switch (m_backups_named.kind) {
    case BackupNaming::Kind::kDesignName:
      file.backup = backup_name(file.target);
      if (file.backup == file.target)
        return refused(FormatResult::kBackupNotMade, 0,
                       "not formatted in place: the name is its own backup name");
      break;
    case BackupNaming::Kind::kSuffix: file.backup = file.target + m_backups_named.suffix; break;
    case BackupNaming::Kind::kNone: break;
  }
  if (faccessat(AT_FDCWD, file.target.c_str(), W_OK, AT_EACCESS) != 0) return not_reached(errno);
  struct stat folder {};
  if (stat(folder_part(file.target).c_str(), &folder) != 0) return not_reached(errno);

  const std::pair identity{status.st_dev, status.st_ino};
  const std::tuple backup_key{folder.st_dev, folder.st_ino,
                              std::string(file_name_part(file.backup))};
  std::lock_guard lock(m_mutex);
  if (const auto same = m_files.find(identity); same != m_files.end())
    return refused(FormatResult::kAlreadyFormatted, 0,
                   "skipped: already formatted in this run as " + same->second);
  if (file.backup.empty()) {
    m_files.emplace(identity, path);
    return file;
  }
  if (const auto other = m_backups.find(backup_key); other != m_backups.end())
    return refused(FormatResult::kBackupNameTaken, 0,
                   "skipped: its backup name " + file.backup + " keeps the original of " +
                       other->second + " in this run");
  m_files.emplace(identity, path);
  m_backups.emplace(backup_key, path);
  return file;
}

void InPlaceJob::replaced(const InPlaceFile& file, dev_t device, ino_t inode) {
  std::lock_guard lock(m_mutex);
  m_files.emplace(std::pair{device, inode}, file.path);
}

bool InPlaceJob::enter(InPlaceTemporaries& temporaries) {
  std::lock_guard lock(m_mutex);
  if (m_interrupted) return false;
  m_under_way.insert(&temporaries);
  return true;
}

void InPlaceJob::leave(InPlaceTemporaries& temporaries) {
  std::lock_guard lock(m_mutex);
  m_under_way.erase(&temporaries);
}

void InPlaceJob::interrupt() {
  std::lock_guard lock(m_mutex);
  m_interrupted = true;
  for (InPlaceTemporaries* temporaries : m_under_way) {
    // Waits for a file whose names are moving; afterwards its record names
    // only temporaries that hold nothing the user lacks.
    std::lock_guard hold(temporaries->mutex);
    temporaries->remove();
    temporaries->abandoned = true;
  }
}

}  // namespace vemo
