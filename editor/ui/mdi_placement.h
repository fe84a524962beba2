// MdiPlacement: puts document windows where the cascade says, in the
// multiple-document area it serves: each new window one place further,
// Window Cascade for all windows at once, and Window Tile.
#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;

namespace vemo {

class MdiPlacement : public QObject {
  Q_OBJECT

 public:
  explicit MdiPlacement(QMdiArea* area);

  // Gives a new window its cascade size at the place after the last one.
  // While the area is hidden its size means nothing yet; the window is
  // placed again when the area is first shown.
  void placeNewWindow(QMdiSubWindow* window);

  // Restores every window that is not minimised and cascades them in the
  // order they were opened; the next new window follows the last of them.
  void cascade();

  // Restores every window that is not minimised and tiles the area with them.
  void tile();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The cascade's step: the height of a document window's title bar.
  int step() const;
  // The windows that are neither minimised nor hidden, in the order they were
  // opened, each restored first when it was maximised.
  QList<QMdiSubWindow*> restoredWindows();
  void moveToPlace(QMdiSubWindow* window, int index);

  QMdiArea* m_area;
  int m_nextPlace = 0;
  // Windows placed while the area was hidden, with their cascade places.
  QList<QPair<QPointer<QMdiSubWindow>, int>> m_pending;
};

}  // namespace vemo
