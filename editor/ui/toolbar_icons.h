// The pictures of the main toolbar's buttons, drawn by the program itself.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace vemo {

// Size of every toolbar picture, in pixels.
inline constexpr int kToolbarImageSize = 24;

// The 24 x 24 picture of a toolbar command; a null pixmap for a command
// without one.
QPixmap toolbarPicture(int id);

// The program's window icon (the Beautify picture).
QIcon applicationIcon();

}  // namespace vemo
