// Loads the up-state bitmap of a picture button.
#include "editor/dialogs/picture_button.h"

#include <QIcon>
#include <QPixmap>

namespace vemo {

// Needs the button's text and final size set beforehand: the text names the bitmap and is then
// cleared, and the picture is scaled only once.
bool loadPictureButton(QPushButton* button, const QString& resourcePrefix) {
  const QPixmap bitmap(resourcePrefix + button->text() + QLatin1Char('U'));
  if (bitmap.isNull()) return false;
  const QPixmap picture =
      bitmap.scaled(button->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QIcon icon(picture);
  // Otherwise Qt would draw a greyed picture while the button is disabled.
  icon.addPixmap(picture, QIcon::Disabled);
  button->setText(QString());
  button->setIcon(icon);
  button->setIconSize(button->size());
  return true;
}

}  // namespace vemo
