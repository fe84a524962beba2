// An embedded object's state.
#include "editor/server/embedded_object.h"

namespace vemo {

EmbeddedObject::EmbeddedObject(const QString& path, const QString& creator, QObject* parent)
    : QObject(parent), m_path(path), m_creator(creator) {
  // Each start gives one timeout at most; DocumentServer starts it again when needed.
  m_releaseTimer.setSingleShot(true);
}

void EmbeddedObject::setHostNames(const QString& containerApp, const QString& containerObject) {
  m_containerApp = containerApp;
  m_containerObject = containerObject;
  emit hostNamesChanged();
}

void EmbeddedObject::setOpen(bool open) {
  // Repeating the current state does nothing, so windowClosed() is sent only on a change from open
  // to not open.
  if (m_open == open) return;
  m_open = open;
  if (!open) emit windowClosed();
}

void EmbeddedObject::update(const QByteArray& bytes) {
  m_data = bytes;
  emit updated(bytes);
}

}  // namespace vemo
