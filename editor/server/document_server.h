// DocumentServer: the embedded objects that containers hold, from creation
// to release. It makes objects, finds them by bus path, opens and closes
// them through the editor's windows, and releases an object abandoned by a
// container that has left the bus. It knows nothing of the bus itself; the
// bus adaptor forwards each call here.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <chrono>
#include <optional>
#include <utility>

#include "editor/server/embedded_object.h"

namespace vemo {

// What the server needs of the editor's windows.
class ObjectWindows {
 public:
  virtual ~ObjectWindows() = default;

  // Shows object in a document window of its own, or brings its window
  // forward, and marks it open; false when its text does not fit an editor
  // window. The window marks the object not open when it goes away.
  virtual bool openWindow(EmbeddedObject& object) = 0;

  // Shows bytes, the object's new stored form, in its open window; false,
  // with the window as it was, when they do not fit an editor window.
  virtual bool reloadWindow(EmbeddedObject& object, const QByteArray& bytes) = 0;

  // Closes object's window without asking; changes not yet sent to the
  // container are sent first, so nothing is lost.
  virtual void closeWindow(EmbeddedObject& object) = 0;
};

// The extent of an aspect in hundredths of a millimetre (width, height);
// none for an aspect other than the content.
std::optional<std::pair<int, int>> extentOf(std::uint32_t aspect);

class DocumentServer : public QObject {
  Q_OBJECT

 public:
  // How long an abandoned object is kept without a call before it is released.
  static constexpr std::chrono::milliseconds kAbandonTimeout = std::chrono::minutes(5);

  // windows must outlive the server.
  explicit DocumentServer(ObjectWindows& windows, QObject* parent = nullptr);
  ~DocumentServer() override;

  void setAbandonTimeout(std::chrono::milliseconds timeout) { m_abandonTimeout = timeout; }

  // A new, empty, hidden object below the server's bus path, made for the
  // bus client creator.
  EmbeddedObject* createObject(const QString& creator);

  // The object at path; null for a path that names none (or one released).
  EmbeddedObject* object(const QString& path) const;
  QList<EmbeddedObject*> objects() const { return m_objects; }

  enum class StoreResult {
    kStored,
    // More than an editor window holds (see editBufferLength), or more than
    // the object's open window takes.
    kTooLargeForWindow,
    // The stored forms of all objects together would pass the stored-bytes limit.
    kServerFull,
  };

  // Takes bytes as object's stored form, and shows them when it is open;
  // the object is unchanged unless the result is kStored.
  StoreResult setData(EmbeddedObject& object, const QByteArray& bytes);

  // The most bytes all stored forms together take; kMaxStoredBytes unless a test says less.
  void setStoredBytesLimit(std::size_t limit) { m_storedBytesLimit = limit; }
  std::size_t storedBytesLimit() const { return m_storedBytesLimit; }
  std::size_t storedBytes() const;

  // Takes the container's names for object's window title; false, with the
  // object unchanged, when either is longer than kMaxHostNameBytes in UTF-8.
  bool setHostNames(EmbeddedObject& object, const QString& containerApp,
                    const QString& containerObject);

  // Opens object in its window; false when its text is too large for one.
  bool open(EmbeddedObject& object);

  // Closes object's window if it is open, says closed() and releases it.
  void close(EmbeddedObject& object);

  // Every call from the bus comes here first; a call on an object restarts
  // its time without calls.
  void noteCall(EmbeddedObject* object);
  bool hasReceivedCall() const { return m_callReceived; }

  // The bus client name has left the bus: the objects it made are released
  // once they are not open and have had no call for the abandon timeout.
  void creatorLeft(const QString& name);

 signals:
  void objectCreated(EmbeddedObject* object);
  // An object has been released; objects() no longer holds it.
  void objectReleased();

 private:
  // Starts the object's release time when it may be abandoned, else stops it.
  void armRelease(EmbeddedObject& object);

  ObjectWindows& m_windows;
  QList<EmbeddedObject*> m_objects;
  std::chrono::milliseconds m_abandonTimeout = kAbandonTimeout;
  std::size_t m_storedBytesLimit;
  int m_lastNumber = 0;
  bool m_callReceived = false;
};

}  // namespace vemo
