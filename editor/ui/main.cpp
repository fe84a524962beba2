// The vemo program: a multiple-document SQL editor and formatter.
#include <QApplication>

#include "editor/ui/vemo_app.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("vemo"));
  vemo::CVemoApp app;
  if (!app.initInstance()) return 1;
  return QApplication::exec();
}
