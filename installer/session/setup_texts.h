// The setup program's string table: the texts its dialogs, boxes and lookups
// use, by the numbers the program has always given them.
#pragma once

#include <string_view>

namespace vemo::setup {

// Script names.
inline constexpr std::string_view kScriptName = "appsetup.inf";             // 436
inline constexpr std::string_view kDefaultDirName = "data.defdir";          // 437
inline constexpr std::string_view kNeededSpaceName = "needed.space.minspace";  // 434
inline constexpr std::string_view kDisksSection = "disks";                  // 329
inline constexpr std::string_view kCopyListSection = "app.copy.appstuff";   // 332
inline constexpr std::string_view kGroupListSection = "progman.groups";     // 354

// Progress lines.
inline constexpr std::string_view kCopyingFormat = "Copying %s";                          // 317
inline constexpr std::string_view kCopyingPhase = "Setup is copying files...";            // 319
inline constexpr std::string_view kGroupsPhase = "Building Program Manager Groups...";    // 431

// Message boxes.
inline constexpr std::string_view kSetupCaption = "Setup Application";
inline constexpr std::string_view kInstallErrorCaption = "Install Error";  // 433
inline constexpr int kScriptMissingText = 372;
inline constexpr int kNoMemoryText = 393;
inline constexpr int kNoSpaceText = 435;
inline constexpr int kConfirmExitText = 432;
inline constexpr int kCompleteText = 438;

// The wording of the message-box texts above; empty for any other number.
constexpr std::string_view setup_text(int id) {
  switch (id) {
    case kScriptMissingText:
      return "Cannot find the SETUP.INF file necessary to run Setup; check to ensure that the "
             "file is on the default path.";
    case kNoMemoryText:
      return "Insufficient memory to run Setup; close one or more Windows applications to "
             "increase available memory and try again.";
    case kNoSpaceText:
      return "Insufficent disk space on\nspecified destination drive.";
    case kConfirmExitText:
      return "Application installation is not yet complete.\nAre you sure you want to exit "
             "Install ?";
    case kCompleteText:
      return "Application installation complete.";
    default:
      return {};
  }
}

}  // namespace vemo::setup
