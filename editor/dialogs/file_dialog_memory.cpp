// The file dialogs' folder and types of this run of the program.
#include "editor/dialogs/file_dialog_memory.h"

#include <QDir>
#include <QFileInfo>

namespace vemo {

QString FileDialogMemory::folder() const {
  // A folder removed or renamed since would open the dialog nowhere.
  if (!m_folder.isEmpty() && QFileInfo(m_folder).isDir()) return m_folder;
  return QDir::currentPath();
}

void FileDialogMemory::rememberFolder(const QString& folder) {
  if (!folder.isEmpty()) m_folder = QDir(folder).absolutePath();
}

QString FileDialogMemory::filter(FileDialogKind kind) const {
  const auto it = m_filters.find(kind);
  return it == m_filters.end() ? QString() : it->second;
}

void FileDialogMemory::rememberFilter(FileDialogKind kind, const QString& filter) {
  if (!filter.isEmpty()) m_filters[kind] = filter;
}

}  // namespace vemo
