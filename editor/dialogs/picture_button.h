// Picture buttons: a button that shows the bitmap named after its own text.
#pragma once

#include <QPushButton>
#include <QString>

namespace vemo {

// Replaces the button's text by the bitmap resourcePrefix + text + "U" (its up
// state), scaled to the button, shown as drawn also while the button is
// disabled. Returns false, leaving the button as it was, when there is no such
// bitmap.
bool loadPictureButton(QPushButton* button,
                       const QString& resourcePrefix = QStringLiteral(":/bitmaps/"));

}  // namespace vemo
