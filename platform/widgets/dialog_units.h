// Places controls by dialog units, the font-relative grid in which the
// dialogs' layouts are given (a horizontal unit is a quarter of the font's
// average character width, a vertical unit an eighth of its height), and
// finds them again by their dialog ids.
#pragma once

#include <QHash>
#include <QRect>
#include <QWidget>

namespace vemo {

// One control of a dialog layout: its id (-1 when nothing refers to it), its
// text and its rectangle in dialog units.
struct DialogItem {
  int id;
  const char* text;
  int x, y, width, height;
};

// The controls of one dialog by their ids.
class ControlMap {
 public:
  // Registers widget under id (nothing for -1) and names it "control<id>".
  template <typename Widget>
  Widget* add(int id, Widget* widget) {
    if (id != -1) {
      m_controls.insert(id, widget);
      widget->setObjectName(QStringLiteral("control%1").arg(id));
    }
    return widget;
  }

  // The control with that id, or null.
  QWidget* value(int id) const { return m_controls.value(id); }

 private:
  QHash<int, QWidget*> m_controls;
};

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
  void place(QWidget* widget, const DialogItem& item) const {
    place(widget, item.x, item.y, item.width, item.height);
  }

 private:
  int m_baseX;
  int m_baseY;
};

}  // namespace vemo
