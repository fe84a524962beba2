// Placing a dialog and substituting its texts from the setup script.
#include "installer/ui/prepare_dialog.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <optional>
#include <string>

#include "installer/ui/text_limit.h"

namespace vemo::setup {
namespace {

// Window texts were read into, and looked up through, 128-byte buffers.
constexpr std::size_t kWindowTextCapacity = 128;

// The replacement for a window text, or null when it names no key.
std::optional<QString> substitute(const InfImage& image, const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  const std::string bytes = text.toStdString();
  std::string value;
  if (!infLookup(image, cutText(bytes, kWindowTextCapacity - 1), value, kWindowTextCapacity)) {
    return std::nullopt;
  }
  return QString::fromStdString(value);
}

void substituteOwnText(const InfImage& image, QWidget* widget) {
  if (widget->isWindow()) {
    if (auto value = substitute(image, widget->windowTitle())) widget->setWindowTitle(*value);
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    if (auto value = substitute(image, label->text())) label->setText(*value);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    if (auto value = substitute(image, button->text())) button->setText(*value);
  }
}

}  // namespace

void infSubstituteTexts(const InfImage& image, QWidget* widget) {
  substituteOwnText(image, widget);
  for (QObject* child : widget->children()) {
    // Owned windows (a dialog's own dialogs) are prepared when they are shown.
    if (auto* child_widget = qobject_cast<QWidget*>(child);
        child_widget && !child_widget->isWindow()) {
      infSubstituteTexts(image, child_widget);
    }
  }
}

void wsPrepareDialog(QWidget* dialog, const InfImage& image, QWidget* main_window) {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    const QSize size = dialog->frameGeometry().size();
    dialog->move(area.x() + (area.width() - size.width()) / 2,
                 area.y() + (area.height() - size.height()) / 3);
  }
  infSubstituteTexts(image, dialog);
  if (main_window != nullptr && dialog->parentWidget() == main_window) {
    main_window->setEnabled(true);
  }
}

}  // namespace vemo::setup
