// Dialog widths that keep their titles whole.
#include "editor/dialogs/dialog_frame.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStyle>
#include <QTimer>

namespace vemo {
namespace {

class ModalWindowKeeper : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowStateChange) {
      auto* window = qobject_cast<QWidget*>(watched);
      if (window && window->isWindow() && window->isModal() && window->isMinimized()) {
        // After the state change has been handled, not inside it.
        QTimer::singleShot(0, window, [window] {
          window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        });
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void keepModalWindowsShown(QCoreApplication& app) {
  const QString name = QStringLiteral("vemo-modal-window-keeper");
  if (app.findChild<ModalWindowKeeper*>(name, Qt::FindDirectChildrenOnly)) return;
  auto* keeper = new ModalWindowKeeper(&app);
  keeper->setObjectName(name);
  app.installEventFilter(keeper);
}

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
  grid->addItem(new QSpacerItem(titleBarWidth(box.windowTitle()), 0, QSizePolicy::Minimum,
                                QSizePolicy::Fixed),
                grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace vemo
