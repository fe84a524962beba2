// Formats a file into a temporary sibling first and swaps it in only after a
// successful run, so that a failed run never costs the file or its backup.
#include "engine/format_in_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace vemo {
namespace {

// The folder part of a path, for a temporary file that a rename can move onto it.
std::string folder_of(std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

// A private temporary file beside the file being formatted; removed unless kept.
class SiblingTempFile {
 public:
  explicit SiblingTempFile(std::string_view path) : name_(folder_of(path) + "/.vemo-XXXXXX") {
    const int fd = mkstemp(name_.data());
    if (fd < 0) return;
    file_ = fdopen(fd, "wb");
    if (file_ == nullptr) {
      close(fd);
      unlink(name_.c_str());
    }
  }
  // Keeps errno, which tells the caller why a rename failed.
  ~SiblingTempFile() {
    const int error = errno;
    if (file_ != nullptr) fclose(file_);
    if (!kept_) unlink(name_.c_str());
    errno = error;
  }
  SiblingTempFile(const SiblingTempFile&) = delete;
  SiblingTempFile& operator=(const SiblingTempFile&) = delete;

  FILE* file() const { return file_; }
  const char* name() const { return name_.c_str(); }

  // Gives the file the permission bits and brings its bytes to the disk before
  // it replaces the original; false when any of that fails.
  bool finish(mode_t mode) {
    const bool ok =
        fflush(file_) == 0 && fchmod(fileno(file_), mode & 07777) == 0 && fsync(fileno(file_)) == 0;
    const bool closed = fclose(file_) == 0;
    file_ = nullptr;
    return ok && closed;
  }

  void keep() { kept_ = true; }

 private:
  std::string name_;
  FILE* file_ = nullptr;
  bool kept_ = false;
};

}  // namespace

std::string backup_name(std::string_view path) {
  std::string backup(path);
  if (backup.find('.') == std::string::npos) {
    backup += ".~";
  } else {
    // The part from the last "." runs to the end of the path, so its last
    // character is the path's last one (the "." itself for "NAME.").
    backup.back() = '~';
  }
  return backup;
}

int16_t FormatFileInPlace(Engine& engine, const char* path) {
  const std::string backup = backup_name(path);
  if (backup == path) return kBackupNotMade;

  FILE* input = open_format_input(path);
  if (input == nullptr) return kInputNotOpened;
  struct stat status {};
  fstat(fileno(input), &status);

  SiblingTempFile temp(path);
  if (temp.file() == nullptr) {
    fclose(input);
    return kOutputNotOpened;
  }
  const int16_t result = format_stream(engine, input, temp.file());
  fclose(input);
  if (result != kFormatOk) return result;
  if (!temp.finish(status.st_mode)) return kOutputNotWritten;

  // rename replaces an older backup in one step, so there is no moment
  // without a backup; should the formatted text then fail to take the file's
  // name, the original goes back under it.
  if (rename(path, backup.c_str()) != 0) return kBackupNotMade;
  if (rename(temp.name(), path) != 0) {
    const int error = errno;
    rename(backup.c_str(), path);
    errno = error;
    return kBackupNotMade;
  }
  temp.keep();
  return kFormatOk;
}

int16_t FormatFileInPlace(const char* path) { return FormatFileInPlace(process_engine(), path); }

}  // namespace vemo
