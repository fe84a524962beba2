// Embedded objects from creation to release.
#include "editor/server/document_server.h"

#include "editor/server/document_class.h"

namespace vemo {

std::optional<std::pair<int, int>> extentOf(std::uint32_t aspect) {
  if (aspect != kContentAspect) return std::nullopt;
  return std::pair(kContentExtent, kContentExtent);
}

DocumentServer::DocumentServer(ObjectWindows& windows, QObject* parent)
    : QObject(parent), m_windows(windows) {}

DocumentServer::~DocumentServer() {
  // The objects go with the server; their windows no longer report to them.
  const QList<EmbeddedObject*> objects = std::exchange(m_objects, {});
  for (EmbeddedObject* object : objects) {
    disconnect(object, nullptr, this, nullptr);
    delete object;
  }
}

EmbeddedObject* DocumentServer::createObject(const QString& creator) {
  const QString path =
      QLatin1String(kServerPath) + QLatin1Char('/') + QString::number(++m_lastNumber);
  auto* object = new EmbeddedObject(path, creator, this);
  // Queued, so that the object is not deleted inside its own timer's signal.
  connect(
      &object->releaseTimer(), &QTimer::timeout, object,
      [this, object] {
        if (object->creatorGone() && !object->isOpen()) close(*object);
      },
      Qt::QueuedConnection);
  connect(object, &EmbeddedObject::closed, this, [this, object] { armRelease(*object); });
  m_objects.append(object);
  emit objectCreated(object);
  return object;
}

EmbeddedObject* DocumentServer::object(const QString& path) const {
  for (EmbeddedObject* object : m_objects) {
    if (object->path() == path) return object;
  }
  return nullptr;
}

bool DocumentServer::setData(EmbeddedObject& object, const QByteArray& bytes) {
  if (static_cast<std::size_t>(bytes.size()) > kMaxObjectBytes) return false;
  if (object.isOpen() && !m_windows.reloadWindow(object, bytes)) return false;
  return object.setData(bytes);
}

bool DocumentServer::open(EmbeddedObject& object) {
  const bool opened = m_windows.openWindow(object);
  armRelease(object);
  return opened;
}

void DocumentServer::close(EmbeddedObject& object) {
  if (!m_objects.removeOne(&object)) return;
  disconnect(&object, nullptr, this, nullptr);
  if (object.isOpen()) {
    // The window going says closed().
    m_windows.closeWindow(object);
  } else {
    emit object.closed();
  }
  delete &object;
  emit objectReleased();
}

void DocumentServer::noteCall(EmbeddedObject* object) {
  m_callReceived = true;
  if (object) armRelease(*object);
}

void DocumentServer::creatorLeft(const QString& name) {
  for (EmbeddedObject* object : m_objects) {
    if (object->creator() != name) continue;
    object->setCreatorGone();
    armRelease(*object);
  }
}

void DocumentServer::armRelease(EmbeddedObject& object) {
  if (object.creatorGone() && !object.isOpen()) {
    object.releaseTimer().start(m_abandonTimeout);
  } else {
    object.releaseTimer().stop();
  }
}

}  // namespace vemo
