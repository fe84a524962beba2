// The help window: a read-only HTML browser over the help file.
#include "editor/ui/help_window.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace vemo {

// Shows an HTML help file in a window that can be used again for each topic. helpFilePath()
// derives the file from the program's path by dropping only the last extension: "/opt/vemo" and
// "/opt/vemo.exe" both give "/opt/vemo.html". showTopic() checks for the file before it touches
// the browser, so a failed call leaves the window as it was.
QString helpFilePath(const QString& programPath) {
  const QFileInfo info(programPath);
  const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
  return info.dir().filePath(base + QStringLiteral(".html"));
}

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this)) {
  setWindowTitle(QStringLiteral("Vemo Help"));
  m_browser->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_browser);
  resize(640, 560);
}

bool HelpWindow::showTopic(const QString& file, const QString& topic) {
  if (!QFileInfo::exists(file)) return false;
  // An absolute path keeps the URL independent of the working folder.
  QUrl url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
  if (!topic.isEmpty()) url.setFragment(topic);
  m_browser->setSource(url);
  if (!topic.isEmpty()) m_browser->scrollToAnchor(topic);
  show();
  raise();
  activateWindow();
  return true;
}

QUrl HelpWindow::source() const { return m_browser->source(); }

}  // namespace vemo
