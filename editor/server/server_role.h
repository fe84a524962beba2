// ServerRole: the running editor as the server of embedded documents. It puts
// the document server on the session bus under the class's well-known name,
// shows its objects in the editor's main window, and says when the program
// has nothing left to do: no object exists and the main window is hidden (or,
// for a program started for a container, no call came at all in time). A main
// window shown only for a container's objects hides again when their last
// window closes; once the user has had a document of their own in it, it stays.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

#include "editor/server/document_server.h"
#include "editor/server/start_mode.h"

namespace vemo {

class DocumentBusAdaptor;

// What the server role needs of the editor's main window besides its
// objects' windows.
class ServerFrame : public ObjectWindows {
 public:
  // Whether the main window is shown.
  virtual bool isShown() const = 0;

  // Hides the main window when none of its document windows is shown and it
  // has never held a document of the user's own.
  virtual void hideIfOnlyObjectsShown() = 0;

  // hidden is called each time the main window is hidden, until another
  // handler (or an empty one) is set.
  virtual void setHiddenHandler(std::function<void()> hidden) = 0;
};

class ServerRole : public QObject {
  Q_OBJECT

 public:
  // How long a program started for a container waits for its first call.
  static constexpr std::chrono::milliseconds kFirstCallTimeout = std::chrono::seconds(30);

  // frame must outlive the role.
  ServerRole(ServerFrame& frame, const QDBusConnection& connection, StartMode mode,
             QObject* parent = nullptr);
  ~ServerRole() override;

  // For tests; takes effect at start().
  void setFirstCallTimeout(std::chrono::milliseconds timeout) { m_firstCallTimeout = timeout; }

  // Puts the objects on the bus and takes the well-known name; false when
  // another program holds the name (or the bus refuses it).
  bool start();

  DocumentServer& server() const { return *m_server; }

 signals:
  // No object is left and the main window is hidden: the program may end.
  void finished();

 private slots:
  // The bus has gone: a program started for a container has no one left to serve.
  void onBusDisconnected();

 private:
  void checkFinished();
  // Hides a main window that a container's objects alone had shown, once no window is left in it.
  void followWindows();

  ServerFrame& m_frame;
  QDBusConnection m_connection;
  StartMode m_mode;
  std::unique_ptr<DocumentServer> m_server;
  std::unique_ptr<DocumentBusAdaptor> m_adaptor;
  bool m_serviceRegistered = false;
  std::chrono::milliseconds m_firstCallTimeout = kFirstCallTimeout;
};

// The server role of a program started in mode, started on bus; null when
// the program is to run without one: there is no bus (which a normal start
// says once on standard error) or another program serves the class already.
std::unique_ptr<ServerRole> startServerRole(ServerFrame& frame, const QDBusConnection& bus,
                                            StartMode mode);

}  // namespace vemo
