// Painting of the "stext" line.
#include "installer/ui/text_line.h"

#include <QPainter>

namespace vemo::setup {

// Opaque painting tells Qt not to clear the line before paintEvent, so paintEvent must fill the
// whole rectangle itself before drawing; setText repaints synchronously, without waiting for the
// event loop.
TextLine::TextLine(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void TextLine::setText(const QString& text) {
  m_text = text;
  repaint();
}

void TextLine::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Base));
  painter.setPen(palette().color(QPalette::Text));
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   m_text.left(kTextLineDrawnChars));
}

}  // namespace vemo::setup
