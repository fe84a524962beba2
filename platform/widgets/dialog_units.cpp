// Dialog units from the font's metrics.
#include "platform/widgets/dialog_units.h"

#include <QFontMetrics>

namespace vemo {

DialogUnits::DialogUnits(const QWidget& dialog) {
  const QFontMetrics metrics(dialog.font());
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // The average width of the 52 letters, as the classic dialog manager
  // measured it, widened by a quarter: today's interface fonts run wider than
  // the 8-point face the layouts were drawn for, and texts would be clipped.
  m_baseX = (metrics.horizontalAdvance(letters) * 5 / 4 + 26) / 52;
  m_baseY = metrics.height();
}

QRect DialogUnits::rect(int x, int y, int width, int height) const {
  return QRect(QPoint(x * m_baseX / 4, y * m_baseY / 8), size(width, height));
}

QSize DialogUnits::size(int width, int height) const {
  return QSize(width * m_baseX / 4, height * m_baseY / 8);
}

}  // namespace vemo
