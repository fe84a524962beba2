// CVemoApp: the editor program's start-up on a running QApplication, and the
// objects that live as long as the program.
#pragma once

#include <QDBusConnection>
#include <QStringList>
#include <memory>

#include "editor/dialogs/qt_prompter.h"
#include "editor/server/start_mode.h"

namespace vemo {

class CMainFrame;
class ServerRole;

// Shown when the program is started for a container and no session bus answers.
inline constexpr std::string_view kNoBusText =
    "D-Bus initialization failed.  Make sure that a session bus is running and that "
    "DBUS_SESSION_BUS_ADDRESS names it.";

class CVemoApp {
 public:
  // Messages go through prompter, or through message boxes when it is null.
  explicit CVemoApp(Prompter* prompter = nullptr);
  ~CVemoApp();

  // Start-up: grey dialogs, the saved formatting options when VEMO.INI holds
  // them, the main frame with the recent-file list, the document server on
  // bus when the class's name is free there. Started with -Embedding or
  // -Automation, the program stays hidden and serves (and ends at once, with
  // status 0, when another program serves already; with status 1 and a
  // message when there is no bus). Otherwise it registers the server with
  // the desktop, opens one empty document "Sql1" and shows the main window;
  // the command line is not opened as a document. False when the program is
  // to end at once, with exitCode().
  bool initInstance(const QStringList& arguments, const QDBusConnection& bus);
  bool initInstance();

  CMainFrame* mainFrame() const { return m_frame.get(); }
  // The server role; null when the program runs as a plain editor.
  ServerRole* serverRole() const { return m_role.get(); }
  int exitCode() const { return m_exitCode; }

 private:
  QtPrompter m_messageBoxes;
  Prompter& m_prompter;
  std::unique_ptr<CMainFrame> m_frame;
  // After the frame, so that it goes first: its objects' windows are the frame's.
  std::unique_ptr<ServerRole> m_role;
  int m_exitCode = 0;
};

// Gives dialogs and message boxes a light grey background with black text.
void setDialogColours();

}  // namespace vemo
