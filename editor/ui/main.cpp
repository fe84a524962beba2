// The vemo program: a multiple-document SQL editor and formatter, and the
// server of the SQL documents other programs embed.
#include <QApplication>

#include "editor/ui/vemo_app.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("vemo"));
  vemo::CVemoApp app;
  if (!app.initInstance()) return app.exitCode();
  return QApplication::exec();
}
