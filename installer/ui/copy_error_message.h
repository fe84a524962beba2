// The message of the copy error dialog: the text of a DOS error code, the
// low-space warning after a write error, and the path the error concerns.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vemo::setup {

// Below this many free bytes a write fault adds the low-space warning.
inline constexpr std::int64_t kLowSpaceBytes = 50000;

// The longest message the dialog shows, in bytes.
inline constexpr std::size_t kErrorMessageLimit = 199;

// Free bytes of the file system holding an absolute folder, -1 when unknown.
using FreeSpaceProbe = std::function<std::int64_t(const std::string& folder)>;

// The text of a DOS error code: its own text for each DosError,
// "DOS Error #<code>" for any other code up to 32, and the text of
// kNetworkError for a code above it.
std::string copyErrorText(int code);

// The whole message for code and path: the error text, a line end, for
// DosError::kWriteFault the low-space warning when free_space of the path (of the
// current folder for a relative path) is below 50,000 bytes or unknown, then
// the path; cut to 199 bytes. free_space is asked only for a write fault.
std::string copyErrorMessage(int code, std::string_view path, const FreeSpaceProbe& free_space);

// The message for a folder that could not be made: "Unable to create the
// folder", the folder and the reason, on lines of their own; cut to 199 bytes.
std::string folderErrorMessage(std::string_view folder, std::string_view reason);

}  // namespace vemo::setup
