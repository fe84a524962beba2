// The document file dialog and its typed patterns.
#include "editor/ui/document_file_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace vemo {
namespace {

// Treats any text holding "*" or "?" as a pattern, and lets such a pattern stand as a type in the
// dialog's type list. The constructor restores folder and type from the memory; accept() turns a
// typed pattern into a type through showPattern() and leaves the dialog open; done() writes folder
// and type back once a file is accepted.
bool isPattern(const QString& text) {
  return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?'));
}

}  // namespace

QStringList documentFileFilters() {
  return {QString::fromLatin1(kDocumentFilter), QStringLiteral("All Files (*)")};
}

DocumentFileDialog::DocumentFileDialog(QWidget* parent, const QString& caption, AcceptMode mode,
                                       FileDialogMemory* memory)
    : QFileDialog(parent, caption), m_memory(memory) {
  // The dialog of the desktop would take the typed pattern for a file name.
  setOption(QFileDialog::DontUseNativeDialog);
  setAcceptMode(mode);
  setFileMode(mode == AcceptOpen ? ExistingFile : AnyFile);
  setNameFilters(documentFileFilters());
  // The + 1 skips the dot, so ".txt" gives the suffix "txt".
  setDefaultSuffix(QString::fromLatin1(kDocumentExtension + 1));
  setDirectory(m_memory ? m_memory->folder() : QDir::currentPath());
  const QString type = m_memory ? m_memory->filter(FileDialogKind::kDocument) : QString();
  // The remembered type is one of the standard filters or a pattern typed earlier; a pattern must
  // join the list again before it can be selected.
  if (nameFilters().contains(type)) {
    selectNameFilter(type);
  } else if (isPattern(type)) {
    showPattern(type);
  }
}

void DocumentFileDialog::done(int result) {
  if (result == Accepted && m_memory && !selectedFiles().isEmpty()) {
    m_memory->rememberFolder(QFileInfo(selectedFiles().front()).absolutePath());
    m_memory->rememberFilter(FileDialogKind::kDocument, selectedNameFilter());
  }
  QFileDialog::done(result);
}

QString DocumentFileDialog::choose() {
  return exec() == Accepted ? selectedFiles().value(0) : QString();
}

void DocumentFileDialog::accept() {
  auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  const QString typed = nameBox ? nameBox->text().trimmed() : QString();
  if (!isPattern(typed) || typed.contains(QLatin1Char('/'))) {
    QFileDialog::accept();
    return;
  }
  showPattern(typed);
  // The pattern stays in the name box, as typed.
  nameBox->setText(typed);
}

void DocumentFileDialog::showPattern(const QString& pattern) {
  QStringList filters = documentFileFilters();
  filters.prepend(pattern);
  setNameFilters(filters);
  selectNameFilter(pattern);
}

}  // namespace vemo
