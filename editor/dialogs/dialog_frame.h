// The window-manager frame of the editor's dialogs and message boxes: how
// wide a dialog must be for its title bar to show its whole title, and no
// minimising of a dialog that holds the program until it is answered.
#pragma once

#include <QString>

class QCoreApplication;
class QMessageBox;

namespace vemo {

// The width a window needs for title to show whole in its title bar: the
// title in a bold form of the program's font, as window managers draw
// titles, and room for the window menu and the buttons of the bar.
int titleBarWidth(const QString& title);

// Makes box at least titleBarWidth of its title wide; a message box
// otherwise takes only the width of its text.
void fitTitle(QMessageBox& box);

// From now on a modal window that gets minimised is shown again at once. Qt
// tells the window manager that dialogs have no minimise button, but some
// window managers draw one anyway, and a minimised modal dialog would leave
// the program blocked with nothing to answer. Installing it twice is harmless.
void keepModalWindowsShown(QCoreApplication& app);

}  // namespace vemo
