// Reading and writing a document's file.
#include "editor/ui/vemo_doc.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vemo {

CVemoDoc::CVemoDoc(CVemoView* view, const QString& title, QObject* parent)
    : QObject(parent), m_view(view), m_title(title) {}

namespace {

QString tooLargeText() { return QString::fromUtf8(kFileTooLargeText.data(), kFileTooLargeText.size()); }

}  // namespace

bool CVemoDoc::isModified() const { return m_view->document()->isModified(); }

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
    *error = tooLargeText();
    return false;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    *error = file.errorString();
    return false;
  }
  // Within the limit on disk, but perhaps not once its lines end in CR LF.
  if (!m_view->loadFile(bytes)) {
    *error = tooLargeText();
    return false;
  }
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
