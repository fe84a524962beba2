// The setup program's windows: the exit command's way from F3 and the Cancel
// button through the main window to the quit that the message pump reports,
// the progress dialog's uses, and the modal prompts and boxes.
#include "installer/ui/setup_windows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <algorithm>
#include <utility>

#include "installer/copy/file_system.h"
#include "installer/session/setup_texts.h"
#include "installer/ui/copy_error_message.h"
#include "installer/ui/disk_dlg.h"
#include "installer/ui/error_dlg.h"
#include "installer/ui/install_dlg.h"
#include "installer/ui/setup_message_box.h"
#include "installer/ui/text_limit.h"

namespace vemo::setup {
namespace {

// The exit command, as a command event posted to the main window.
constexpr int kCmdAbort = 7;
const QEvent::Type kCommandEventType = static_cast<QEvent::Type>(QEvent::User);

class CommandEvent : public QEvent {
 public:
  explicit CommandEvent(int command) : QEvent(kCommandEventType), m_command(command) {}
  int command() const { return m_command; }

 private:
  int m_command;
};

constexpr std::size_t kProgressTextLimit = 199;

// Runs dialog modally and deletes it; its result as the dialog's answer type,
// whose 0 (not shown, Exit, cancelled) stands for a dialog destroyed while it
// ran (with the window that owned it).
template <typename Answer>
Answer runDialog(QDialog* dialog) {
  const QPointer<QDialog> guard(dialog);
  const int result = dialog->exec();
  if (guard.isNull()) return Answer{};
  delete dialog;
  return static_cast<Answer>(result);
}

}  // namespace

SetupWindows::SetupWindows(SetupSession& session)
    : m_session(session), m_mainWindow(std::make_unique<QWidget>()) {
  m_mainWindow->setObjectName(QStringLiteral("mainWindow"));
  m_mainWindow->installEventFilter(this);
  qApp->installEventFilter(this);
}

SetupWindows::~SetupWindows() = default;

void SetupWindows::postAbort() {
  if (m_mainWindowDestroyed) return;
  QCoreApplication::postEvent(m_mainWindow.get(), new CommandEvent(kCmdAbort));
}

bool SetupWindows::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_mainWindow.get() && event->type() == kCommandEventType) {
    if (static_cast<CommandEvent*>(event)->command() == kCmdAbort) onAbort();
    return true;
  }
  if (m_pumping && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
    postAbort();
    return true;
  }
  return false;
}

void SetupWindows::onAbort() {
  // The exit question runs its own loop: F3 pressed there is the box's key.
  const QScopedValueRollback notPumping(m_pumping, false);
  if (m_mainWindowDestroyed || !wsConfirmExit(SetupText::kConfirmExit)) return;
  wsCloseProgress();
  destroyMainWindow();
}

void SetupWindows::destroyMainWindow() {
  m_mainWindowDestroyed = true;
  // The progress dialog goes with the window that owns it, whatever uses
  // are left.
  delete m_progress;
  m_progressUses = 0;
  m_quitPosted = true;
}

void SetupWindows::wsOpenProgress() {
  ++m_progressUses;
  if (!m_progress) {
    m_progress = new ProgressDlg(m_session, m_mainWindow.get());
    connect(m_progress, &ProgressDlg::abortRequested, this, &SetupWindows::postAbort);
    m_progress->show();
    m_progress->repaint();
  }
  m_progress->bar()->setRange(100);
  m_progress->bar()->setPos(0);
}

bool SetupWindows::wsCloseProgress() {
  // A close without an open leaves the count at 0 rather than below it.
  if (m_progressUses > 0 && --m_progressUses == 0) delete m_progress;
  return true;
}

bool SetupWindows::wsSetProgressText(int line, std::string_view text) {
  TextLine* target = m_progress ? m_progress->line(line) : nullptr;
  if (target == nullptr) return false;
  const std::string_view cut = cutText(text, kProgressTextLimit);
  target->setText(QString::fromUtf8(cut.data(), static_cast<qsizetype>(cut.size())));
  return true;
}

bool SetupWindows::wsSetProgressRange(int count) {
  if (!m_progress) return false;
  m_progress->bar()->setRange(static_cast<std::uint16_t>(count));
  return true;
}

bool SetupWindows::wsSetProgressPos(int position) {
  if (!m_progress) return false;
  m_progress->bar()->setPos(static_cast<std::uint16_t>(position));
  return true;
}

bool SetupWindows::wsAdvanceProgress(int step) {
  if (!m_progress) return false;
  m_progress->bar()->deltaPos(step);
  return true;
}

PumpResult SetupWindows::wsPumpMessages() {
  {
    const QScopedValueRollback pumping(m_pumping, true);
    QCoreApplication::processEvents();
    // An exit command posted during the pass (by F3) is handled in this pump,
    // as it would be by a queue emptied to its end.
    QCoreApplication::sendPostedEvents(m_mainWindow.get(), kCommandEventType);
  }
  return std::exchange(m_quitPosted, false) ? PumpResult::kQuitSeen : PumpResult::kNoQuit;
}

DiskAnswer SetupWindows::wsAskDisk(char designator, std::string& directory,
                                   std::string_view missing) {
  return runDialog<DiskAnswer>(new DiskDlg(m_session.image, designator, directory, missing,
                                           QApplication::activeWindow(), m_mainWindow.get()));
}

ErrorAnswer SetupWindows::wsReportError(int code, const std::string& path) {
  const std::string message =
      copyErrorMessage(code, path, [](const std::string& folder) { return wsFreeSpace(folder); });
  return runDialog<ErrorAnswer>(
      new ErrorDlg(m_session.image, message, QApplication::activeWindow(), m_mainWindow.get()));
}

ErrorAnswer SetupWindows::wsReportFolderError(const std::string& folder,
                                              const std::string& reason) {
  return runDialog<ErrorAnswer>(new ErrorDlg(m_session.image, folderErrorMessage(folder, reason),
                                             QApplication::activeWindow(), m_mainWindow.get()));
}

InstallAnswer SetupWindows::runInstallDialog(std::string& install_dir) {
  return runDialog<InstallAnswer>(
      new InstallDlg(m_session, *this, install_dir, m_mainWindow.get()));
}

bool SetupWindows::wsConfirmExit(SetupText text) {
  return showSetupBox(textBox(text, kInstallErrorCaption, true, true));
}

void SetupWindows::wsWarn(SetupText text) {
  showSetupBox(textBox(text, kInstallErrorCaption, true, false));
}

void SetupWindows::showSetupMessage(SetupText text) {
  SetupBox box = textBox(text, kSetupCaption, text != SetupText::kComplete, false);
  // The completion box leaves the full bar in sight.
  if (text == SetupText::kComplete) box.keep_visible = m_progress;
  showSetupBox(box);
}

void SetupWindows::showNotCopied(std::string_view text) {
  // Shown just before the completion box, and like it below the full bar.
  showSetupBox({text, "notCopied", kSetupCaption, true, false, m_progress});
}

ScreenInfo SetupWindows::screen() {
  ScreenInfo info;
  if (const QScreen* primary = QGuiApplication::primaryScreen()) {
    info.width = primary->geometry().width();
    info.height = primary->geometry().height();
    info.colours = 1LL << std::clamp(primary->depth(), 0, 62);
  }
  return info;
}

}  // namespace vemo::setup
