// Embedded objects from creation to release.
#include "editor/server/document_server.h"

#include "editor/core/edit_buffer.h"
#include "editor/server/document_class.h"

namespace vemo {

std::optional<std::pair<int, int>> extentOf(std::uint32_t aspect) {
  if (aspect != kContentAspect) return std::nullopt;
  return std::pair(kContentExtent, kContentExtent);
}

DocumentServer::DocumentServer(ObjectWindows& windows, QObject* parent)
    : QObject(parent), m_windows(windows), m_storedBytesLimit(kMaxStoredBytes) {}

DocumentServer::~DocumentServer() {
  // The objects go with the server; their windows no longer report to them.
  const QList<EmbeddedObject*> objects = std::exchange(m_objects, {});
  // The list is already empty here, so object() finds none of these while they are deleted. Each
  // is disconnected first, so a windowClosed() sent during deletion cannot reach armRelease.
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
        // The state is checked again because a window may have opened between the timeout and this
        // queued call. With object as the context, Qt drops the call if the object is deleted
        // first.
        if (object->creatorGone() && !object->isOpen()) close(*object);
      },
      Qt::QueuedConnection);
  connect(object, &EmbeddedObject::windowClosed, this, [this, object] { armRelease(*object); });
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

DocumentServer::StoreResult DocumentServer::setData(EmbeddedObject& object,
                                                    const QByteArray& bytes) {
  const auto size = static_cast<std::size_t>(bytes.size());
  if (editBufferLength({bytes.data(), size}) > kEditBufferLimit)
    return StoreResult::kTooLargeForWindow;
  // The object's old size comes off before the new one is added, since the new form replaces it.
  // With a limit of 100 and 90 stored, 30 of them this object's, 40 bytes fit (90 - 30 + 40 = 100)
  // and 41 do not. The unsigned subtraction cannot wrap while the object is in m_objects, because
  // the total then includes its size.
  if (storedBytes() - static_cast<std::size_t>(object.data().size()) + size > m_storedBytesLimit)
    return StoreResult::kServerFull;
  // The window goes first because it can still refuse; the stored form is replaced only after
  // that, so a refusal leaves both as they were.
  if (object.isOpen() && !m_windows.reloadWindow(object, bytes))
    return StoreResult::kTooLargeForWindow;
  object.setData(bytes);
  return StoreResult::kStored;
}

std::size_t DocumentServer::storedBytes() const {
  std::size_t total = 0;
  for (const EmbeddedObject* object : m_objects)
    total += static_cast<std::size_t>(object->data().size());
  return total;
}

bool DocumentServer::setHostNames(EmbeddedObject& object, const QString& containerApp,
                                  const QString& containerObject) {
  const auto fits = [](const QString& name) {
    return static_cast<std::size_t>(name.toUtf8().size()) <= kMaxHostNameBytes;
  };
  if (!fits(containerApp) || !fits(containerObject)) return false;
  object.setHostNames(containerApp, containerObject);
  return true;
}

bool DocumentServer::open(EmbeddedObject& object) {
  const bool opened = m_windows.openWindow(object);
  // Runs whether or not the window opened: an open object's timer stops, while an abandoned one
  // that failed to open gets a fresh timeout.
  armRelease(object);
  return opened;
}

void DocumentServer::close(EmbeddedObject& object) {
  // Leaving the list first makes a nested or repeated close of a still living object return here,
  // so closed() is sent once. Disconnecting before closeWindow keeps the resulting windowClosed()
  // from arming the timer again.
  if (!m_objects.removeOne(&object)) return;
  disconnect(&object, nullptr, this, nullptr);
  if (object.isOpen()) m_windows.closeWindow(object);
  emit object.closed();
  // Receivers of closed() could still use the object; from here the caller's reference dangles.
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
    // Starting a running timer restarts it: with the default five minutes, a call after four gives
    // five more.
    object.releaseTimer().start(m_abandonTimeout);
  } else {
    object.releaseTimer().stop();
  }
}

}  // namespace vemo
