// The copy error dialog's message: the text of each error code, the
// low-space warning of a write fault and the folder it is measured on, and the
// message's length limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "installer/copy/dos_errors.h"
#include "installer/ui/copy_error_message.h"

namespace vemo::setup {
namespace {

// Runs copyErrorMessage with lambdas in place of a real free-space probe, so the results do not
// depend on the disk of the test machine. A lambda returns a chosen byte count and, where it
// matters, records the folder it was asked about. Expected messages are spelled out whole, so
// wording, line ends and the order of the parts are checked together.
constexpr std::string_view kWarning =
    "Insufficient disk space; exit Setup and delete one or more files to increase available "
    "disk space.\n";

TEST(CopyErrorMessage, GivesTheTextOfEachCode) {
  // Codes 6 and 31 have no text of their own and show their number; 33 and 50 lie above 32 and
  // share its network text.
  const std::pair<int, std::string> cases[] = {
      {2, "File not found; unable to copy file"},
      {3, "Path not found; unable to copy file"},
      {4, "Too many open files"},
      {5, "Access denied; unable to copy file"},
      {8, "Insufficient memory"},
      {15, "Disk drive invalid"},
      {29, "Write error; unable to copy file"},
      {32, "Network error; unable to copy file"},
      {6, "DOS Error #6"},
      {31, "DOS Error #31"},
      {33, "Network error; unable to copy file"},
      {50, "Network error; unable to copy file"},
  };
  // 2^40 bytes is far above the 50,000 limit, so code 29 in the table gets no warning line.
  const FreeSpaceProbe plenty = [](const std::string&) { return std::int64_t{1} << 40; };
  for (const auto& [code, text] : cases) {
    SCOPED_TRACE(code);
    EXPECT_EQ(copyErrorMessage(code, "/mnt/disk1/VEMO.EXE", plenty),
              text + "\n/mnt/disk1/VEMO.EXE");
  }
}

TEST(CopyErrorMessage, WarnsOfLowSpaceOnlyAfterAWriteFault) {
  // The limit is exclusive: 49,999 warns and 50,000 does not. An unknown amount, -1, counts as
  // low.
  const std::pair<std::int64_t, bool> cases[] = {
      {49999, true}, {50000, false}, {0, true}, {-1, true}};
  for (const auto& [free, warned] : cases) {
    SCOPED_TRACE(free);
    // Fresh for each case, so a call the probe missed cannot be hidden by the previous one.
    std::string asked;
    const FreeSpaceProbe probe = [&](const std::string& folder) {
      asked = folder;
      return free;
    };
    EXPECT_EQ(copyErrorMessage(DosError::kWriteFault, "/opt/vemo/VEMO.EXE", probe),
              "Write error; unable to copy file\n" + std::string(warned ? kWarning : "") +
                  "/opt/vemo/VEMO.EXE");
    // An absolute path reaches the probe unchanged, file name included.
    EXPECT_EQ(asked, "/opt/vemo/VEMO.EXE");
  }

  bool probed = false;
  // Returns 0 so that, if it were consulted, the warning would also spoil the expected text.
  const FreeSpaceProbe watch = [&](const std::string&) {
    probed = true;
    return std::int64_t{0};
  };
  EXPECT_EQ(copyErrorMessage(DosError::kAccessDenied, "/opt/vemo/VEMO.EXE", watch),
            "Access denied; unable to copy file\n/opt/vemo/VEMO.EXE");
  EXPECT_FALSE(probed);
}

TEST(CopyErrorMessage, MeasuresARelativePathOnTheCurrentFolder) {
  std::string asked;
  const FreeSpaceProbe probe = [&](const std::string& folder) {
    asked = folder;
    return std::int64_t{1} << 40;
  };
  EXPECT_EQ(copyErrorMessage(DosError::kWriteFault, "vemo/VEMO.EXE", probe),
            "Write error; unable to copy file\nvemo/VEMO.EXE");
  // Only the probe gets the current folder; the message keeps the relative path as given.
  EXPECT_EQ(asked, std::filesystem::current_path().string());
}

TEST(CopyErrorMessage, KeepsAtMost199BytesAndWholeCharacters) {
  const FreeSpaceProbe plenty = [](const std::string&) { return std::int64_t{1} << 40; };
  // 37 bytes: 35 of error text, the line end and the slash that starts both paths.
  const std::string head = "File not found; unable to copy file\n/";
  const std::string long_path = "/" + std::string(300, 'a');
  const std::string message = copyErrorMessage(DosError::kFileNotFound, long_path, plenty);
  EXPECT_EQ(message.size(), 199u);
  EXPECT_EQ(message.substr(0, head.size()), head);

  // "\xc3\xa9" (e acute) straddling byte 199 is left out whole.
  const std::string accented = "/" + std::string(198 - head.size(), 'a') + "\xc3\xa9";
  // 37 + 161 = 198 bytes come before the accent, whose two bytes are 199 and 200. Cutting at 199
  // would split it, so the result is 198 bytes long.
  EXPECT_EQ(copyErrorMessage(DosError::kFileNotFound, accented, plenty),
            head + std::string(198 - head.size(), 'a'));
}

}  // namespace
}  // namespace vemo::setup
