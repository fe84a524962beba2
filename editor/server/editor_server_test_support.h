// For tests: a bus daemon of the test's own, so that no test reaches the
// user's session bus, and calls on it that wait without blocking the objects
// of the same process that answer them.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QProcess>
#include <QSignalSpy>

#include "editor/server/document_class.h"

namespace vemo {

class PrivateBus {
 public:
  PrivateBus() {
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"),
                    QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted(5000)) return;
    while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(5000)) {
    }
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
  }
  ~PrivateBus() {
    for (const QString& name : m_names) QDBusConnection::disconnectFromBus(name);
    m_daemon.terminate();
    m_daemon.waitForFinished(5000);
  }
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  bool isRunning() const { return !m_address.isEmpty(); }
  QString address() const { return m_address; }

  // A connection of its own to the bus under a name unique in the process.
  QDBusConnection connect(const QString& name) {
    m_names << name;
    return QDBusConnection::connectToBus(m_address, name);
  }

  // Leaves the bus, as a container that ends does.
  void disconnect(const QString& name) {
    QDBusConnection::disconnectFromBus(name);
    m_names.removeAll(name);
  }

 private:
  QProcess m_daemon;
  QString m_address;
  QStringList m_names;
};

// Calls member of interface at path of the document server and waits for
// the answer while the process's own objects go on answering.
inline QDBusMessage callServer(const QDBusConnection& connection, const QString& path,
                               const char* interface, const QString& member,
                               const QVariantList& arguments = {}) {
  QDBusMessage message = QDBusMessage::createMethodCall(QLatin1String(kServiceName), path,
                                                        QLatin1String(interface), member);
  message.setArguments(arguments);
  QDBusPendingCall pending = connection.asyncCall(message, 10000);
  QDBusPendingCallWatcher watcher(pending);
  QSignalSpy finished(&watcher, &QDBusPendingCallWatcher::finished);
  if (!pending.isFinished()) finished.wait(10000);
  return pending.reply();
}

}  // namespace vemo
