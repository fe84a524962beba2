// CVemoApp: the editor program's start-up on a running QApplication, and the
// objects that live as long as the program.
#pragma once

#include <memory>

#include "editor/dialogs/qt_prompter.h"

namespace vemo {

class CMainFrame;

class CVemoApp {
 public:
  CVemoApp();
  ~CVemoApp();

  // Start-up: grey dialogs, the saved formatting options when VEMO.INI holds
  // them, the main frame with the recent-file list, one empty document
  // "Sql1", and the main window shown. The command line is not opened as a
  // document. False when the program is to end at once.
  bool initInstance();

  CMainFrame* mainFrame() const { return m_frame.get(); }

 private:
  QtPrompter m_prompter;
  std::unique_ptr<CMainFrame> m_frame;
};

// Gives dialogs and message boxes a light grey background with black text.
void setDialogColours();

}  // namespace vemo
