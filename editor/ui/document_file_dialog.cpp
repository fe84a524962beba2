// The document file dialog and its typed patterns.
#include "editor/ui/document_file_dialog.h"

#include <QLineEdit>

namespace vemo {
namespace {

bool isPattern(const QString& text) {
  return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?'));
}

}  // namespace

QStringList documentFileFilters() {
  return {QString::fromLatin1(kDocumentFilter), QStringLiteral("All Files (*)")};
}

DocumentFileDialog::DocumentFileDialog(QWidget* parent, const QString& caption, AcceptMode mode)
    : QFileDialog(parent, caption) {
  // The dialog of the desktop would take the typed pattern for a file name.
  setOption(QFileDialog::DontUseNativeDialog);
  setAcceptMode(mode);
  setFileMode(mode == AcceptOpen ? ExistingFile : AnyFile);
  setNameFilters(documentFileFilters());
  setDefaultSuffix(QString::fromLatin1(kDocumentExtension + 1));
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
  // A pattern becomes the listed type and stays in the name box, as typed.
  QStringList filters = documentFileFilters();
  filters.prepend(typed);
  setNameFilters(filters);
  selectNameFilter(typed);
  nameBox->setText(typed);
}

}  // namespace vemo
