// Reading and writing a document's file.
#include "editor/ui/vemo_doc.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vemo {

CVemoDoc::CVemoDoc(CVemoView* view, const QString& title, QObject* parent)
    : QObject(parent), m_view(view), m_title(title) {}

bool CVemoDoc::isModified() const { return m_view->document()->isModified(); }

namespace {

// The bytes the edit buffer holds for a file's text, whose lines all end in CR LF there.
std::size_t bufferLength(const QByteArray& bytes) {
  std::size_t length = static_cast<std::size_t>(bytes.size());
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) ++length;
  }
  return length;
}

}  // namespace

bool CVemoDoc::open(const QString& path, QString* error) {
  // A device or a pipe would never end, or block the window while it is read.
  if (!QFileInfo(path).isFile()) {
    *error = QStringLiteral("Not a regular file.");
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    *error = file.errorString();
    return false;
  }
  // The size is checked before anything is read, so a huge file costs nothing.
  if (static_cast<std::size_t>(file.size()) > m_view->capacity()) {
    *error = QString::fromUtf8(kFileTooLargeText.data(), kFileTooLargeText.size());
    return false;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    *error = file.errorString();
    return false;
  }
  if (bufferLength(bytes) > m_view->capacity()) {
    *error = QString::fromUtf8(kFileTooLargeText.data(), kFileTooLargeText.size());
    return false;
  }
  m_view->loadFile(bytes);
  setPath(path);
  return true;
}

bool CVemoDoc::saveAs(const QString& path, QString* error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    *error = file.errorString();
    return false;
  }
  const QByteArray bytes = m_view->fileBytes();
  if (file.write(bytes) != bytes.size() || !file.commit()) {
    *error = file.errorString();
    return false;
  }
  setPath(path);
  m_view->document()->setModified(false);
  return true;
}

void CVemoDoc::setPath(const QString& path) {
  const QFileInfo info(path);
  m_path = info.absoluteFilePath();
  m_title = info.fileName();
  emit titleChanged(m_title);
}

}  // namespace vemo
