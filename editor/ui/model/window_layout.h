// Where document windows go in the multiple-document area: the cascade that
// new windows and Window Cascade follow, and the tiling of Window Tile.
#pragma once

#include <QList>
#include <QRect>
#include <QSize>

namespace vemo {

// The size of a cascaded window: two thirds of the area's width and height,
// rounded up, so that a window is never less than that.
QSize cascadeWindowSize(QSize area);

// How many cascade places fit in the area when each place lies step pixels
// right of and below the one before; at least 1.
int cascadePlaces(QSize area, int step);

// The geometry of the window at cascade position index: place index modulo
// cascadePlaces, so that the cascade starts again at the top left once the
// next window would reach past the area's right or bottom edge.
QRect cascadeRect(int index, QSize area, int step);

// count rectangles that together cover the area exactly, none overlapping:
// rows of equal height, each split into columns of equal width, the lower
// rows taking one window more when count does not divide evenly.
QList<QRect> tileRects(int count, QSize area);

}  // namespace vemo
