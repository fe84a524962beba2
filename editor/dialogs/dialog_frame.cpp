// Dialog widths that keep their titles whole.
#include "editor/dialogs/dialog_frame.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStyle>

namespace vemo {

int titleBarWidth(const QString& title) {
  QFont font = QApplication::font();
  font.setBold(true);
  // A title bar's buttons are about as wide as the bar is high; four of them
  // cover the window menu, minimise, maximise and close of any frame.
  const int button = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
  return QFontMetrics(font).horizontalAdvance(title) + 4 * button + 2 * font.pointSize();
}

void fitTitle(QMessageBox& box) {
  // The box sizes itself to its layout when shown; a spacer across the whole
  // grid makes the layout as wide as the title needs.
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  grid->addItem(new QSpacerItem(titleBarWidth(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace vemo
