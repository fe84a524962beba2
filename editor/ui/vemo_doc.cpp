// Reading and writing a document's file.
#include "editor/ui/vemo_doc.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vemo {

CVemoDoc::CVemoDoc(CVemoView* view, const QString& title, QObject* parent)
    : QObject(parent), m_view(view), m_title(title) {}

namespace {

QString tooLargeText() {
  return QString::fromUtf8(kFileTooLargeText.data(), kFileTooLargeText.size());
}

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

QString CVemoDoc::title() const {
  if (!m_object || m_object->containerObject().isEmpty()) return m_title;
  return QStringLiteral("%1 in %2").arg(m_title, m_object->containerObject());
}

void CVemoDoc::setEmbeddedObject(EmbeddedObject* object) {
  m_object = object;
  connect(object, &EmbeddedObject::hostNamesChanged, this, [this] { emit titleChanged(title()); });
}

bool CVemoDoc::writeCopy(const QString& path, QString* error) const {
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
  return true;
}

bool CVemoDoc::saveAs(const QString& path, QString* error) {
  if (!writeCopy(path, error)) return false;
  setPath(path);
  m_view->document()->setModified(false);
  return true;
}

void CVemoDoc::setPath(const QString& path) {
  const QFileInfo info(path);
  m_path = info.absoluteFilePath();
  m_title = info.fileName();
  m_view->setSourceName(QFile::encodeName(m_path).toStdString());
  emit titleChanged(title());
}

}  // namespace vemo
