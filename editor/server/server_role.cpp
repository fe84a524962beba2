// The editor's server role on the session bus.
#include "editor/server/server_role.h"

#include <QDBusConnectionInterface>
#include <QTimer>
#include <iostream>

#include "editor/server/document_bus_adaptor.h"
#include "editor/server/document_class.h"

namespace vemo {

// Ties the life of the program to its embedded objects. The constructor wires the signals, start()
// publishes the objects and then claims the name, and checkFinished() emits finished() once no
// object exists and the frame is hidden. Releases, hides and window closings are handled from the
// event loop, after the call that reported them has returned. The frame is borrowed, so the
// destructor clears the handler that captures this role.
ServerRole::ServerRole(ServerFrame& frame, const QDBusConnection& connection, StartMode mode,
                       QObject* parent)
    : QObject(parent),
      m_frame(frame),
      m_connection(connection),
      m_mode(mode),
      m_server(std::make_unique<DocumentServer>(frame)),
      m_adaptor(std::make_unique<DocumentBusAdaptor>(*m_server, connection)) {
  connect(m_server.get(), &DocumentServer::objectReleased, this, &ServerRole::checkFinished,
          Qt::QueuedConnection);
  connect(m_server.get(), &DocumentServer::objectCreated, this, [this](EmbeddedObject* object) {
    // After the window has gone from the main window.
    connect(object, &EmbeddedObject::windowClosed, this,
            [this] { QTimer::singleShot(0, this, &ServerRole::followWindows); });
  });
  m_frame.setHiddenHandler([this] {
    QMetaObject::invokeMethod(this, &ServerRole::checkFinished, Qt::QueuedConnection);
  });
}

ServerRole::~ServerRole() {
  m_frame.setHiddenHandler({});
  // Only a name this role took is given back; after a failed start() it may belong to another
  // program.
  if (m_serviceRegistered) m_connection.unregisterService(QLatin1String(kServiceName));
  // The bus objects go before the objects they forward to.
  m_adaptor.reset();
  m_server.reset();
}

bool ServerRole::start() {
  // The objects go up before the name, so a call sent as soon as the name appears finds them.
  if (!m_adaptor->registerObjects()) return false;
  QDBusConnectionInterface* bus = m_connection.interface();
  const auto reply =
      bus->registerService(QLatin1String(kServiceName), QDBusConnectionInterface::DontQueueService,
                           QDBusConnectionInterface::DontAllowReplacement);
  m_serviceRegistered =
      reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
  if (!m_serviceRegistered) return false;
  if (m_mode != StartMode::Normal) {
    // The service is empty because the D-Bus library raises this signal inside the process; no
    // peer on the bus sends it.
    m_connection.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                         QStringLiteral("org.freedesktop.DBus.Local"),
                         QStringLiteral("Disconnected"), this, SLOT(onBusDisconnected()));
    // The timeout goes through checkFinished(), so a window shown in the meantime keeps the
    // program running.
    QTimer::singleShot(m_firstCallTimeout, this, [this] {
      if (!m_server->hasReceivedCall()) checkFinished();
    });
  }
  return true;
}

void ServerRole::followWindows() {
  if (m_mode != StartMode::Normal) m_frame.hideIfOnlyObjectsShown();
}

void ServerRole::onBusDisconnected() { emit finished(); }

void ServerRole::checkFinished() {
  if (m_server->objects().isEmpty() && !m_frame.isShown()) emit finished();
}

std::unique_ptr<ServerRole> startServerRole(ServerFrame& frame, const QDBusConnection& bus,
                                            StartMode mode) {
  if (!bus.isConnected()) {
    // Only a normal start comes here: the editor needs no bus of its own.
    std::cerr << "vemo: no D-Bus session bus; running without the embedding server\n";
    return nullptr;
  }
  auto role = std::make_unique<ServerRole>(frame, bus, mode);
  // Another running vemo serves every object when the name is taken.
  if (!role->start()) return nullptr;
  return role;
}

}  // namespace vemo
