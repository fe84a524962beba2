// The setup program's string table: the texts its dialogs, boxes and lookups
// use, by the numbers the program has always given them.
#pragma once

#include <string_view>

namespace vemo::setup {

// Script names; the script's own file name, 436, is kScriptName of the
// setup script's library.
inline constexpr std::string_view kDefaultDirName = "data.defdir";             // 437
inline constexpr std::string_view kNeededSpaceName = "needed.space.minspace";  // 434
inline constexpr std::string_view kDisksSection = "disks";                     // 329
inline constexpr std::string_view kCopyListSection = "app.copy.appstuff";      // 332
inline constexpr std::string_view kGroupListSection = "progman.groups";        // 354

// Progress lines.
inline constexpr std::string_view kCopyingFormat = "Copying %s";                        // 317
inline constexpr std::string_view kCopyingPhase = "Setup is copying files...";          // 319
inline constexpr std::string_view kGroupsPhase = "Building Program Manager Groups...";  // 431

// The disk prompt's word on a folder the user typed that does not hold the
// file looked for (a text of its own, without a number).
inline constexpr std::string_view kNotInFolderFormat = "%s was not found in the folder below.";

// Message boxes.
inline constexpr std::string_view kSetupCaption = "Setup Application";
inline constexpr std::string_view kInstallErrorCaption = "Install Error";  // 433
enum class SetupText {
  kScriptMissing = 372,
  kNoMemory = 393,
  kConfirmExit = 432,
  kNoSpace = 435,
  kComplete = 438,
};

// The wording of a message-box text; empty for a number that is none of them.
constexpr std::string_view setup_text(SetupText text) {
  switch (text) {
    case SetupText::kScriptMissing:
      return "Cannot find the SETUP.INF file necessary to run Setup; check to ensure that the "
             "file is on the default path.";
    case SetupText::kNoMemory:
      return "Insufficient memory to run Setup; close one or more Windows applications to "
             "increase available memory and try again.";
    case SetupText::kNoSpace: return "Insufficent disk space on\nspecified destination drive.";
    case SetupText::kConfirmExit:
      return "Application installation is not yet complete.\nAre you sure you want to exit "
             "Install ?";
    case SetupText::kComplete: return "Application installation complete.";
  }
  return {};
}

// The text's number in the string table, as tests and window names give it.
constexpr int text_number(SetupText text) { return static_cast<int>(text); }

}  // namespace vemo::setup
