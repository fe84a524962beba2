// DocumentFileDialog: the file dialog of Open and Save As. Its type list
// holds the document type's filter and then every file; a pattern typed in
// the name box (such as "*" or "*.sql") lists the files it matches instead of
// being taken for a file's name.
#pragma once

#include <QFileDialog>
#include <QStringList>

namespace vemo {

// Filter and default extension of the document files.
inline constexpr const char* kDocumentFilter = "sqltext  (*.txt)";
inline constexpr const char* kDocumentExtension = ".txt";

// The type list of the document file dialogs, the document type's first.
QStringList documentFileFilters();

class DocumentFileDialog : public QFileDialog {
  Q_OBJECT

 public:
  DocumentFileDialog(QWidget* parent, const QString& caption, AcceptMode mode);

  // Runs the dialog; the chosen file's path, or empty when cancelled.
  QString choose();

  // A typed pattern becomes a type of its own at the top of the type list
  // (in place of one typed before) and the list shows the files it matches.
  void accept() override;
};

}  // namespace vemo
