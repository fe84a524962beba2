// DocumentBusAdaptor: the document server on the session bus. It answers
// every call below /Vemo/Document (the server's Vemo.Document.Server and
// each object's Vemo.Document.Item, with their properties and introspection)
// by forwarding it to the DocumentServer, turns the objects' signals into bus
// signals, and tells the server when a client that made objects leaves the bus.
#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>

class QDBusServiceWatcher;

namespace vemo {

class DocumentServer;
class EmbeddedObject;
struct BusInterface;

class DocumentBusAdaptor : public QDBusVirtualObject {
  Q_OBJECT

 public:
  // server must outlive the adaptor.
  DocumentBusAdaptor(DocumentServer& server, const QDBusConnection& connection,
                     QObject* parent = nullptr);
  ~DocumentBusAdaptor() override;

  // Puts the server's object tree on the connection; false when the path is taken.
  bool registerObjects();

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

 private:
  // The two interfaces: each method with its arguments and its handler below.
  static const BusInterface& serverInterface();
  static const BusInterface& itemInterface();

  void handleProperties(const BusInterface& interface, const QDBusMessage& message);
  // The methods; object is null on the server.
  void createObject(EmbeddedObject* object, const QDBusMessage& message);
  void setData(EmbeddedObject* object, const QDBusMessage& message);
  void getData(EmbeddedObject* object, const QDBusMessage& message);
  void getExtent(EmbeddedObject* object, const QDBusMessage& message);
  void setHostNames(EmbeddedObject* object, const QDBusMessage& message);
  void open(EmbeddedObject* object, const QDBusMessage& message);
  void close(EmbeddedObject* object, const QDBusMessage& message);

  void watchCreator(const QString& name);
  void connectSignals(EmbeddedObject* object);
  void reply(const QDBusMessage& message, const QVariantList& arguments = {});
  void replyError(const QDBusMessage& message, const QString& name, const QString& text);

  DocumentServer& m_server;
  QDBusConnection m_connection;
  QDBusServiceWatcher* m_creators;
  bool m_registered = false;
};

}  // namespace vemo
