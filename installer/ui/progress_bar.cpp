// Geometry and painting of the "PRO" bar.
#include "installer/ui/progress_bar.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace vemo::setup {
namespace {

// The position as drawn: never past the range, which is never 0.
std::pair<std::uint32_t, std::uint32_t> drawnRangeAndPosition(std::uint16_t range,
                                                              std::uint16_t position) {
  const std::uint32_t drawn_range = range == 0 ? 1 : range;
  return {drawn_range, std::min<std::uint32_t>(position, drawn_range)};
}

}  // namespace

QString progressBarText(std::uint16_t range, std::uint16_t position) {
  const auto [drawn_range, drawn_position] = drawnRangeAndPosition(range, position);
  return QStringLiteral("%1%").arg(drawn_position * 100u / drawn_range, 3);
}

ProgressBarGeometry progressBarGeometry(std::uint16_t range, std::uint16_t position, int right,
                                        int bottom, int text_width, int text_height) {
  const auto [drawn_range, drawn_position] = drawnRangeAndPosition(range, position);
  ProgressBarGeometry geometry;
  geometry.split =
      drawn_position * static_cast<std::uint32_t>(std::max(right, 0)) / drawn_range + 1;
  // A bar lower or narrower than its text shows the text from its corner
  // rather than far outside it.
  geometry.text_x = std::max(right - text_width, 0) / 2;
  geometry.text_y = std::max(bottom - text_height, 0) / 2;
  return geometry;
}

ProgressBar::ProgressBar(bool monochrome, QWidget* parent)
    : QWidget(parent), m_barColour(monochrome ? QColor(0, 0, 0) : QColor(0, 0, 255)) {
  // Both parts are filled opaquely on every paint, so nothing is erased first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ProgressBar::setRange(std::uint16_t range) {
  m_range = range;
  repaint();
}

void ProgressBar::setPos(std::uint16_t position) {
  m_position = position;
  repaint();
}

void ProgressBar::deltaPos(int step) {
  m_position = static_cast<std::uint16_t>(m_position + step);
  repaint();
}

void ProgressBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(Qt::black);
  painter.drawRect(0, 0, width() - 1, height() - 1);

  // The inner rectangle in exclusive coordinates: inset one pixel each side.
  const int left = 1, top = 1, right = width() - 1, bottom = height() - 1;
  if (right <= left || bottom <= top) return;
  const QString text = progressBarText(m_range, m_position);
  const QFontMetrics metrics(font());
  const ProgressBarGeometry geometry = progressBarGeometry(
      m_range, m_position, right, bottom, metrics.horizontalAdvance(text), metrics.height());
  const int split = static_cast<int>(std::min<std::uint32_t>(geometry.split, right));
  const QRect textBox(geometry.text_x, geometry.text_y, metrics.horizontalAdvance(text),
                      metrics.height());

  // The filled part stops at the inner rectangle's edge so the frame stays
  // whole at 100%.
  const QRect parts[2] = {QRect(left, top, split - left, bottom - top),
                          QRect(split, top, right - split, bottom - top)};
  const QColor backgrounds[2] = {m_barColour, Qt::white};
  const QColor texts[2] = {Qt::white, m_barColour};
  for (int part = 0; part < 2; ++part) {
    if (parts[part].isEmpty()) continue;
    painter.setClipRect(parts[part]);
    painter.fillRect(parts[part], backgrounds[part]);
    painter.setPen(texts[part]);
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
  }
}

}  // namespace vemo::setup
