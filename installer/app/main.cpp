// install: the setup program. It reads appsetup.inf beside it (or in the
// current folder, or on PATH), asks for the installation directory, copies
// Vemo there, records it in WIN.INI and adds Vemo to the application menu.
#include <QApplication>

#include "installer/flow/installer_flow.h"
#include "installer/groups/menu_server.h"
#include "installer/ui/setup_windows.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The dialogs run their own loops one after another; the closing of one of
  // them, or of the progress dialog, must not end the program's later ones.
  QApplication::setQuitOnLastWindowClosed(false);
  vemo::setup::SetupSession session;
  vemo::setup::SetupWindows windows(session);
  session.dialogs = &windows;
  vemo::setup::MenuServerDirectory menus(vemo::setup::menu_folders_from_environment());
  vemo::setup::DdeClient client(menus);
  const int result =
      vemo::setup::wsMain(session, QCoreApplication::applicationDirPath().toStdString(), client);
  // A completed or cancelled run is a success; a start-up failure or a copy
  // that did not finish is not.
  return result == vemo::setup::kSetupEnded ? 0 : 1;
}
