// Bus calls below /Vemo/Document, forwarded to the document server. The two
// interfaces are written once, in the tables below, from which both the
// introspection and the dispatch of calls are made.
//
// Why a virtual object and not Qt's declarative adaptors (QDBusAbstractAdaptor
// with Q_CLASSINFO, one registration per object): a call on a path that names
// no object, or names one already closed, must answer
// Vemo.Document.Error.UnknownObject, as containers and the tests expect. With
// one registration per object, Qt answers such a path itself, with
// org.freedesktop.DBus.Error.UnknownObject, before any code of the server runs;
// only an object that owns the whole subtree sees those calls.
#include "editor/server/document_bus_adaptor.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <vector>

#include "editor/core/edit_buffer.h"
#include "editor/server/document_class.h"
#include "editor/server/document_server.h"

namespace vemo {

// One argument of a method or a signal in the bus's type notation.
struct BusArgument {
  const char* name;
  // A D-Bus type code: "s" string, "o" object path, "u" and "i" unsigned and signed 32-bit
  // integers, "ay" an array of bytes.
  const char* type;
};

// A method: its arguments in and out, and the adaptor's handler. The object
// is null for calls on the server itself; a handler sends its own reply.
struct BusMethod {
  const char* name;
  std::vector<BusArgument> in;
  std::vector<BusArgument> out;
  // Called through this pointer by handleMessage() once name and signature have matched, so a
  // handler can read its arguments without checking count or type. A handler that returned without
  // replying would leave the caller waiting until its timeout.
  void (DocumentBusAdaptor::*handle)(EmbeddedObject* object, const QDBusMessage& message);
};

// Serves introspection only. The signals themselves are built in connectSignals(), so a change to
// a name or argument here must be repeated there.
struct BusSignal {
  const char* name;
  std::vector<BusArgument> arguments;
};

// A read-only string property.
struct BusProperty {
  const char* name;
  // Converted from Latin-1 in handleProperties() and announced as type "s" in interfaceXml();
  // another type needs changes in both.
  const char* value;
};

// Holds bare pointers to its strings, which must live as long as the table; the tables below are
// static and use literals and constants.
struct BusInterface {
  const char* name;
  std::vector<BusMethod> methods;
  std::vector<BusSignal> busSignals;
  std::vector<BusProperty> properties;
};

namespace {

const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kIntrospectableInterface = QStringLiteral("org.freedesktop.DBus.Introspectable");
const QString kUnknownMethod = QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod");
const QString kInvalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
const QString kUnknownProperty = QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty");
const QString kPropertyReadOnly = QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly");

// Joins the type codes in order: SetHostNames with two strings gives "ss", and a method without
// arguments gives an empty signature, just as such a call carries.
QString signatureOf(const std::vector<BusArgument>& arguments) {
  QString signature;
  for (const BusArgument& argument : arguments) signature += QLatin1String(argument.type);
  return signature;
}

QString argumentsXml(const std::vector<BusArgument>& arguments, const char* direction) {
  QString xml;
  for (const BusArgument& argument : arguments) {
    xml += QStringLiteral("<arg name=\"%1\" type=\"%2\"")
               .arg(QLatin1String(argument.name), QLatin1String(argument.type));
    // Signals pass null, as their arguments have no direction.
    if (direction) xml += QStringLiteral(" direction=\"%1\"").arg(QLatin1String(direction));
    xml += QStringLiteral("/>");
  }
  return xml;
}

// Names and types go into the XML unescaped, so the tables must not contain characters such as &
// or <. The result is one interface element; Qt supplies the enclosing node.
QString interfaceXml(const BusInterface& interface) {
  QString xml = QStringLiteral("  <interface name=\"%1\">\n").arg(QLatin1String(interface.name));
  for (const BusMethod& method : interface.methods) {
    xml += QStringLiteral("    <method name=\"%1\">%2%3</method>\n")
               .arg(QLatin1String(method.name), argumentsXml(method.in, "in"),
                    argumentsXml(method.out, "out"));
  }
  for (const BusSignal& signal : interface.busSignals) {
    xml += QStringLiteral("    <signal name=\"%1\">%2</signal>\n")
               .arg(QLatin1String(signal.name), argumentsXml(signal.arguments, nullptr));
  }
  for (const BusProperty& property : interface.properties) {
    xml += QStringLiteral("    <property name=\"%1\" type=\"s\" access=\"read\"/>\n")
               .arg(QLatin1String(property.name));
  }
  return xml + QStringLiteral("  </interface>\n");
}

// The method of interface that message calls; a call names the interface or
// leaves it out, and must bring the method's arguments.
const BusMethod* methodOf(const BusInterface& interface, const QDBusMessage& message) {
  // D-Bus lets a caller omit the interface, in which case the member name alone decides.
  if (!message.interface().isEmpty() && message.interface() != QLatin1String(interface.name))
    return nullptr;
  for (const BusMethod& method : interface.methods) {
    // The signature must match exactly. GetExtent called with "i" in place of "u" finds no method
    // and is answered as an unknown one, never reaching the handler.
    if (message.member() == QLatin1String(method.name) &&
        message.signature() == signatureOf(method.in))
      return &method;
  }
  return nullptr;
}

// "256 MiB", or the bytes for a limit that is no whole number of MiB.
QString sizeText(std::size_t bytes) {
  constexpr std::size_t kMiB = 1024 * 1024;
  // 268435456 bytes divide evenly and give "256 MiB"; 1500000 bytes do not and are written out as
  // "1500000 bytes".
  return bytes % kMiB == 0 ? QStringLiteral("%1 MiB").arg(bytes / kMiB)
                           : QStringLiteral("%1 bytes").arg(bytes);
}

QString tooLargeText() {
  return QString::fromUtf8(kFileTooLargeText.data(), kFileTooLargeText.size());
}

}  // namespace

const BusInterface& DocumentBusAdaptor::serverInterface() {
  // Built on the first call and kept, so references to it and to its methods stay valid for the
  // program's life.
  static const BusInterface interface {
    kServerInterface, {{"CreateObject", {}, {{"object", "o"}}, &DocumentBusAdaptor::createObject}},
        {}, {
      {"ClassId", kClassId}, { "TypeName", kTypeName }
    }
  };
  return interface;
}

const BusInterface& DocumentBusAdaptor::itemInterface() {
  // The order of arguments is part of the contract: handlers read them and send their results by
  // position. With no properties in this table, GetAll on an object returns an empty map and Get
  // reports an unknown property.
  static const BusInterface interface {
    kItemInterface,
        {{"SetData", {{"data", "ay"}}, {}, &DocumentBusAdaptor::setData},
         {"GetData", {}, {{"data", "ay"}}, &DocumentBusAdaptor::getData},
         {"GetExtent",
          {{"aspect", "u"}},
          {{"width", "i"}, {"height", "i"}},
          &DocumentBusAdaptor::getExtent},
         {"SetHostNames",
          {{"container_app", "s"}, {"container_object", "s"}},
          {},
          &DocumentBusAdaptor::setHostNames},
         {"Open", {}, {}, &DocumentBusAdaptor::open},
         {"Close", {}, {}, &DocumentBusAdaptor::close}},
        {{"Updated", {{"data", "ay"}}}, {"Closed", {}}}, {}
  };
  return interface;
}

DocumentBusAdaptor::DocumentBusAdaptor(DocumentServer& server, const QDBusConnection& connection,
                                       QObject* parent)
    : QDBusVirtualObject(parent),
      m_server(server),
      m_connection(connection),
      m_creators(new QDBusServiceWatcher(QString(), connection,
                                         QDBusServiceWatcher::WatchForUnregistration, this)) {
  // Runs when a watched client leaves the bus, whether it quit or crashed. The name is taken off
  // the watch list before the server is told that this creator is gone.
  connect(m_creators, &QDBusServiceWatcher::serviceUnregistered, this, [this](const QString& name) {
    m_creators->removeWatchedService(name);
    m_server.creatorLeft(name);
  });
  // Only objects created after this point get their signals forwarded, so the adaptor has to exist
  // before the server creates its first object.
  connect(&m_server, &DocumentServer::objectCreated, this, &DocumentBusAdaptor::connectSignals);
}

DocumentBusAdaptor::~DocumentBusAdaptor() {
  // Unregisters only what registerObjects() managed to register, and takes the whole subtree with
  // it.
  if (m_registered)
    m_connection.unregisterObject(QLatin1String(kServerPath), QDBusConnection::UnregisterTree);
}

bool DocumentBusAdaptor::registerObjects() {
  // SubPath brings calls for every path below the server's to handleMessage(), including paths
  // that name no object. The result is kept for the destructor.
  m_registered = m_connection.registerVirtualObject(QLatin1String(kServerPath), this,
                                                    QDBusConnection::SubPath);
  return m_registered;
}

QString DocumentBusAdaptor::introspect(const QString& path) const {
  if (path == QLatin1String(kServerPath)) {
    QString xml = interfaceXml(serverInterface());
    for (const EmbeddedObject* object : m_server.objects()) {
      // Children are listed by the last part of their path: /Vemo/Document/7 would appear as node
      // 7.
      xml += QStringLiteral("  <node name=\"%1\"/>\n")
                 .arg(object->path().section(QLatin1Char('/'), -1));
    }
    return xml;
  }
  // A path without an object yields an empty description, not an error.
  return m_server.object(path) ? interfaceXml(itemInterface()) : QString();
}

// Returning false leaves a message to Qt, while true claims it. Every path that returns true must
// therefore have answered the call, with a result or an error.
bool DocumentBusAdaptor::handleMessage(const QDBusMessage& message, const QDBusConnection&) {
  if (message.type() != QDBusMessage::MethodCallMessage) return false;
  // Introspection is answered from introspect().
  if (message.interface() == kIntrospectableInterface) return false;
  const QString path = message.path();
  const bool onServer = path == QLatin1String(kServerPath);
  EmbeddedObject* object = onServer ? nullptr : m_server.object(path);
  // Told of each call that gets this far, before the path is judged. Null stands both for a call
  // on the server itself and for a path with no object.
  m_server.noteCall(object);
  if (!onServer && !object) {
    replyError(message, QLatin1String(kErrorUnknownObject),
               QStringLiteral("No embedded object at %1.").arg(path));
    return true;
  }
  // After the check above, a null object can only mean the server's own path.
  const BusInterface& interface = object ? itemInterface() : serverInterface();
  // Has to come before methodOf(), which rejects a message that names any interface other than the
  // one passed in.
  if (message.interface() == kPropertiesInterface) {
    handleProperties(interface, message);
  } else if (const BusMethod* method = methodOf(interface, message)) {
    (this->*method->handle)(object, message);
  } else {
    replyError(message, kUnknownMethod,
               QStringLiteral("No method %1 with arguments \"%2\" in %3.")
                   .arg(message.member(), message.signature(), QLatin1String(interface.name)));
  }
  return true;
}

void DocumentBusAdaptor::handleProperties(const BusInterface& interface,
                                          const QDBusMessage& message) {
  const QVariantList arguments = message.arguments();
  // value() yields an empty variant for a missing argument, so a malformed call gets through here
  // and is refused by the signature checks below.
  const QString name = arguments.value(0).toString();
  // An empty interface name is accepted and means the interface of this path.
  if (!name.isEmpty() && name != QLatin1String(interface.name)) {
    replyError(message, kInvalidArgs, QStringLiteral("No interface %1 here.").arg(name));
    return;
  }
  QVariantMap properties;
  for (const BusProperty& property : interface.properties)
    properties.insert(QLatin1String(property.name), QString::fromLatin1(property.value));
  const QString member = message.member();
  const QString property = arguments.value(1).toString();
  // Get and GetAll need the exact signature. Set does not, because it fails in any case: with an
  // unknown property if the name is not in the table, otherwise as read-only.
  if (member == QLatin1String("GetAll") && message.signature() == QLatin1String("s")) {
    reply(message, {QVariant::fromValue(properties)});
  } else if ((member == QLatin1String("Get") && message.signature() == QLatin1String("ss")) ||
             member == QLatin1String("Set")) {
    if (!properties.contains(property)) {
      replyError(message, kUnknownProperty, QStringLiteral("No property %1.").arg(property));
    } else if (member == QLatin1String("Set")) {
      replyError(message, kPropertyReadOnly, QStringLiteral("%1 is read-only.").arg(property));
    } else {
      // Get must answer with a variant; without the QDBusVariant wrapper the value would travel as
      // a plain string and not fit the standard signature.
      reply(message, {QVariant::fromValue(QDBusVariant(properties.value(property)))});
    }
  } else {
    replyError(message, kUnknownMethod,
               QStringLiteral("No method %1 on the properties.").arg(member));
  }
}

void DocumentBusAdaptor::createObject(EmbeddedObject*, const QDBusMessage& message) {
  // For an incoming call, service() is the caller's name on the bus. The server gets it here, and
  // watchCreator() follows the same name to report when that client leaves.
  EmbeddedObject* object = m_server.createObject(message.service());
  watchCreator(message.service());
  reply(message, {QVariant::fromValue(QDBusObjectPath(object->path()))});
}

void DocumentBusAdaptor::setData(EmbeddedObject* object, const QDBusMessage& message) {
  // Each result sends exactly one reply. Both refusals use the same error name, so only the text
  // tells a caller whether its own data or the total of all objects was too large.
  switch (m_server.setData(*object, message.arguments().value(0).toByteArray())) {
    case DocumentServer::StoreResult::kStored: reply(message); return;
    case DocumentServer::StoreResult::kTooLargeForWindow:
      replyError(message, QLatin1String(kErrorTooLarge), tooLargeText());
      return;
    case DocumentServer::StoreResult::kServerFull:
      replyError(message, QLatin1String(kErrorTooLarge),
                 QStringLiteral("The embedded objects together would take more than %1.")
                     .arg(sizeText(m_server.storedBytesLimit())));
      return;
  }
}

void DocumentBusAdaptor::getData(EmbeddedObject* object, const QDBusMessage& message) {
  reply(message, {object->data()});
}

void DocumentBusAdaptor::getExtent(EmbeddedObject*, const QDBusMessage& message) {
  // The extent depends on the aspect alone, so the object goes unused. An aspect without an extent
  // gives an empty result, which becomes the error below.
  const auto extent = extentOf(message.arguments().value(0).toUInt());
  if (!extent) {
    replyError(message, QLatin1String(kErrorNotSupported),
               QStringLiteral("Only the content aspect (%1) has an extent.").arg(kContentAspect));
    return;
  }
  // Width first, then height, as the method table declares them.
  reply(message, {extent->first, extent->second});
}

void DocumentBusAdaptor::setHostNames(EmbeddedObject* object, const QDBusMessage& message) {
  const QVariantList arguments = message.arguments();
  // Both names are handed over in one call, and a refusal answers for the pair without saying
  // which was too long.
  if (!m_server.setHostNames(*object, arguments.value(0).toString(),
                             arguments.value(1).toString())) {
    replyError(message, QLatin1String(kErrorTooLarge),
               QStringLiteral("A container's name takes at most %1 bytes.").arg(kMaxHostNameBytes));
    return;
  }
  reply(message);
}

void DocumentBusAdaptor::open(EmbeddedObject* object, const QDBusMessage& message) {
  // Opening can fail for size as well, and then gives the same text as data too large for the
  // window.
  if (!m_server.open(*object)) {
    replyError(message, QLatin1String(kErrorTooLarge), tooLargeText());
    return;
  }
  reply(message);
}

void DocumentBusAdaptor::close(EmbeddedObject* object, const QDBusMessage& message) {
  // The reply goes first: the object is gone once closed.
  reply(message);
  m_server.close(*object);
}

void DocumentBusAdaptor::watchCreator(const QString& name) {
  // A client that creates several objects is watched once. Without a name there is nothing to
  // watch.
  if (name.isEmpty() || m_creators->watchedServices().contains(name)) return;
  m_creators->addWatchedService(name);
  // A client that sent its call without waiting may have gone before the watch began.
  QDBusConnectionInterface* bus = m_connection.interface();
  // Asked only after the watch is in place: a client that leaves earlier is found missing here,
  // one that leaves later triggers the watcher. The other order would leave a gap in which a
  // departure goes unnoticed.
  if (bus && !bus->isServiceRegistered(name).value()) {
    m_creators->removeWatchedService(name);
    m_server.creatorLeft(name);
  }
}

void DocumentBusAdaptor::connectSignals(EmbeddedObject* object) {
  // The path is copied into both handlers, so they need nothing from the object when they run,
  // even while it is closing.
  const QString path = object->path();
  connect(object, &EmbeddedObject::updated, this, [this, path](const QByteArray& bytes) {
    // The signal names no destination, so it goes to every client on the bus that subscribed to
    // it.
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
  // An empty list of arguments makes a bare acknowledgement, which is how SetData, SetHostNames,
  // Open and Close report success.
  m_connection.send(message.createReply(arguments));
}

void DocumentBusAdaptor::replyError(const QDBusMessage& message, const QString& name,
                                    const QString& text) {
  m_connection.send(message.createErrorReply(name, text));
}

}  // namespace vemo
