// What the setup program's logic asks of its windows: the progress dialog and
// the message pump, the disk prompt, the copy error dialog, the installation
// directory dialog and the message boxes. The widgets implement it; tests give
// a fake whose answers they choose.
//
// Names in the setup program keep the prefixes of the routines they stand for:
// ws for the setup program's own window and file services (wsAskDisk,
// wsCopyFiles), inf for the setup script's loader and lookups (infGetField),
// dde for the command conversation that builds the menu groups. Dialogs go by
// their template numbers: 11 the installation directory, 16 the disk prompt,
// 19 the copy error dialog, 400 the progress dialog; 4001 to 4004 are the
// progress dialog's lines.
#pragma once

#include <string>
#include <string_view>

#include "installer/session/setup_texts.h"

namespace vemo::setup {

// Lines of the progress dialog.
inline constexpr int kPhaseLine = 4001;        // the phase
inline constexpr int kDescriptionLine = 4002;  // file description or group name
inline constexpr int kTitleLine = 4003;        // item title
inline constexpr int kSpareLine = 4004;        // never filled

// The answers of the prompts, by the dialog results they have always had.
enum class DiskAnswer { kNotShown = 0, kCancel = 1, kOk = 2 };  // disk prompt 16
enum class ErrorAnswer { kExit = 0, kIgnore = 1, kRetry = 2 };  // copy error dialog 19
enum class InstallAnswer { kCancelled = 0, kContinue = 1 };     // dialog 11
enum class PumpResult { kQuitSeen = 0, kNoQuit = 1 };           // the message pump

struct ScreenInfo {
  int width = 640;
  int height = 480;
  long long colours = 256;  // 2 on a two-colour screen
};

class SetupDialogs {
 public:
  virtual ~SetupDialogs() = default;

  // Progress dialog 400. Opening raises its use count, creates and shows the
  // dialog when it does not exist yet, and in every case sets the bar's range
  // to 100 and its position to 0. Closing lowers the count and destroys the
  // dialog when it reaches 0; it always returns true. The setters return false
  // and do nothing while the dialog does not exist. A text is cut to 199 bytes.
  virtual void wsOpenProgress() = 0;
  virtual bool wsCloseProgress() = 0;
  virtual bool wsSetProgressText(int line, std::string_view text) = 0;
  virtual bool wsSetProgressRange(int count) = 0;
  virtual bool wsSetProgressPos(int position) = 0;
  virtual bool wsAdvanceProgress(int step) = 0;

  // Handles every pending event (F3 asks to exit, as the Cancel button does);
  // kQuitSeen when the quit message was among them.
  virtual PumpResult wsPumpMessages() = 0;

  // Disk prompt 16 for the disk with that designator, showing directory and,
  // when missing is not empty, that directory does not hold missing (a path
  // below it), as for a folder the user typed: kOk with directory set to the
  // text confirmed, kCancel, or kNotShown when the dialog could not be shown.
  // Making the confirmed directory the source root is left to the caller.
  virtual DiskAnswer wsAskDisk(char designator, std::string& directory,
                               std::string_view missing) = 0;

  // Copy error dialog 19 for a DOS error code (DosError, or a code above 32)
  // and a path.
  virtual ErrorAnswer wsReportError(int code, const std::string& path) = 0;

  // The copy error dialog for a folder that could not be made, naming the
  // folder and the reason.
  virtual ErrorAnswer wsReportFolderError(const std::string& folder, const std::string& reason) = 0;

  // Installation directory dialog 11, showing the script's default directory:
  // kContinue with install_dir set to the text typed, kCancelled when the user
  // cancelled and confirmed the exit question.
  virtual InstallAnswer runInstallDialog(std::string& install_dir) = 0;

  // The exit question (SetupText::kConfirmExit) and the warning
  // (SetupText::kNoSpace), captioned "Install Error": true for Yes.
  virtual bool wsConfirmExit(SetupText text) = 0;
  virtual void wsWarn(SetupText text) = 0;

  // A box captioned "Setup Application" with an OK button: kScriptMissing and
  // kNoMemory with the exclamation icon, kComplete without one.
  virtual void showSetupMessage(SetupText text) = 0;

  // A box captioned "Setup Application" with the exclamation icon and an OK
  // button, showing text: how many files the copy left out, and which.
  virtual void showNotCopied(std::string_view text) = 0;

  // The primary screen.
  virtual ScreenInfo screen() = 0;
};

}  // namespace vemo::setup
