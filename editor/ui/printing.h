// Printing of a view's text: the one printer the program's print commands
// share, the print dialog, print preview and page setup.
#pragma once

class QPlainTextEdit;
class QPrinter;
class QWidget;

namespace vemo {

// The program's printer; Print Setup changes it and every print uses it.
QPrinter& appPrinter();

// Asks for the print settings and prints editor's text when the user accepts.
void printDocument(QPlainTextEdit* editor);

// Shows the text of editor as printed pages, modally.
void previewDocument(QPlainTextEdit* editor);

// The page and printer setup dialog for appPrinter().
void printSetup(QWidget* parent);

}  // namespace vemo
