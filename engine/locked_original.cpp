// Opening and locking the original of a file formatted in place, and telling
// whether another program changed it while it was formatted.
#include "engine/locked_original.h"

#include <sys/file.h>

#include <cerrno>

#include "engine/format_engine.h"
#include "platform/base/file_identity.h"

namespace vemo {
namespace {

// Each new start follows a job that replaced the file: a bound only against a
// program that replaces it without end.
constexpr int kMostStarts = 100;

bool same_time(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Whether a file whose status was then and is now was written in between:
// its size or its modification time differs.
bool written_since(const struct stat& then, const struct stat& now) {
  return now.st_size != then.st_size || !same_time(now.st_mtim, then.st_mtim);
}

// Takes the lock of fd; false with errno set when it is not taken. True also
// on a file system without such locks, where the file is formatted unlocked,
// as no other program can lock it there either.
bool lock(int fd, WhenLocked when_locked) {
  const int operation = LOCK_EX | (when_locked == WhenLocked::kSkip ? LOCK_NB : 0);
  int result;
  do {
    result = flock(fd, operation);
  } while (result != 0 && errno == EINTR);
  return result == 0 || errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL ||
         errno == ENOSYS;
}

}  // namespace

FileOutcome LockedOriginal::open(const std::string& target, WhenLocked when_locked) {
  for (int start = 0; start < kMostStarts; ++start) {
    m_file.reset(open_format_input(target.c_str()));
    if (!m_file) return input_not_opened(errno);
    const int fd = fileno(m_file.get());
    if (!lock(fd, when_locked)) {
      if (errno != EWOULDBLOCK) return input_not_opened(errno);
      m_file.reset();
      return {FormatResult::kLockedByAnother, EWOULDBLOCK, "skipped: locked by another program"};
    }
    struct stat named {};
    if (fstat(fd, &m_status) != 0 || stat(target.c_str(), &named) != 0)
      return input_not_opened(errno);
    if (same_file(named, m_status)) return {};
  }
  m_file.reset();
  return changed_while_formatted();
}

bool LockedOriginal::unwritten() const {
  struct stat now {};
  return fstat(fileno(m_file.get()), &now) == 0 && !written_since(m_status, now);
}

bool LockedOriginal::unchanged(const std::string& target, bool second_name_made) const {
  struct stat now {};
  return stat(target.c_str(), &now) == 0 && same_file(now, m_status) &&
         !written_since(m_status, now) &&
         (second_name_made || same_time(now.st_ctim, m_status.st_ctim));
}

}  // namespace vemo
