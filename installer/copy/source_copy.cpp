// The copy of each file a source path matches through the shared copy buffer.
#include "installer/copy/source_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "installer/copy/copy_buffer.h"
#include "installer/copy/dos_errors.h"
#include "installer/copy/setup_paths.h"
#include "installer/copy/source_matches.h"
#include "platform/base/file_identity.h"
#include "platform/base/replacement_file.h"

namespace vemo::setup {
namespace {

int failed(int code, const std::string& path, bool at_destination, CopyFault* fault) {
  if (fault != nullptr) {
    fault->path = path;
    fault->at_destination = at_destination;
  }
  return code;
}

mode_t current_umask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// The name prefix of the temporary beside dest that becomes dest only once it
// is complete: until then dest keeps its old file, or stays absent. The name
// tells a user what a leftover is.
std::string temporary_prefix(const std::string& dest) {
  std::string prefix = dest;
  wsDirPart(prefix);
  // Cut so that the name stays within the file system's limit.
  wsJoinPath(prefix, ".vemo-setup-" + wsFileNamePart(dest).substr(0, 64) + "-");
  return native_path(prefix);
}

// Copies the file from onto the file to through buffer: 0, a DOS code, or
// kCancelledDuringEntry when between_blocks asked to stop.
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
  if (lstat(native_path(to).c_str(), &existing) == 0 && same_file(existing, info)) {
    close(source);
    return 0;
  }
  ReplacementFile dest(temporary_prefix(to));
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
      return kCancelledDuringEntry;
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
      if (const int error = dest.commit(native_path(to)); error != 0) {
        code = dos_error_from_errno(error);
        at_destination = true;
      }
      break;
    }
    if (!dest.write(
            {reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(got)})) {
      // A write that takes nothing (EIO) is the write fault too.
      code = dos_error_from_errno(errno);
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
  if (!use.held()) return DosError::kInsufficientMemory;

  const SourceMatches matches = wsMatchSource(source);
  if (matches.code != 0) return matches.code;
  // A ".sy$" file gets its proper name back.
  const auto destination = [&](const std::string& name) {
    std::string to(dest_dir);
    wsJoinPath(to, copied_name(matches, source, name));
    return to;
  };
  for (auto name = matches.names.begin(); name != matches.names.end(); ++name) {
    std::string from = matches.folder;
    wsJoinPath(from, *name);
    const int code =
        copy_file(from, destination(*name), shared_copy_buffer(), between_blocks, fault);
    if (code == 0) continue;
    if (fault != nullptr) {
      for (auto left = name; left != matches.names.end(); ++left) {
        fault->not_copied.push_back(destination(*left));
      }
    }
    return code;
  }
  return 0;
}

}  // namespace vemo::setup
