// Cascade and tile geometry of document windows.
#include "editor/ui/model/window_layout.h"

#include <algorithm>
#include <cmath>

namespace vemo {

// Computes cascade and tile rectangles in integer pixels, relative to the area's top left corner.
// The cascade functions share cascadeWindowSize, so the number of places and the rectangles agree
// on how much room is left to step.
QSize cascadeWindowSize(QSize area) {
  return {(area.width() * 2 + 2) / 3, (area.height() * 2 + 2) / 3};
}

int cascadePlaces(QSize area, int step) {
  if (step <= 0) return 1;
  const QSize size = cascadeWindowSize(area);
  // For 780 x 520 and step 24 the window is 520 x 347: 260 / 24 + 1 = 11 places across, 173 / 24 +
  // 1 = 8 down, and the smaller number counts.
  const int across = (area.width() - size.width()) / step + 1;
  const int down = (area.height() - size.height()) / step + 1;
  return std::max(1, std::min(across, down));
}

QRect cascadeRect(int index, QSize area, int step) {
  const int place = index % cascadePlaces(area, step);
  return {QPoint(place * step, place * step), cascadeWindowSize(area)};
}

QList<QRect> tileRects(int count, QSize area) {
  QList<QRect> rects;
  if (count <= 0) return rects;
  const int rows = static_cast<int>(std::floor(std::sqrt(static_cast<double>(count))));
  // With 5 windows there are 2 rows and 2 - 5 % 2 = 1 short row: two windows above, three below.
  const int shortRows = rows - count % rows;  // rows with count / rows windows
  int top = 0;
  for (int row = 0; row < rows; ++row) {
    const int bottom = area.height() * (row + 1) / rows;
    const int columns = count / rows + (row < shortRows ? 0 : 1);
    int left = 0;
    for (int column = 0; column < columns; ++column) {
      // Each edge is computed from the full width, so rounding does not add up: 100 pixels in 3
      // columns end at 33, 66 and 100. The corners given to QRect are inclusive, hence the - 1
      // below.
      const int right = area.width() * (column + 1) / columns;
      rects.append(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
      left = right;
    }
    top = bottom;
  }
  return rects;
}

}  // namespace vemo
