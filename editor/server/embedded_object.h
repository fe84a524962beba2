// EmbeddedObject: one "Sql Document" object that a container has embedded.
// It keeps the object's stored form (the document's raw text, byte for byte
// as its file would hold it), the container's names for the title of its
// window, and whether it is open in a window now.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

namespace vemo {

class EmbeddedObject : public QObject {
  Q_OBJECT

 public:
  // A new, empty object at the bus path path, made for the bus client creator.
  EmbeddedObject(const QString& path, const QString& creator, QObject* parent = nullptr);

  QString path() const { return m_path; }
  QString creator() const { return m_creator; }

  // The stored form.
  const QByteArray& data() const { return m_data; }

  // Takes bytes as the stored form. DocumentServer::setData checks them
  // against the server's limits and shows them in an open window too.
  void setData(const QByteArray& bytes) { m_data = bytes; }

  QString containerApp() const { return m_containerApp; }
  QString containerObject() const { return m_containerObject; }
  void setHostNames(const QString& containerApp, const QString& containerObject);

  bool isOpen() const { return m_open; }

  // The window side says that the object's window has been shown, or has
  // gone (which sends windowClosed()).
  void setOpen(bool open);

  // The open window's text becomes the stored form and goes to the container.
  void update(const QByteArray& bytes);

  // Whether the client that made the object has left the bus.
  bool creatorGone() const { return m_creatorGone; }
  void setCreatorGone() { m_creatorGone = true; }

  // Runs while the object may be abandoned (see DocumentServer).
  QTimer& releaseTimer() { return m_releaseTimer; }

 signals:
  void hostNamesChanged();
  // The container is to take bytes as the object's new content.
  void updated(const QByteArray& bytes);
  // The object's window has gone; the object lives on and may be opened again.
  void windowClosed();
  // The object has ended, closed by its container or released; sent once,
  // by DocumentServer::close.
  void closed();

 private:
  QString m_path;
  QString m_creator;
  QByteArray m_data;
  QString m_containerApp;
  QString m_containerObject;
  bool m_open = false;
  bool m_creatorGone = false;
  QTimer m_releaseTimer;
};

}  // namespace vemo
