// CVemoDoc: one SQL text document. Its content is the text of its one view;
// the document knows its name, its file, and moves the file's bytes in and out
// of the view unchanged.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "editor/server/embedded_object.h"
#include "editor/ui/vemo_view.h"

namespace vemo {

class CVemoDoc : public QObject {
  Q_OBJECT

 public:
  // Base of the names of new documents: "Sql1", "Sql2", ...
  static constexpr const char* kDocumentBaseName = "Sql";

  // A new, untitled document named title, shown by view.
  CVemoDoc(CVemoView* view, const QString& title, QObject* parent = nullptr);

  CVemoView* view() const { return m_view; }

  // The file name without its folder, or the new document's name; for an
  // embedded object's document "<name> in <container's object name>".
  QString title() const;
  // The document's own name, without the container's.
  QString name() const { return m_title; }

  // The embedded object the document shows, null for a document of its own.
  EmbeddedObject* embeddedObject() const { return m_object; }
  // Makes the document show object; its title follows the container's names.
  void setEmbeddedObject(EmbeddedObject* object);

  // The file's absolute path; empty for a document never saved.
  QString path() const { return m_path; }

  bool isModified() const;

  // Loads the file at path into the view. A file above the edit buffer's
  // limit is refused (error kFileTooLargeText) and the view left as it was.
  bool open(const QString& path, QString* error);

  // Writes the view's text to path as a whole (the old file stays if the
  // write fails), then takes path as the document's file and clears the
  // modified flag.
  bool saveAs(const QString& path, QString* error);

  // Writes the view's text to path as saveAs does, but the document keeps
  // its name, its file and its modified flag.
  bool writeCopy(const QString& path, QString* error) const;

 signals:
  void titleChanged(const QString& title);

 private:
  void setPath(const QString& path);

  CVemoView* m_view;
  QString m_title;
  QString m_path;
  QPointer<EmbeddedObject> m_object;
};

}  // namespace vemo
