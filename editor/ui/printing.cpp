// Printing through Qt PrintSupport.
#include "editor/ui/printing.h"

#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace vemo {

QPrinter& appPrinter() {
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

void printDocument(QPlainTextEdit* editor) {
  QPrintDialog dialog(&appPrinter(), editor);
  if (editor->textCursor().hasSelection()) dialog.setOption(QAbstractPrintDialog::PrintSelection);
  if (dialog.exec() == QDialog::Accepted) editor->print(&appPrinter());
}

void previewDocument(QPlainTextEdit* editor) {
  QPrintPreviewDialog dialog(&appPrinter(), editor);
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, editor,
                   [editor](QPrinter* printer) { editor->print(printer); });
  dialog.exec();
}

void printSetup(QWidget* parent) {
  QPageSetupDialog dialog(&appPrinter(), parent);
  dialog.exec();
}

}  // namespace vemo
