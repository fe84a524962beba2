// What the file dialogs remember while the program runs: the folder the user
// last chose a file in (or browsed the batch job in), and the file type last
// chosen in each kind of dialog, so that the next dialog opens where the user
// left off rather than in the program's working folder.
#pragma once

#include <QString>
#include <map>

namespace vemo {

// Dialogs that share a type list share the type they remember.
enum class FileDialogKind { kDocument, kBatchJob };

class FileDialogMemory {
 public:
  // The folder a file dialog opens in: the one remembered last while it is
  // still a folder, else the working folder.
  QString folder() const;
  void rememberFolder(const QString& folder);

  // The type (a name filter as its dialog lists it) chosen last in a dialog
  // of kind; empty when none was chosen yet.
  QString filter(FileDialogKind kind) const;
  void rememberFilter(FileDialogKind kind, const QString& filter);

 private:
  QString m_folder;
  std::map<FileDialogKind, QString> m_filters;
};

}  // namespace vemo
