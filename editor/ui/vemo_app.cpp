// The program's start-up sequence.
#include "editor/ui/vemo_app.h"

#include <QApplication>
#include <QPalette>

#include "editor/server/registration.h"
#include "editor/server/server_role.h"
#include "editor/ui/main_frame.h"
#include "engine/options/options_profile.h"

namespace vemo {

CVemoApp::CVemoApp(Prompter* prompter) : m_prompter(prompter ? *prompter : m_messageBoxes) {}

CVemoApp::~CVemoApp() = default;

void setDialogColours() {
  QPalette palette = QApplication::palette("QDialog");
  const QColor grey(192, 192, 192);
  palette.setColor(QPalette::Window, grey);
  palette.setColor(QPalette::WindowText, Qt::black);
  // The palette of a class reaches the widgets inheriting it, message boxes too.
  QApplication::setPalette(palette, "QDialog");
}

bool CVemoApp::initInstance() {
  return initInstance(QCoreApplication::arguments(), QDBusConnection::sessionBus());
}

bool CVemoApp::initInstance(const QStringList& arguments, const QDBusConnection& bus) {
  const StartMode mode = parseStartMode(arguments);
  if (mode != StartMode::Normal && !bus.isConnected()) {
    m_prompter.message("server.no-bus", kNoBusText, PromptIcon::Stop);
    m_exitCode = 1;
    return false;
  }
  setDialogColours();
  // Saved settings come back; a user who never saved keeps the initial values.
  LoadOptionsAtStartup();
  m_frame = std::make_unique<CMainFrame>(m_prompter);
  if (!m_frame->create()) {
    m_exitCode = 1;
    return false;
  }
  m_messageBoxes.setParent(m_frame.get());
  m_role = startServerRole(*m_frame, bus, mode);
  if (m_role) {
    // The program ends when its last object and window are gone, not when its
    // last window closes while a container still holds an object.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(m_role.get(), &ServerRole::finished, QCoreApplication::instance(),
                     &QCoreApplication::quit, Qt::QueuedConnection);
  } else if (mode != StartMode::Normal) {
    // Another running vemo serves every object: a container's start ends.
    return false;
  }
  if (mode != StartMode::Normal) return true;
  registerWithDesktop();
  m_frame->newDocument();
  m_frame->show();
  return true;
}

}  // namespace vemo
