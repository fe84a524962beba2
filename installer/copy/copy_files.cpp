// The copy of each file a source path matches through the shared copy buffer.
#include "installer/copy/copy_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "installer/copy/copy_buffer.h"
#include "installer/copy/dos_errors.h"
#include "installer/copy/setup_paths.h"
#include "installer/copy/source_matches.h"

namespace vemo::setup {
namespace {

constexpr int kNoBuffer = 8;
constexpr int kWriteFault = 29;

int failed(int code, const std::string& path, bool at_destination, CopyFault* fault) {
  if (fault != nullptr) *fault = {path, at_destination};
  return code;
}

ssize_t read_some(int fd, unsigned char* data, std::size_t size) {
  ssize_t n;
  do n = read(fd, data, size);
  while (n < 0 && errno == EINTR);
  return n;
}

ssize_t write_some(int fd, const unsigned char* data, std::size_t size) {
  ssize_t n;
  do n = write(fd, data, size);
  while (n < 0 && errno == EINTR);
  return n;
}

mode_t current_umask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// A new file beside the destination that becomes the destination only once it
// is complete: until then the destination keeps its old file, or stays
// absent. Its name tells a user what a leftover is.
class TemporaryCopy {
 public:
  explicit TemporaryCopy(const std::string& dest) {
    std::string folder = dest;
    wsDirPart(folder);
    m_path = folder;
    // Cut so that the name stays within the file system's limit.
    wsJoinPath(m_path, ".vemo-setup-" + wsFileNamePart(dest).substr(0, 64) + "-XXXXXX");
    m_path = native_path(m_path);
    m_fd = mkostemp(m_path.data(), O_CLOEXEC);
    if (m_fd < 0) m_path.clear();
  }
  ~TemporaryCopy() {
    if (m_fd >= 0) close(m_fd);
    if (!m_path.empty()) unlink(m_path.c_str());
  }
  TemporaryCopy(const TemporaryCopy&) = delete;
  TemporaryCopy& operator=(const TemporaryCopy&) = delete;

  int fd() const { return m_fd; }

  // Flushes and closes the file and renames it onto dest, which replaces a
  // file or a symbolic link there and never writes through one. 0, or the
  // errno of the step that failed (the temporary is then removed).
  int commit(const std::string& dest) {
    if (fsync(m_fd) != 0) return errno;
    const int closed = close(m_fd);
    m_fd = -1;
    if (closed != 0) return errno;
    if (rename(m_path.c_str(), native_path(dest).c_str()) != 0) return errno;
    m_path.clear();
    return 0;
  }

 private:
  std::string m_path;
  int m_fd = -1;
};

// Copies the file from onto the file to through buffer: 0, a DOS code, or
// kCopyCancelled when between_blocks asked to stop.
int copy_file(const std::string& from, const std::string& to, const CopyBuffer& buffer,
              const BetweenBlocks& between_blocks, CopyFault* fault) {
  const int source = open(native_path(from).c_str(), O_RDONLY | O_CLOEXEC);
  if (source < 0) return failed(dos_error_from_errno(errno), from, false, fault);
  struct stat info;
  if (fstat(source, &info) != 0) {
    const int code = dos_error_from_errno(errno);
    close(source);
    return failed(code, from, false, fault);
  }
  // The source itself (or a hard link to it) is already in place.
  struct stat existing;
  if (lstat(native_path(to).c_str(), &existing) == 0 && existing.st_dev == info.st_dev &&
      existing.st_ino == info.st_ino) {
    close(source);
    return 0;
  }
  TemporaryCopy dest(to);
  if (dest.fd() < 0) {
    const int code = dos_folder_error_from_errno(errno);
    close(source);
    return failed(code, to, true, fault);
  }
  // A new file's read and write bits, and the source's execute bits: a program
  // stays runnable, and a read-only distribution does not make the
  // installation read-only.
  fchmod(dest.fd(), (0666 | (info.st_mode & 0111)) & ~current_umask());
  int code = 0;
  bool at_destination = false;
  // Only after a whole block can more follow: a file smaller than the buffer
  // is copied without a call.
  for (bool more = false;;) {
    if (more && between_blocks && !between_blocks()) {
      close(source);
      return kCopyCancelled;
    }
    const ssize_t got = read_some(source, buffer.data(), buffer.size());
    if (got < 0) {
      code = dos_error_from_errno(errno);
      break;
    }
    if (got == 0) {
      // The dates are kept where the file system allows it; the data is what
      // counts, so a file system that refuses them does not fail the copy.
      const timespec times[2] = {info.st_atim, info.st_mtim};
      futimens(dest.fd(), times);
      if (const int error = dest.commit(to); error != 0) {
        code = dos_error_from_errno(error);
        at_destination = true;
      }
      break;
    }
    const ssize_t put = write_some(dest.fd(), buffer.data(), static_cast<std::size_t>(got));
    if (put != got) {
      code = put < 0 ? dos_error_from_errno(errno) : kWriteFault;
      at_destination = true;
      break;
    }
    more = static_cast<std::size_t>(got) == buffer.size();
  }
  close(source);
  return code == 0 ? 0 : failed(code, at_destination ? to : from, at_destination, fault);
}

}  // namespace

int wsCopyFiles(std::string_view source, std::string_view dest_dir, CopyFault* fault,
                const BetweenBlocks& between_blocks) {
  if (fault != nullptr) *fault = {};
  CopyBufferUse use(shared_copy_buffer());
  if (!use.held()) return kNoBuffer;

  const SourceMatches matches = wsMatchSource(source);
  if (matches.code != 0) return matches.code;
  for (const std::string& name : matches.names) {
    std::string from = matches.folder;
    wsJoinPath(from, name);
    // A ".sy$" file gets its proper name back.
    std::string to(dest_dir);
    wsJoinPath(to, copied_name(matches, source, name));
    if (const int code = copy_file(from, to, shared_copy_buffer(), between_blocks, fault);
        code != 0) {
      return code;
    }
  }
  return 0;
}

}  // namespace vemo::setup
