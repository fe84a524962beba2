// The editor's server role on the session bus.
#include "editor/ui/server_role.h"

#include <QApplication>
#include <QDBusConnectionInterface>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <algorithm>

#include "editor/server/document_bus_adaptor.h"
#include "editor/server/document_class.h"
#include "editor/server/document_server.h"
#include "editor/ui/main_frame.h"
#include "editor/ui/vemo_doc.h"

namespace vemo {

// Ties the document server and its bus adaptor to the main frame and emits finished() when nothing
// is left to serve. start() publishes the objects and the service name and takes the decision to
// quit away from Qt. From then on checkFinished decides, after an object's release, after the
// frame hides, or when a start in a mode other than Normal brings no call in time. In those modes
// followWindows hides the frame once no document window is visible, unless the user had a document
// of their own, and that hiding leads back to checkFinished.
ServerRole::ServerRole(CMainFrame& frame, const QDBusConnection& connection, StartMode mode,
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
    // After the window has gone from the frame's area.
    connect(object, &EmbeddedObject::closed, this,
            [this] { QTimer::singleShot(0, this, &ServerRole::followWindows); });
  });
  connect(m_frame.mdiArea(), &QMdiArea::subWindowActivated, this, [this] {
    if (const CVemoDoc* doc = m_frame.activeDocument(); doc && !doc->embeddedObject())
      m_userHadDocument = true;
  });
  m_frame.installEventFilter(this);
}

ServerRole::~ServerRole() {
  // Keeps hide events from reaching this object while its members are taken down.
  m_frame.removeEventFilter(this);
  if (m_serviceRegistered) m_connection.unregisterService(QLatin1String(kServiceName));
  // The bus objects go before the objects they forward to.
  m_adaptor.reset();
  m_server.reset();
}

bool ServerRole::start() {
  // The objects are registered before the name, so that a client which sees the name finds them in
  // place.
  if (!m_adaptor->registerObjects()) return false;
  QDBusConnectionInterface* bus = m_connection.interface();
  const auto reply =
      bus->registerService(QLatin1String(kServiceName), QDBusConnectionInterface::DontQueueService,
                           QDBusConnectionInterface::DontAllowReplacement);
  // A valid reply is not enough: the bus may answer that another owner holds the name.
  m_serviceRegistered =
      reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
  if (!m_serviceRegistered) return false;
  // The program ends when its last object and window are gone, not when its
  // last window closes while a container still holds an object.
  QApplication::setQuitOnLastWindowClosed(false);
  if (m_mode != StartMode::Normal) {
    m_connection.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                         QStringLiteral("org.freedesktop.DBus.Local"),
                         QStringLiteral("Disconnected"), this, SLOT(onBusDisconnected()));
    // Without a first call there may be no release and no hiding to trigger the check, so this
    // timer does. Once a call has come, those events take over.
    QTimer::singleShot(m_firstCallTimeout, this, [this] {
      if (!m_server->hasReceivedCall()) checkFinished();
    });
  }
  return true;
}

bool ServerRole::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &m_frame && event->type() == QEvent::Hide) {
    // The filter runs before the frame handles the event, so the check is queued until the hiding
    // is complete.
    QMetaObject::invokeMethod(this, &ServerRole::checkFinished, Qt::QueuedConnection);
  }
  return QObject::eventFilter(watched, event);
}

void ServerRole::followWindows() {
  if (m_mode == StartMode::Normal || m_userHadDocument || !m_frame.isVisible()) return;
  const QList<QMdiSubWindow*> windows = m_frame.mdiArea()->subWindowList();
  // Also true for an empty list, so a frame without document windows is hidden too.
  if (std::none_of(windows.begin(), windows.end(),
                   [](const QMdiSubWindow* w) { return w->isVisible(); })) {
    m_frame.hide();
  }
}

// Unlike checkFinished, this waits for neither the objects nor the frame: clients can no longer
// reach the server over the lost connection to release anything.
void ServerRole::onBusDisconnected() { emit finished(); }

void ServerRole::checkFinished() {
  // Both conditions are needed: a hidden frame may still serve an object, and a visible one may
  // have none. A release and a hide can each queue a check, so a receiver must accept finished()
  // more than once.
  if (m_server->objects().isEmpty() && !m_frame.isVisible()) emit finished();
}

}  // namespace vemo
