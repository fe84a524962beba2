// DocumentFileDialog: the file dialog of Open and Save As. Its type list
// holds the document type's filter and then every file; a pattern typed in
// the name box (such as "*" or "*.sql") lists the files it matches instead of
// being taken for a file's name.
#pragma once

#include <QFileDialog>
#include <QStringList>

#include "editor/dialogs/file_dialog_memory.h"

namespace vemo {

// Filter and default extension of the document files.
inline constexpr const char* kDocumentFilter = "sqltext  (*.txt)";
inline constexpr const char* kDocumentExtension = ".txt";

// The type list of the document file dialogs, the document type's first.
QStringList documentFileFilters();

class DocumentFileDialog : public QFileDialog {
  Q_OBJECT

 public:
  // Opens in memory's folder with the type it remembers, and leaves there the
  // folder and type of a chosen file (memory, when given, must outlive the
  // dialog); without a memory it opens in the working folder.
  DocumentFileDialog(QWidget* parent, const QString& caption, AcceptMode mode,
                     FileDialogMemory* memory = nullptr);

  // Runs the dialog; the chosen file's path, or empty when cancelled.
  QString choose();

  // A typed pattern becomes a type of its own at the top of the type list
  // (in place of one typed before) and the list shows the files it matches.
  void accept() override;

  void done(int result) override;

 private:
  // Lists the files matching pattern, as the type at the top of the list.
  void showPattern(const QString& pattern);

  FileDialogMemory* m_memory;
};

}  // namespace vemo
