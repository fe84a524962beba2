// Replacing a file's content as a whole: the new content is written in blocks
// to a private temporary beside the file, flushed and renamed onto the file,
// so that the file's name names its old content or all of the new one at every
// instant. replace_file does it all for content held in memory; callers with
// their own ordering, attributes and clean-up build on ReplacementFile.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/base/path_parts.h"

namespace vemo {

// Writes count bytes to fd in as many calls as it takes, going on after an
// interruption by a signal. False with errno set when a write fails; a write
// that takes nothing counts as failed with EIO.
inline bool write_all(int fd, const void* bytes, std::size_t count) {
  const auto* next = static_cast<const char*>(bytes);
  while (count > 0) {
    const ssize_t written = write(fd, next, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) {
      errno = EIO;
      return false;
    }
    next += written;
    count -= static_cast<std::size_t>(written);
  }
  return true;
}

// read(2) that goes on after an interruption by a signal.
inline ssize_t read_some(int fd, void* bytes, std::size_t count) {
  ssize_t got;
  do got = read(fd, bytes, count);
  while (got < 0 && errno == EINTR);
  return got;
}

// Creates a new file named name_prefix and six random characters, readable
// and writable by its owner only and closed on exec; name_prefix names a
// place beside the file it stands in for ("folder/.NAME.new-"). Returns the
// file descriptor with name set to the new file's name, or -1 with errno set
// and name unchanged.
inline int create_temporary(const std::string& name_prefix, std::string& name) {
  std::string made = name_prefix + "XXXXXX";
  const int fd = mkostemp(made.data(), O_CLOEXEC);
  if (fd >= 0) name = std::move(made);
  return fd;
}

// Flushes a folder's entries (a rename among them) to disk. A file system
// that cannot flush a folder (EINVAL) counts as flushed. False with errno set.
inline bool flush_folder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0 || errno == EINVAL;
  const int error = errno;
  close(fd);
  errno = error;
  return ok;
}

// The temporary that becomes the new content of a file. It is removed when
// the object ends unless commit succeeded.
class ReplacementFile {
 public:
  // Creates the temporary (create_temporary); when that fails, fd() is -1
  // and errno is set.
  explicit ReplacementFile(const std::string& name_prefix)
      : m_fd(create_temporary(name_prefix, m_path)) {}
  ~ReplacementFile() {
    const int error = errno;
    if (m_fd >= 0) close(m_fd);
    if (!m_path.empty()) unlink(m_path.c_str());
    errno = error;
  }
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  int fd() const { return m_fd; }
  const std::string& path() const { return m_path; }

  // Appends a block (write_all).
  bool write(std::string_view bytes) { return write_all(m_fd, bytes.data(), bytes.size()); }

  // Flushes the data to disk, closes the temporary and
  // renames it onto target, which replaces a file or a symbolic link there and
  // never writes through one. Returns 0, or the errno of the step that failed.
  int commit(const std::string& target) {
    // The data must be on disk before the name points at it: otherwise a
    // crash soon after the rename can leave an empty file under the old name.
    if (fsync(m_fd) != 0) return errno;
    const int closed = close(m_fd);
    m_fd = -1;
    if (closed != 0) return errno;
    if (std::rename(m_path.c_str(), target.c_str()) != 0) return errno;
    m_path.clear();
    return 0;
  }

 private:
  std::string m_path;
  int m_fd = -1;
};

// Writes bytes to a private temporary file beside path with the permission
// bits mode, flushes it to disk, renames it onto path and flushes the folder,
// so that the new name is on disk too (a file system that cannot flush a
// folder counts as flushed). The folder must exist. False when any
// step fails; a failure before the rename removes the temporary file and
// leaves path untouched.
inline bool replace_file(const std::string& path, std::string_view bytes, mode_t mode) {
  const std::string folder = folder_part(path);
  ReplacementFile file(folder + "/.replace-");
  if (file.fd() < 0 || fchmod(file.fd(), mode) != 0 || !file.write(bytes)) return false;
  if (file.commit(path) != 0) return false;
  return flush_folder(folder);
}

}  // namespace vemo
