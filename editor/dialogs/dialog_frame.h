// The window-manager frame of the editor's dialogs and message boxes: how
// wide a dialog must be for its title bar to show its whole title.
#pragma once

#include <QString>

class QMessageBox;

namespace vemo {

// The width a window needs for title to show whole in its title bar: the
// title in a bold form of the program's font, as window managers draw
// titles, and room for the window menu and the buttons of the bar.
int titleBarWidth(const QString& title);

// Makes box at least titleBarWidth of its title wide; a message box
// otherwise takes only the width of its text.
void fitTitle(QMessageBox& box);

}  // namespace vemo
