// Placing document windows on the cascade and the tiles.
#include "editor/ui/mdi_placement.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include "editor/ui/model/window_layout.h"

namespace vemo {

// Gives document windows their positions in the area. A running counter hands each new window the
// next cascade place, and cascading restarts that count after the windows it arranged. Cascading
// and tiling take the same list of restored windows and differ in the rectangles they apply. A
// window placed while the area is hidden is also queued, and the event filter installed here
// places it again on the area's Show event.
MdiPlacement::MdiPlacement(QMdiArea* area) : QObject(area), m_area(area) {
  area->installEventFilter(this);
}

int MdiPlacement::step() const {
  QStyleOptionTitleBar option;
  option.initFrom(m_area);
  return m_area->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, m_area);
}

void MdiPlacement::moveToPlace(QMdiSubWindow* window, int index) {
  window->setGeometry(cascadeRect(index, m_area->viewport()->size(), step()));
}

void MdiPlacement::placeNewWindow(QMdiSubWindow* window) {
  const int index = m_nextPlace++;
  moveToPlace(window, index);
  if (!m_area->isVisible()) m_pending.append({window, index});
}

QList<QMdiSubWindow*> MdiPlacement::restoredWindows() {
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* window : m_area->subWindowList(QMdiArea::CreationOrder)) {
    if (window->isMinimized() || window->isHidden()) continue;
    if (window->isMaximized()) window->showNormal();
    windows.append(window);
  }
  return windows;
}

void MdiPlacement::cascade() {
  const QList<QMdiSubWindow*> windows = restoredWindows();
  for (int i = 0; i < windows.size(); ++i) moveToPlace(windows[i], i);
  // With three windows open and one minimised, the others take places 0 and 1 and the next new
  // window gets 2.
  m_nextPlace = static_cast<int>(windows.size());
}

void MdiPlacement::tile() {
  const QList<QMdiSubWindow*> windows = restoredWindows();
  const QList<QRect> rects =
      tileRects(static_cast<int>(windows.size()), m_area->viewport()->size());
  // Windows and rectangles are paired by index, so tileRects must return one for each window.
  for (int i = 0; i < windows.size(); ++i) windows[i]->setGeometry(rects[i]);
}

bool MdiPlacement::eventFilter(QObject* watched, QEvent* event) {
  // By the area's first show its viewport has the size it is shown at.
  if (watched == m_area && event->type() == QEvent::Show && !m_pending.isEmpty()) {
    for (const auto& [window, index] : std::as_const(m_pending)) {
      // The pointer is null if the window was destroyed while it waited.
      if (window && !window->isMaximized() && !window->isMinimized()) moveToPlace(window, index);
    }
    m_pending.clear();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace vemo
