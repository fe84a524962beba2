// What the setup program's logic asks of its windows: the progress dialog and
// the message pump, the disk prompt, the copy error dialog, the installation
// directory dialog and the message boxes. The widgets implement it; tests give
// a fake whose answers they choose.
#pragma once

#include <string>
#include <string_view>

namespace vemo::setup {

// Lines of the progress dialog.
inline constexpr int kPhaseLine = 4001;        // the phase
inline constexpr int kDescriptionLine = 4002;  // file description or group name
inline constexpr int kTitleLine = 4003;        // item title
inline constexpr int kSpareLine = 4004;        // never filled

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
  // 0 when the quit message was among them, else 1.
  virtual int wsPumpMessages() = 0;

  // Disk prompt 16 for the disk with that designator, showing directory:
  // 2 OK with directory set to the text confirmed, 1 Cancel, 0 when the
  // dialog could not be shown. Making the confirmed directory the source
  // root is left to the caller.
  virtual int wsAskDisk(char designator, std::string& directory) = 0;

  // Copy error dialog 19 for a DOS error code and a path: 0 Exit, 1 Ignore,
  // 2 Retry.
  virtual int wsReportError(int code, const std::string& path) = 0;

  // The copy error dialog for a folder that could not be made, naming the
  // folder and the reason: 0 Exit, 1 Ignore, 2 Retry.
  virtual int wsReportFolderError(const std::string& folder, const std::string& reason) = 0;

  // Installation directory dialog 11, showing the script's default directory:
  // 1 Continue with install_dir set to the text typed, 0 when the user
  // cancelled and confirmed the exit question.
  virtual int runInstallDialog(std::string& install_dir) = 0;

  // The exit question (text 432) and the warning (text 435), captioned
  // "Install Error": true for Yes.
  virtual bool wsConfirmExit(int text_id) = 0;
  virtual void wsWarn(int text_id) = 0;

  // A box captioned "Setup Application" with an OK button: texts 372 and 393
  // with the exclamation icon, 438 without one.
  virtual void showSetupMessage(int text_id) = 0;

  // The primary screen.
  virtual ScreenInfo screen() = 0;
};

}  // namespace vemo::setup
