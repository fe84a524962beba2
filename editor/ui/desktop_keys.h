// The desktop's own keys for Find, Find Next, Replace and Close, which the
// accelerator tables give no key, and the key hints the menus show.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <vector>

#include "editor/ui/model/command_table.h"

namespace vemo {

struct DesktopKeys {
  int id;
  QList<QKeySequence> keys;
};

// The key of an accelerator table's entry.
QKeySequence acceleratorKey(const Accelerator& accelerator);

// Every command with desktop keys, each with those of its keys that no entry
// of table uses (a key of the table stays with its command). A command whose
// keys are all taken is left out.
std::vector<DesktopKeys> desktopKeys(const std::vector<Accelerator>& table);

// The key a menu item of command id shows at its right on a frame with the
// accelerator table: the table's first key for it, else its first desktop
// key; empty when it has none.
QString menuKeyHint(int id, const std::vector<Accelerator>& table);

}  // namespace vemo
