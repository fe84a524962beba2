// Frame and document window titles.
#include "editor/ui/model/frame_title.h"

#include "editor/core/prompter.h"

namespace vemo {

// Builds both titles from their arguments alone, so a caller must ask again whenever the name, the
// modified state or the maximised state changes.
QString documentWindowTitle(const QString& name, bool modified) {
  return modified ? name + QLatin1Char('*') : name;
}

QString frameTitle(const QString& windowTitle, bool maximized) {
  const QString app = QString::fromUtf8(kAppTitle.data(), static_cast<qsizetype>(kAppTitle.size()));
  if (windowTitle.isEmpty()) return app;
  // The two-argument arg fills both places in one pass, so a document named "%1" is not taken for
  // a place marker.
  return maximized ? QStringLiteral("%1 - [%2]").arg(app, windowTitle)
                   : QStringLiteral("%1 - %2").arg(app, windowTitle);
}

}  // namespace vemo
