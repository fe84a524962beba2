// Each toolbar picture is a few strokes on a 24 x 24 transparent pixmap, in
// the plain style of the classic toolbar: black outlines, flat fills.
#include "editor/ui/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <map>

#include "editor/ui/model/command_table.h"

namespace vemo {
namespace {

const QColor kPaper(255, 255, 255);
const QColor kYellow(255, 215, 0);
const QColor kBlue(0, 0, 160);
const QColor kGrey(160, 160, 160);
const QColor kTeal(0, 128, 128);

// A sheet of paper with a folded corner at x, y.
void drawPage(QPainter& p, int x, int y, int w, int h) {
  // The corner is cut 5 pixels in, so w and h must both exceed 5. With drawNew's 5, 2, 14, 19 the
  // slanted edge runs from (14, 2) to (19, 7). The outline uses the caller's pen, and the brush
  // stays white afterwards, so a caller sets its own before its next filled shape.
  QPolygon page({QPoint(x, y), QPoint(x + w - 5, y), QPoint(x + w, y + 5), QPoint(x + w, y + h),
                 QPoint(x, y + h)});
  p.setBrush(kPaper);
  p.drawPolygon(page);
  p.drawPolyline(QPolygon({QPoint(x + w - 5, y), QPoint(x + w - 5, y + 5), QPoint(x + w, y + 5)}));
}

void drawTextLines(QPainter& p, int x, int y, int w, int count, int step = 3) {
  // Odd lines end 3 pixels short, for a ragged right margin: x 4 and w 7 give right ends 11, 8,
  // 11.
  for (int i = 0; i < count; ++i) p.drawLine(x, y + i * step, x + w - (i % 2) * 3, y + i * step);
}

void drawNew(QPainter& p) { drawPage(p, 5, 2, 14, 19); }

void drawOpen(QPainter& p) {
  p.setBrush(kYellow);
  p.drawPolygon(QPolygon(
      {QPoint(2, 7), QPoint(8, 7), QPoint(10, 9), QPoint(18, 9), QPoint(18, 20), QPoint(2, 20)}));
  p.setBrush(QColor(230, 180, 0));
  p.drawPolygon(QPolygon({QPoint(2, 20), QPoint(6, 12), QPoint(22, 12), QPoint(18, 20)}));
  // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock, so this
  // is the upper half of the ellipse. It ends at (21, 5), where the arrow's barb starts.
  p.drawArc(12, 1, 9, 8, 0, 180 * 16);
  p.drawLine(21, 5, 19, 3);
}

void drawSave(QPainter& p) {
  p.setBrush(kBlue);
  p.drawRect(3, 3, 18, 18);
  p.setBrush(kPaper);
  p.drawRect(6, 3, 12, 7);
  p.setBrush(kGrey);
  p.drawRect(7, 14, 10, 7);
  p.fillRect(14, 15, 2, 5, Qt::black);
}

void drawPrinter(QPainter& p) {
  drawPage(p, 7, 2, 10, 8);
  p.setBrush(kGrey);
  p.drawRect(2, 10, 20, 8);
  p.setBrush(kPaper);
  // Painted after the body, whose lower edge it must cover to look like paper coming out.
  p.drawRect(6, 16, 12, 6);
  p.fillRect(18, 12, 2, 2, Qt::green);
}

void drawPreview(QPainter& p) {
  drawPage(p, 3, 2, 13, 18);
  p.setBrush(QColor(200, 230, 255));
  p.drawEllipse(9, 9, 9, 9);
  // The pen widens only now, so the lens keeps its thin outline.
  p.setPen(QPen(Qt::black, 3));
  p.drawLine(17, 17, 21, 21);
}

void drawFind(QPainter& p) {
  p.setBrush(Qt::black);
  p.drawRect(4, 5, 6, 12);
  p.drawRect(14, 5, 6, 12);
  p.drawRect(9, 8, 6, 4);
  p.setBrush(QColor(120, 180, 255));
  // The lenses come last, to cover the lower ends of the tubes.
  p.drawEllipse(3, 14, 8, 8);
  p.drawEllipse(13, 14, 8, 8);
}

void drawCut(QPainter& p) {
  p.setPen(QPen(Qt::black, 2));
  p.drawLine(8, 2, 15, 15);
  p.drawLine(16, 2, 9, 15);
  p.setPen(QPen(kBlue, 2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(3, 15, 6, 6);
  p.drawEllipse(15, 15, 6, 6);
}

void drawCopy(QPainter& p) {
  drawPage(p, 2, 2, 12, 14);
  drawTextLines(p, 4, 7, 7, 3);
  // The second page's white fill hides the corner of the first and the ends of its text, so the
  // order matters.
  drawPage(p, 9, 8, 12, 14);
  drawTextLines(p, 11, 13, 7, 3);
}

void drawPaste(QPainter& p) {
  p.setBrush(QColor(170, 110, 40));
  p.drawRect(3, 4, 14, 17);
  p.setBrush(kGrey);
  p.drawRect(7, 2, 6, 4);
  drawPage(p, 10, 9, 11, 13);
  drawTextLines(p, 12, 14, 6, 3);
}

void drawUndo(QPainter& p) {
  p.setPen(QPen(kBlue, 3));
  p.setBrush(Qt::NoBrush);
  // From six o'clock through three to twelve: the right half of the ellipse, from (13, 18) up to
  // (13, 6), level with the arrowhead's tip.
  p.drawArc(6, 6, 14, 12, -90 * 16, 180 * 16);
  p.drawLine(13, 18, 8, 18);
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawPolygon(QPolygon({QPoint(3, 6), QPoint(11, 1), QPoint(11, 11)}));
}

void drawBeautify(QPainter& p) {
  drawPage(p, 2, 2, 15, 20);
  // Lines laid out in a keyword column and an item column.
  p.setPen(QPen(kTeal, 2));
  for (int i = 0; i < 5; ++i) {
    const int y = 7 + i * 3;
    // Rows 0, 2 and 4 alone get a keyword; the item strokes end at 14, 13, 12, 14, 13.
    if (i % 2 == 0) p.drawLine(4, y, 7, y);
    p.drawLine(9, y, 14 - (i % 3), y);
  }
  // A small star: the text made beautiful.
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(kYellow);
  QPainterPath star;
  star.moveTo(19, 9);
  // With the starting tip at (19, 9) these make ten corners, inner ones and tips in turn.
  const QPointF points[] = {{20.5, 13}, {24, 13},   {21, 15.5}, {22.5, 20}, {19, 17},
                            {15.5, 20}, {17, 15.5}, {14, 13},   {17.5, 13}};
  for (const QPointF& point : points) star.lineTo(point);
  star.closeSubpath();
  p.drawPath(star);
}

const std::map<int, std::function<void(QPainter&)>>& painters() {
  // Built on the first call and shared afterwards. A command without an entry here has no picture.
  static const std::map<int, std::function<void(QPainter&)>> table = {
      {ID_FILE_NEW, drawNew},
      {ID_FILE_OPEN, drawOpen},
      {ID_FILE_SAVE, drawSave},
      {ID_FILE_PRINT, drawPrinter},
      {ID_FILE_PRINT_PREVIEW, drawPreview},
      {ID_EDIT_FIND, drawFind},
      {ID_EDIT_CUT, drawCut},
      {ID_EDIT_COPY, drawCopy},
      {ID_EDIT_PASTE, drawPaste},
      {ID_EDIT_UNDO, drawUndo},
      {ID_BEAUTIFY, drawBeautify},
  };
  return table;
}

}  // namespace

QPixmap toolbarPicture(int id) {
  const auto it = painters().find(id);
  if (it == painters().end()) return {};
  QPixmap pixmap(kToolbarImageSize, kToolbarImageSize);
  // A new pixmap's contents are undefined until filled.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // Each picture starts from this pen and no brush on a painter of its own, so the drawing
  // functions need not restore what they change.
  painter.setPen(QPen(Qt::black, 1));
  it->second(painter);
  return pixmap;
}

// Depends on the ID_BEAUTIFY entry in the table; without it the icon would be null.
QIcon applicationIcon() { return QIcon(toolbarPicture(ID_BEAUTIFY)); }

}  // namespace vemo
