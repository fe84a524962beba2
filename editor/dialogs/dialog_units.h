// Places controls by dialog units, the font-relative grid in which the
// dialogs' layouts are given: a horizontal unit is a quarter of the font's
// average character width, a vertical unit an eighth of its height.
#pragma once

#include <QRect>
#include <QWidget>

namespace vemo {

class DialogUnits {
 public:
  // Units of the dialog's current font.
  explicit DialogUnits(const QWidget& dialog);

  QRect rect(int x, int y, int width, int height) const;
  QSize size(int width, int height) const;

  // Gives widget the geometry of that rectangle of dialog units.
  void place(QWidget* widget, int x, int y, int width, int height) const {
    widget->setGeometry(rect(x, y, width, height));
  }

 private:
  int m_baseX;
  int m_baseY;
};

}  // namespace vemo
