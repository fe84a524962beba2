// The desktop's keys for the commands the accelerator tables leave without one.
#include "editor/ui/desktop_keys.h"

#include <algorithm>

namespace vemo {
namespace {

struct DesktopBinding {
  int id;
  QKeySequence::StandardKey standard;
  const char* also;  // bound whatever the desktop's scheme says, first; may be null
};

// Ctrl+F4 closes a document window on every desktop, while the desktop's own
// Close may be Ctrl+W only; a desktop without a key scheme of its own gives
// Replace no key at all, hence Ctrl+H.
constexpr DesktopBinding kBindings[] = {
    {ID_EDIT_FIND, QKeySequence::Find, nullptr},
    {ID_EDIT_REPEAT, QKeySequence::FindNext, nullptr},
    {ID_EDIT_REPLACE, QKeySequence::Replace, "Ctrl+H"},
    {ID_FILE_CLOSE, QKeySequence::Close, "Ctrl+F4"},
};

bool tableUses(const std::vector<Accelerator>& table, const QKeySequence& key) {
  return std::ranges::any_of(
      table, [&](const Accelerator& accelerator) { return acceleratorKey(accelerator) == key; });
}

QList<QKeySequence> freeKeys(const DesktopBinding& binding, const std::vector<Accelerator>& table) {
  QList<QKeySequence> keys;
  if (binding.also) keys.append(QKeySequence(QString::fromLatin1(binding.also)));
  keys.append(QKeySequence::keyBindings(binding.standard));
  QList<QKeySequence> free;
  for (const QKeySequence& key : keys) {
    if (!key.isEmpty() && !free.contains(key) && !tableUses(table, key)) free.append(key);
  }
  return free;
}

}  // namespace

QKeySequence acceleratorKey(const Accelerator& accelerator) {
  return QKeySequence(
      QString::fromUtf8(accelerator.keys.data(), static_cast<qsizetype>(accelerator.keys.size())));
}

std::vector<DesktopKeys> desktopKeys(const std::vector<Accelerator>& table) {
  std::vector<DesktopKeys> result;
  for (const DesktopBinding& binding : kBindings) {
    QList<QKeySequence> keys = freeKeys(binding, table);
    if (!keys.isEmpty()) result.push_back({binding.id, std::move(keys)});
  }
  return result;
}

QString menuKeyHint(int id, const std::vector<Accelerator>& table) {
  for (const Accelerator& accelerator : table) {
    if (accelerator.id == id) return acceleratorKey(accelerator).toString(QKeySequence::NativeText);
  }
  for (const DesktopKeys& command : desktopKeys(table)) {
    if (command.id == id) return command.keys.front().toString(QKeySequence::NativeText);
  }
  return {};
}

}  // namespace vemo
