// Formats a file into a temporary beside it and moves the names in an order
// that keeps a complete file under the file's name and an original under the
// backup name at every instant, whatever stops the program in between.
#include "engine/format_in_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/binary_input.h"
#include "engine/engine_state.h"
#include "engine/locked_original.h"
#include "platform/base/file_handle.h"
#include "platform/base/file_identity.h"
#include "platform/base/path_parts.h"
#include "platform/base/replacement_file.h"

namespace vemo {
namespace {

// Bytes of the file's name kept in its temporaries' names, so that these stay
// within the file system's limit of 255.
constexpr std::size_t kNameKept = 200;
constexpr std::size_t kRandomPartLength = 6;  // of create_temporary

FileOutcome failure(FormatResult result, int error_number, std::string message) {
  return {result, error_number, std::move(message)};
}

FileOutcome interrupted() {
  return failure(FormatResult::kInterrupted, EINTR, std::string(kInterruptedText));
}

std::string reason(int error_number) { return strerror(error_number); }

// ".NAME.vemo-KIND-" beside target: a leftover tells which file it belongs to
// and whether it holds the formatted text ("new") or the original ("old").
std::string temporary_prefix(const std::string& target, std::string_view kind) {
  const std::string folder = folder_part(target);
  const std::string_view name = file_name_part(target).substr(0, kNameKept);
  return (folder == "/" ? "" : folder) + "/." + std::string(name) + ".vemo-" + std::string(kind) +
         "-";
}

// Registers a file's temporaries with the job for as long as the file is under way.
class Registration {
 public:
  Registration(InPlaceJob& job, InPlaceTemporaries& temporaries)
      : m_job(job), m_temporaries(temporaries), m_entered(job.enter(temporaries)) {}
  ~Registration() {
    if (m_entered) m_job.leave(m_temporaries);
  }
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;
  bool entered() const { return m_entered; }

 private:
  InPlaceJob& m_job;
  InPlaceTemporaries& m_temporaries;
  bool m_entered;
};

// Creates the temporary for the formatted text and records its name; null
// with errno set when it cannot be made (EINTR once the job is interrupted).
FILE* make_formatted_temporary(InPlaceTemporaries& temporaries, const std::string& target) {
  std::lock_guard hold(temporaries.mutex);
  if (temporaries.abandoned) {
    errno = EINTR;
    return nullptr;
  }
  const int fd = create_temporary(temporary_prefix(target, "new"), temporaries.formatted);
  if (fd < 0) return nullptr;
  FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    close(fd);
    temporaries.remove();
  }
  return file;
}

// Gives a new file the original's owner, group and permission bits (without
// its set-id bits where the owner cannot be kept, so that nobody gains the
// rights of a user who never wrote the text) and flushes it to disk.
bool take_attributes_and_flush(int fd, const struct stat& original) {
  mode_t mode = original.st_mode & 07777;
  if (fchown(fd, original.st_uid, original.st_gid) != 0) mode &= ~mode_t{S_ISUID | S_ISGID};
  return fchmod(fd, mode) == 0 && fsync(fd) == 0;
}

// Closes the formatted text's temporary once its bytes are on disk; false
// with errno set when any of that fails.
bool finish_formatted(FILE* output, const struct stat& original) {
  bool ok =
      fflush(output) == 0 && !ferror(output) && take_attributes_and_flush(fileno(output), original);
  const int error = errno;
  const bool closed = fclose(output) == 0;
  if (ok && !closed) return false;
  errno = error;
  return ok;
}

// Copies the original, read again from its start, to a new file of that name
// with its attributes, for file systems without hard links. Returns 0 or the
// errno of the step that failed (EEXIST: the name is taken); a failed copy is
// removed.
int copy_original(FILE* input, const std::string& name, const struct stat& original) {
  const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  bool ok = fseek(input, 0, SEEK_SET) == 0;
  char block[1 << 16];
  while (ok) {
    const std::size_t count = fread(block, 1, sizeof block, input);
    if (count == 0) {
      ok = !ferror(input);
      break;
    }
    ok = write_all(fd, block, count);
  }
  ok = ok && take_attributes_and_flush(fd, original);
  const int error = ok ? 0 : (errno != 0 ? errno : EIO);
  if (close(fd) != 0 && ok) return errno;
  if (!ok) unlink(name.c_str());
  return error;
}

// Makes a second name of the original beside it, a hard link where the file
// system has them, else a copy, and records it once made. The caller holds
// the temporaries' lock.
bool keep_original(InPlaceTemporaries& temporaries, const InPlaceFile& file, FILE* input,
                   const struct stat& original) {
  // The formatted text's random part, so that the two temporaries of a file
  // are seen to belong together.
  const std::string base =
      temporary_prefix(file.target, "old") +
      temporaries.formatted.substr(temporaries.formatted.size() - kRandomPartLength);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = attempt == 0 ? base : base + "-" + std::to_string(attempt);
    int error = link(file.target.c_str(), name.c_str()) == 0 ? 0 : errno;
    if (error != 0 && error != EEXIST) error = copy_original(input, name, original);
    if (error == 0) {
      temporaries.original = name;
      return true;
    }
    if (error != EEXIST) {
      errno = error;
      return false;
    }
  }
  errno = EEXIST;
  return false;
}

// A rename between two names of one file does nothing and succeeds: when the
// backup name already named the original (a link someone made), its second
// name is still there afterwards, and is removed.
void drop_second_name(const std::string& kept, const std::string& backup) {
  struct stat kept_status {};
  struct stat backup_status {};
  if (lstat(kept.c_str(), &kept_status) == 0 && lstat(backup.c_str(), &backup_status) == 0 &&
      same_file(kept_status, backup_status))
    unlink(kept.c_str());
}

// Steps 2 to 4 of FormatFileInPlace, under the temporaries' lock so that an
// interruption waits for them.
FileOutcome move_names(InPlaceTemporaries& temporaries, const InPlaceFile& file,
                       const LockedOriginal& original) {
  std::lock_guard hold(temporaries.mutex);
  if (temporaries.abandoned) return interrupted();
  // Checked before the second name, which changes the file's change time:
  // replacing a file another program changed meanwhile would keep its change
  // only in the backup.
  if (!original.unchanged(file.target)) {
    temporaries.remove();
    return changed_while_formatted();
  }
  if (!keep_original(temporaries, file, original.stream(), original.status())) {
    const int error = errno;
    temporaries.remove();
    return failure(FormatResult::kBackupNotMade, error,
                   "cannot keep a copy of the original beside it: " + reason(error) +
                       "; the file is unchanged");
  }
  // Once more, just before the swap, for a change made while the second
  // name was made (or the original copied).
  if (!original.unchanged(file.target, true)) {
    temporaries.remove();
    return changed_while_formatted();
  }
  if (rename(temporaries.formatted.c_str(), file.target.c_str()) != 0) {
    const int error = errno;
    const std::string message = "cannot rename " + temporaries.formatted + " to " + file.target +
                                ": " + reason(error) + "; the file is unchanged";
    temporaries.remove();
    return failure(FormatResult::kBackupNotMade, error, message);
  }
  temporaries.formatted.clear();
  // Until the next rename succeeds this temporary is the only copy of the
  // original: it leaves the record, so that nothing removes it.
  const std::string kept = std::move(temporaries.original);
  temporaries.original.clear();
  // A program that opened the file before the swap may have written to it
  // since the last check: then the original, as that program left it, takes
  // its name again. (Should that rename fail, the change is in the backup.)
  if (!original.unwritten() && rename(kept.c_str(), file.target.c_str()) == 0)
    return changed_while_formatted();
  if (file.backup.empty()) {
    if (unlink(kept.c_str()) != 0)
      return failure(FormatResult::kBackupNotMade, errno,
                     "formatted, but cannot remove " + kept + ", the original: " + reason(errno));
    return {};
  }
  if (rename(kept.c_str(), file.backup.c_str()) != 0) {
    const int error = errno;
    return failure(FormatResult::kBackupNotMade, error,
                   "formatted, but cannot rename " + kept + " to " + file.backup + ": " +
                       reason(error) + "; the original is kept as " + kept);
  }
  drop_second_name(kept, file.backup);
  return {};
}

}  // namespace

FileOutcome FormatFileInPlace(Engine& engine, const InPlaceFile& file, InPlaceJob& job,
                              LineEndStyle line_ends) {
  if (file.refusal.result != FormatResult::kOk) return file.refusal;
  // Held until the names have moved, so that another job waits for this one
  // and then formats what it left.
  LockedOriginal original;
  if (FileOutcome opened = original.open(file.target, job.when_locked());
      opened.result != FormatResult::kOk)
    return opened;
  FILE* const input = original.stream();
  if (holds_binary(input)) return binary_file_refused();
  const std::optional<bool> crlf = output_uses_crlf(line_ends, input);
  if (!crlf)
    return failure(FormatResult::kInputNotOpened, errno,
                   "cannot read its first line: " + reason(errno));

  InPlaceTemporaries temporaries;
  const Registration registration(job, temporaries);
  if (!registration.entered()) return interrupted();
  FILE* output = make_formatted_temporary(temporaries, file.target);
  if (output == nullptr) {
    if (errno == EINTR) return interrupted();
    return failure(
        FormatResult::kOutputNotOpened, errno,
        "cannot create a temporary file in " + folder_part(file.target) + ": " + reason(errno));
  }
  // The engine's own line-end choice (CR LF for the editor's exchange files)
  // holds again after this file.
  const bool engine_crlf = engine.crlf_output;
  engine.crlf_output = *crlf;
  // The run reads the file's own name, not the locked original's stream.
  std::string engine_source = std::exchange(engine.source_name, file.path);
  const FormatResult result = format_stream(engine, input, output);
  engine.crlf_output = engine_crlf;
  engine.source_name = std::move(engine_source);
  if (result != FormatResult::kOk) {
    fclose(output);
    std::lock_guard hold(temporaries.mutex);
    temporaries.remove();
    return failure(result, 0, "");
  }
  // The formatted text's identity, which the file has once it takes the name.
  struct stat replacement {};
  fstat(fileno(output), &replacement);
  if (!finish_formatted(output, original.status())) {
    const int error = errno;
    std::lock_guard hold(temporaries.mutex);
    const std::string message =
        "cannot write the formatted text to " + temporaries.formatted + ": " + reason(error);
    temporaries.remove();
    return failure(FormatResult::kOutputNotWritten, error, message);
  }
  FileOutcome moved = move_names(temporaries, file, original);
  struct stat now {};
  if (stat(file.target.c_str(), &now) == 0 && same_file(now, replacement))
    job.replaced(file, now.st_dev, now.st_ino);
  if (moved.result != FormatResult::kOk) return moved;
  if (!flush_folder(folder_part(file.target)))
    return failure(FormatResult::kBackupNotMade, errno,
                   "formatted, but the folder " + folder_part(file.target) +
                       " could not be flushed to disk: " + reason(errno));
  return moved;
}

}  // namespace vemo
