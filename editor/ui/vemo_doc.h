// CVemoDoc: one SQL text document. Its content is the text of its one view;
// the document knows its name, its file, and moves the file's bytes in and out
// of the view unchanged.
#pragma once

#include <QObject>
#include <QString>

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

  // The file name without its folder, or the new document's name.
  QString title() const { return m_title; }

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

 signals:
  void titleChanged(const QString& title);

 private:
  void setPath(const QString& path);

  CVemoView* m_view;
  QString m_title;
  QString m_path;
};

}  // namespace vemo
