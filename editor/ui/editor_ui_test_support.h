// For tests: a menu bar as lines of text, so that a whole menu bar compares
// at once against the items it is to hold.
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

namespace vemo {

// One line per menu-bar entry ("[&File]", "[-]") and per item ("57600 &New\tCtrl+N", "-").
inline QStringList describe(QMenuBar* bar) {
  QStringList lines;
  for (QAction* entry : bar->actions()) {
    if (entry->isSeparator()) {
      lines << "[-]";
      continue;
    }
    lines << "[" + entry->text() + "]";
    for (QAction* item : entry->menu()->actions()) {
      if (!item->isVisible()) continue;
      if (item->isSeparator()) {
        lines << "-";
        continue;
      }
      QString line = QString::number(item->data().toInt()) + " " + item->text();
      if (!item->isEnabled() && item->property("grayed").toBool()) line += " (grayed)";
      lines << line;
    }
  }
  return lines;
}

}  // namespace vemo
