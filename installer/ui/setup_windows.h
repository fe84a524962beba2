// The setup program's windows: the hidden main window that receives the exit
// command, the progress dialog with its use count, the message pump, the
// prompts and the message boxes, behind the SetupDialogs interface.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "installer/session/setup_dialogs.h"
#include "installer/session/setup_session.h"
#include "installer/ui/progress_dlg.h"

namespace vemo::setup {

class SetupWindows : public QObject, public SetupDialogs {
  Q_OBJECT

 public:
  // Creates the main window (never shown) for the session; needs a running
  // QApplication.
  explicit SetupWindows(SetupSession& session);
  ~SetupWindows() override;

  // The owner of dialogs 11 and 400 and the target of the exit command.
  QWidget* mainWindow() const { return m_mainWindow.get(); }
  // The progress dialog, or null while it does not exist.
  ProgressDlg* progressDialog() const { return m_progress; }

  // Posts the exit command to the main window; once handled it asks the exit
  // question and on Yes closes one use of the progress dialog and destroys
  // the main window, which makes the next pump report the quit.
  void postAbort();

  void wsOpenProgress() override;
  bool wsCloseProgress() override;
  bool wsSetProgressText(int line, std::string_view text) override;
  bool wsSetProgressRange(int count) override;
  bool wsSetProgressPos(int position) override;
  bool wsAdvanceProgress(int step) override;
  PumpResult wsPumpMessages() override;
  DiskAnswer wsAskDisk(char designator, std::string& directory, std::string_view missing) override;
  ErrorAnswer wsReportError(int code, const std::string& path) override;
  ErrorAnswer wsReportFolderError(const std::string& folder, const std::string& reason) override;
  InstallAnswer runInstallDialog(std::string& install_dir) override;
  bool wsConfirmExit(SetupText text) override;
  void wsWarn(SetupText text) override;
  void showSetupMessage(SetupText text) override;
  void showNotCopied(std::string_view text) override;
  ScreenInfo screen() override;

 protected:
  // F3 while pumping, and the exit command at the main window.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onAbort();
  void destroyMainWindow();

  SetupSession& m_session;
  std::unique_ptr<QWidget> m_mainWindow;
  QPointer<ProgressDlg> m_progress;
  int m_progressUses = 0;
  bool m_pumping = false;
  // The main window is gone: the exit command has no target any more.
  bool m_mainWindowDestroyed = false;
  // The quit message, posted when the main window is destroyed and taken by
  // the next pump.
  bool m_quitPosted = false;
};

}  // namespace vemo::setup
