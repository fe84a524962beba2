// What every window of the setup program goes through before it is shown:
// placed on the primary screen, its dotted texts replaced from the setup
// script, and its owner enabled.
#pragma once

#include <QWidget>

#include "installer/script/setup_script.h"

namespace vemo::setup {

// For the widget and then, depth first, each of its descendants in order:
// a window title, label text or button text that names an existing key in
// dotted form ("dialog.caption") becomes that key's value; at most 127 bytes
// of a text are read. Other texts are left as they are.
void infSubstituteTexts(const InfImage& image, QWidget* widget);

// Moves dialog, without resizing it, to x = (screen width - its width) / 2
// and y = (screen height - its height) / 3 of the primary screen, applies
// infSubstituteTexts, and enables main_window when it is the dialog's parent.
void wsPrepareDialog(QWidget* dialog, const InfImage& image, QWidget* main_window);

}  // namespace vemo::setup
