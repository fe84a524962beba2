// The error texts of the copy error dialog by DOS error code and the message
// built from them.
#include "installer/ui/copy_error_message.h"

#include <filesystem>
#include <system_error>

#include "installer/copy/dos_errors.h"
#include "installer/ui/text_limit.h"

namespace vemo::setup {
namespace {

constexpr std::string_view kLowSpaceWarning =
    "Insufficient disk space; exit Setup and delete one or more files to increase available "
    "disk space.\n";

// The error's own text, or empty when the code has none.
constexpr std::string_view ownText(int code) {
  switch (code) {
    case DosError::kFileNotFound: return "File not found; unable to copy file";
    case DosError::kPathNotFound: return "Path not found; unable to copy file";
    case DosError::kTooManyOpenFiles: return "Too many open files";
    case DosError::kAccessDenied: return "Access denied; unable to copy file";
    case DosError::kInsufficientMemory: return "Insufficient memory";
    case DosError::kInvalidDrive: return "Disk drive invalid";
    case DosError::kWriteFault: return "Write error; unable to copy file";
    case DosError::kNetworkError: return "Network error; unable to copy file";
    default: return {};
  }
}

// The folder whose file system a path is on: the path itself when absolute,
// else the current folder, which a path without a drive letter stands on.
std::string spaceFolder(std::string_view path) {
  if (!path.empty() && path.front() == '/') return std::string(path);
  std::error_code error;
  std::string current = std::filesystem::current_path(error).string();
  return error ? std::string() : current;
}

}  // namespace

std::string copyErrorText(int code) {
  if (const std::string_view own = ownText(code); !own.empty()) return std::string(own);
  if (code > DosError::kNetworkError) return std::string(ownText(DosError::kNetworkError));
  return "DOS Error #" + std::to_string(code);
}

std::string copyErrorMessage(int code, std::string_view path, const FreeSpaceProbe& free_space) {
  std::string message = copyErrorText(code);
  message += '\n';
  if (code == DosError::kWriteFault) {
    const std::string folder = spaceFolder(path);
    // A folder that cannot be measured counts as full.
    const std::int64_t free = folder.empty() ? -1 : free_space(folder);
    if (free < kLowSpaceBytes) message += kLowSpaceWarning;
  }
  message += path;
  return std::string(cutText(message, kErrorMessageLimit));
}

std::string folderErrorMessage(std::string_view folder, std::string_view reason) {
  std::string message = "Unable to create the folder\n";
  message += folder;
  message += '\n';
  message += reason;
  return std::string(cutText(message, kErrorMessageLimit));
}

}  // namespace vemo::setup
