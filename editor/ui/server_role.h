// ServerRole: the running editor as the server of embedded documents. It puts
// the document server on the session bus under the class's well-known name,
// shows its objects in the main frame's windows, and says when the program
// has nothing left to do: no object exists and the frame is hidden (or, for
// a program started for a container, no call came at all in time). A frame
// shown only for a container's objects hides again when their last window
// closes; once the user has had a document of their own in it, it stays.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <chrono>
#include <memory>

#include "editor/server/start_mode.h"

namespace vemo {

class CMainFrame;
class DocumentBusAdaptor;
class DocumentServer;

class ServerRole : public QObject {
  Q_OBJECT

 public:
  // How long a program started for a container waits for its first call.
  static constexpr std::chrono::milliseconds kFirstCallTimeout = std::chrono::seconds(30);

  // frame must outlive the role.
  ServerRole(CMainFrame& frame, const QDBusConnection& connection, StartMode mode,
             QObject* parent = nullptr);
  ~ServerRole() override;

  // For tests; takes effect at start().
  void setFirstCallTimeout(std::chrono::milliseconds timeout) { m_firstCallTimeout = timeout; }

  // Puts the objects on the bus and takes the well-known name; false when
  // another program holds the name (or the bus refuses it).
  bool start();

  DocumentServer& server() const { return *m_server; }

 signals:
  // No object is left and the frame is hidden: the program may end.
  void finished();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  // The bus has gone: a program started for a container has no one left to serve.
  void onBusDisconnected();

 private:
  void checkFinished();
  // Hides a frame that a container's objects alone had shown, once no window is left in it.
  void followWindows();

  CMainFrame& m_frame;
  QDBusConnection m_connection;
  StartMode m_mode;
  std::unique_ptr<DocumentServer> m_server;
  std::unique_ptr<DocumentBusAdaptor> m_adaptor;
  bool m_serviceRegistered = false;
  bool m_userHadDocument = false;
  std::chrono::milliseconds m_firstCallTimeout = kFirstCallTimeout;
};

}  // namespace vemo
