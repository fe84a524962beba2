// Showing a SetupBox as a QMessageBox.
#include "installer/ui/setup_message_box.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>

#include "installer/session/setup_texts.h"

namespace vemo::setup {
namespace {

// The gap between the box and the area it keeps clear, in pixels.
constexpr int kGap = 8;

// Moves the box clear of a window once the box knows its size, which a
// message box settles only as it is shown.
class PlaceClearOf : public QObject {
 public:
  explicit PlaceClearOf(const QWidget* window) : m_window(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* box = static_cast<QWidget*>(watched);
    const QScreen* screen = box->screen() ? box->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    const QRect area = m_window->frameGeometry();
    // The window manager frames the box only after it is shown; until then
    // the box's frame is taken to be as tall as the other window's.
    const int title =
        box->frameGeometry() == box->geometry() ? m_window->geometry().top() - area.top() : 0;
    const QSize size = box->frameGeometry().size() + QSize(0, title);
    const int x = std::clamp(area.center().x() - size.width() / 2, room.left(),
                             std::max(room.left(), room.right() + 1 - size.width()));
    int y = area.bottom() + 1 + kGap;
    if (y + size.height() > room.bottom() + 1) y = area.top() - kGap - size.height();
    if (y >= room.top()) box->move(x, y + title);
    return false;
  }

 private:
  const QWidget* m_window;
};

}  // namespace

SetupBox textBox(SetupText text, std::string_view caption, bool exclamation, bool yes_no) {
  return {setup_text(text), "text" + std::to_string(text_number(text)), caption, exclamation,
          yes_no};
}

bool showSetupBox(const SetupBox& box) {
  QMessageBox message(box.exclamation ? QMessageBox::Warning : QMessageBox::NoIcon,
                      QString::fromUtf8(box.caption.data(), box.caption.size()),
                      QString::fromUtf8(box.text.data(), box.text.size()),
                      box.yes_no ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
  message.setObjectName(QString::fromStdString(box.name));
  message.setWindowModality(Qt::ApplicationModal);
  if (box.yes_no) {
    message.setDefaultButton(QMessageBox::No);
    message.setEscapeButton(QMessageBox::No);
  }
  PlaceClearOf placement(box.keep_visible);
  if (box.keep_visible != nullptr) message.installEventFilter(&placement);
  const int answer = message.exec();
  return !box.yes_no || answer == QMessageBox::Yes;
}

}  // namespace vemo::setup
