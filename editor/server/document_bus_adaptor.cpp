// Bus calls below /Vemo/Document, forwarded to the document server.
#include "editor/server/document_bus_adaptor.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#include "editor/core/edit_buffer.h"
#include "editor/server/document_class.h"
#include "editor/server/document_server.h"

namespace vemo {
namespace {

const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kIntrospectableInterface = QStringLiteral("org.freedesktop.DBus.Introspectable");
const QString kUnknownMethod = QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod");
const QString kInvalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
const QString kUnknownProperty = QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty");
const QString kPropertyReadOnly = QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly");

const char kServerXml[] =
    "  <interface name=\"Vemo.Document.Server\">\n"
    "    <method name=\"CreateObject\"><arg name=\"object\" type=\"o\" "
    "direction=\"out\"/></method>\n"
    "    <property name=\"ClassId\" type=\"s\" access=\"read\"/>\n"
    "    <property name=\"TypeName\" type=\"s\" access=\"read\"/>\n"
    "  </interface>\n";

const char kItemXml[] =
    "  <interface name=\"Vemo.Document.Item\">\n"
    "    <method name=\"SetData\"><arg name=\"data\" type=\"ay\" direction=\"in\"/></method>\n"
    "    <method name=\"GetData\"><arg name=\"data\" type=\"ay\" direction=\"out\"/></method>\n"
    "    <method name=\"GetExtent\"><arg name=\"aspect\" type=\"u\" direction=\"in\"/>"
    "<arg name=\"width\" type=\"i\" direction=\"out\"/><arg name=\"height\" type=\"i\" "
    "direction=\"out\"/></method>\n"
    "    <method name=\"SetHostNames\"><arg name=\"container_app\" type=\"s\" direction=\"in\"/>"
    "<arg name=\"container_object\" type=\"s\" direction=\"in\"/></method>\n"
    "    <method name=\"Open\"/>\n"
    "    <method name=\"Close\"/>\n"
    "    <signal name=\"Updated\"><arg name=\"data\" type=\"ay\"/></signal>\n"
    "    <signal name=\"Closed\"/>\n"
    "  </interface>\n";

QString tooLargeText() {
  return QString::fromUtf8(kFileTooLargeText.data(), kFileTooLargeText.size());
}

// A method call names the interface or leaves it out; either is accepted.
bool isCall(const QDBusMessage& message, const char* interface, const char* member,
            const char* signature) {
  return (message.interface().isEmpty() || message.interface() == QLatin1String(interface)) &&
         message.member() == QLatin1String(member) &&
         message.signature() == QLatin1String(signature);
}

}  // namespace

DocumentBusAdaptor::DocumentBusAdaptor(DocumentServer& server, const QDBusConnection& connection,
                                       QObject* parent)
    : QDBusVirtualObject(parent),
      m_server(server),
      m_connection(connection),
      m_creators(new QDBusServiceWatcher(QString(), connection,
                                         QDBusServiceWatcher::WatchForUnregistration, this)) {
  connect(m_creators, &QDBusServiceWatcher::serviceUnregistered, this, [this](const QString& name) {
    m_creators->removeWatchedService(name);
    m_server.creatorLeft(name);
  });
  connect(&m_server, &DocumentServer::objectCreated, this, &DocumentBusAdaptor::connectSignals);
}

DocumentBusAdaptor::~DocumentBusAdaptor() {
  if (m_registered)
    m_connection.unregisterObject(QLatin1String(kServerPath), QDBusConnection::UnregisterTree);
}

bool DocumentBusAdaptor::registerObjects() {
  m_registered = m_connection.registerVirtualObject(QLatin1String(kServerPath), this,
                                                    QDBusConnection::SubPath);
  return m_registered;
}

QString DocumentBusAdaptor::introspect(const QString& path) const {
  if (path == QLatin1String(kServerPath)) {
    QString xml = QLatin1String(kServerXml);
    for (const EmbeddedObject* object : m_server.objects()) {
      xml += QStringLiteral("  <node name=\"%1\"/>\n")
                 .arg(object->path().section(QLatin1Char('/'), -1));
    }
    return xml;
  }
  return m_server.object(path) ? QString::fromLatin1(kItemXml) : QString();
}

bool DocumentBusAdaptor::handleMessage(const QDBusMessage& message, const QDBusConnection&) {
  if (message.type() != QDBusMessage::MethodCallMessage) return false;
  // Introspection is answered from introspect().
  if (message.interface() == kIntrospectableInterface) return false;
  const QString path = message.path();
  if (path == QLatin1String(kServerPath)) {
    m_server.noteCall(nullptr);
    if (message.interface() == kPropertiesInterface) {
      handleProperties(message);
    } else {
      handleServerCall(message);
    }
    return true;
  }
  EmbeddedObject* object = m_server.object(path);
  m_server.noteCall(object);
  if (!object) {
    replyError(message, QLatin1String(kErrorUnknownObject),
               QStringLiteral("No embedded object at %1.").arg(path));
  } else if (message.interface() == kPropertiesInterface) {
    // The objects have no properties of their own.
    if (message.member() == QLatin1String("GetAll")) {
      reply(message, {QVariant::fromValue(QVariantMap())});
    } else {
      replyError(message, kUnknownProperty,
                 QStringLiteral("An embedded object has no properties."));
    }
  } else {
    handleItemCall(*object, message);
  }
  return true;
}

void DocumentBusAdaptor::handleServerCall(const QDBusMessage& message) {
  if (!isCall(message, kServerInterface, "CreateObject", "")) {
    replyError(message, kUnknownMethod,
               QStringLiteral("No method %1 on the document server.").arg(message.member()));
    return;
  }
  EmbeddedObject* object = m_server.createObject(message.service());
  watchCreator(message.service());
  reply(message, {QVariant::fromValue(QDBusObjectPath(object->path()))});
}

void DocumentBusAdaptor::handleProperties(const QDBusMessage& message) {
  const QVariantList arguments = message.arguments();
  const QString interface = arguments.value(0).toString();
  if (!interface.isEmpty() && interface != QLatin1String(kServerInterface)) {
    replyError(message, kInvalidArgs,
               QStringLiteral("No interface %1 on the document server.").arg(interface));
    return;
  }
  const QVariantMap properties = {{QStringLiteral("ClassId"), QString::fromLatin1(kClassId)},
                                  {QStringLiteral("TypeName"), QString::fromLatin1(kTypeName)}};
  if (message.member() == QLatin1String("GetAll") && message.signature() == QLatin1String("s")) {
    reply(message, {QVariant::fromValue(properties)});
  } else if (message.member() == QLatin1String("Get") &&
             message.signature() == QLatin1String("ss")) {
    const QString name = arguments.value(1).toString();
    if (properties.contains(name)) {
      reply(message, {QVariant::fromValue(QDBusVariant(properties.value(name)))});
    } else {
      replyError(message, kUnknownProperty, QStringLiteral("No property %1.").arg(name));
    }
  } else if (message.member() == QLatin1String("Set")) {
    replyError(message, kPropertyReadOnly,
               QStringLiteral("The document server's properties are read-only."));
  } else {
    replyError(message, kUnknownMethod,
               QStringLiteral("No method %1 on the properties.").arg(message.member()));
  }
}

void DocumentBusAdaptor::handleItemCall(EmbeddedObject& object, const QDBusMessage& message) {
  const QVariantList arguments = message.arguments();
  if (isCall(message, kItemInterface, "SetData", "ay")) {
    if (!m_server.setData(object, arguments.value(0).toByteArray())) {
      replyError(message, QLatin1String(kErrorTooLarge), tooLargeText());
      return;
    }
    reply(message);
  } else if (isCall(message, kItemInterface, "GetData", "")) {
    reply(message, {object.data()});
  } else if (isCall(message, kItemInterface, "GetExtent", "u")) {
    const auto extent = extentOf(arguments.value(0).toUInt());
    if (!extent) {
      replyError(message, QLatin1String(kErrorNotSupported),
                 QStringLiteral("Only the content aspect (%1) has an extent.").arg(kContentAspect));
      return;
    }
    reply(message, {extent->first, extent->second});
  } else if (isCall(message, kItemInterface, "SetHostNames", "ss")) {
    object.setHostNames(arguments.value(0).toString(), arguments.value(1).toString());
    reply(message);
  } else if (isCall(message, kItemInterface, "Open", "")) {
    if (!m_server.open(object)) {
      replyError(message, QLatin1String(kErrorTooLarge), tooLargeText());
      return;
    }
    reply(message);
  } else if (isCall(message, kItemInterface, "Close", "")) {
    // The reply goes first: the object is gone once closed.
    reply(message);
    m_server.close(object);
  } else {
    replyError(message, kUnknownMethod,
               QStringLiteral("No method %1 with arguments \"%2\" on an embedded object.")
                   .arg(message.member(), message.signature()));
  }
}

void DocumentBusAdaptor::watchCreator(const QString& name) {
  if (name.isEmpty() || m_creators->watchedServices().contains(name)) return;
  m_creators->addWatchedService(name);
  // A client that sent its call without waiting may have gone before the watch began.
  QDBusConnectionInterface* bus = m_connection.interface();
  if (bus && !bus->isServiceRegistered(name).value()) {
    m_creators->removeWatchedService(name);
    m_server.creatorLeft(name);
  }
}

void DocumentBusAdaptor::connectSignals(EmbeddedObject* object) {
  const QString path = object->path();
  connect(object, &EmbeddedObject::updated, this, [this, path](const QByteArray& bytes) {
    QDBusMessage signal =
        QDBusMessage::createSignal(path, QLatin1String(kItemInterface), QStringLiteral("Updated"));
    signal << bytes;
    m_connection.send(signal);
  });
  connect(object, &EmbeddedObject::closed, this, [this, path] {
    m_connection.send(
        QDBusMessage::createSignal(path, QLatin1String(kItemInterface), QStringLiteral("Closed")));
  });
}

void DocumentBusAdaptor::reply(const QDBusMessage& message, const QVariantList& arguments) {
  QDBusMessage answer = message.createReply(arguments);
  m_connection.send(answer);
}

void DocumentBusAdaptor::replyError(const QDBusMessage& message, const QString& name,
                                    const QString& text) {
  m_connection.send(message.createErrorReply(name, text));
}

}  // namespace vemo
