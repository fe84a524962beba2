// Printing through Qt PrintSupport.
#include "editor/ui/printing.h"

#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace vemo {
namespace {

// Prints a view's text from a separate copy of its document, so that wrapping for the page leaves
// the view alone. The print dialog and the preview both end in printText, which takes the choice
// of selection or whole text from the printer's range. They share appPrinter with the page setup,
// so settings made in one carry over to the others.
void printText(QPlainTextEdit* editor, QPrinter* printer) {
  printableDocument(editor, printer->printRange() == QPrinter::Selection)->print(printer);
}

}  // namespace

std::unique_ptr<QTextDocument> printableDocument(const QPlainTextEdit* editor, bool selectionOnly) {
  const QTextDocument* source = editor->document();
  const QTextCursor cursor = editor->textCursor();
  std::unique_ptr<QTextDocument> copy;
  if (selectionOnly && cursor.hasSelection()) {
    copy = std::make_unique<QTextDocument>();
    QTextCursor(copy.get()).insertFragment(cursor.selection());
    // The document's default font is not part of a fragment and has to be copied; a clone brings
    // its own.
    copy->setDefaultFont(source->defaultFont());
  } else {
    copy.reset(source->clone());
  }
  // Starting from the source's option keeps its tab stops; only the wrapping changes.
  QTextOption option = source->defaultTextOption();
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  copy->setDefaultTextOption(option);
  return copy;
}

QPrinter& appPrinter() {
  // Built on the first call, which must come after the application object exists, and kept until
  // the program ends.
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

void printDocument(QPlainTextEdit* editor) {
  QPrintDialog dialog(&appPrinter(), editor);
  if (editor->textCursor().hasSelection()) dialog.setOption(QAbstractPrintDialog::PrintSelection);
  if (dialog.exec() == QDialog::Accepted) printText(editor, &appPrinter());
}

void previewDocument(QPlainTextEdit* editor) {
  QPrintPreviewDialog dialog(&appPrinter(), editor);
  // The preview asks again whenever it needs its pages anew, for instance after a change of page
  // layout, and each request makes a fresh copy.
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, editor,
                   [editor](QPrinter* printer) { printText(editor, printer); });
  dialog.exec();
}

void printSetup(QWidget* parent) {
  QPageSetupDialog dialog(&appPrinter(), parent);
  dialog.exec();
}

}  // namespace vemo
