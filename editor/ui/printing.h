// Printing of a view's text: the one printer the program's print commands
// share, the print dialog, print preview and page setup.
#pragma once

#include <memory>

class QPlainTextEdit;
class QPrinter;
class QTextDocument;
class QWidget;

namespace vemo {

// The text to print: a copy of editor's document (only its selection when
// selectionOnly and there is one) in the editor's font and tab stops, with
// lines wrapped at the page width. The view itself never wraps, but a page
// must show every character.
std::unique_ptr<QTextDocument> printableDocument(const QPlainTextEdit* editor, bool selectionOnly);

// The program's printer; Print Setup changes it and every print uses it.
QPrinter& appPrinter();

// Asks for the print settings and prints editor's text when the user accepts.
void printDocument(QPlainTextEdit* editor);

// Shows the text of editor as printed pages, modally.
void previewDocument(QPlainTextEdit* editor);

// The page and printer setup dialog for appPrinter().
void printSetup(QWidget* parent);

}  // namespace vemo
