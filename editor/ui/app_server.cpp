// The program's start-up as the server of embedded documents: the server role
// on the session bus and the registration with the desktop.
#include <QCoreApplication>
#include <iostream>

#include "editor/server/registration.h"
#include "editor/ui/main_frame.h"
#include "editor/ui/server_role.h"
#include "editor/ui/vemo_app.h"

namespace vemo {

bool CVemoApp::startServerRole(StartMode mode, const QDBusConnection& bus) {
  if (!bus.isConnected()) {
    // Only a normal start comes here: the editor needs no bus of its own.
    std::cerr << "vemo: no D-Bus session bus; running without the embedding server\n";
    return true;
  }
  m_role = std::make_unique<ServerRole>(*m_frame, bus, mode);
  if (!m_role->start()) {
    // Another running vemo serves every object: a container's start ends, a
    // user's start runs as a plain editor.
    m_role.reset();
    return mode == StartMode::Normal;
  }
  QObject::connect(m_role.get(), &ServerRole::finished, QCoreApplication::instance(),
                   &QCoreApplication::quit, Qt::QueuedConnection);
  return true;
}

void CVemoApp::registerWithDesktop() {
  QString error;
  if (!registerServer(QCoreApplication::applicationFilePath(), dataHomeFolder(), &error)) {
    std::cerr << "vemo: the embedding server is not registered: " << error.toStdString() << '\n';
  }
}

}  // namespace vemo
