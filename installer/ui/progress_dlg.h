// Progress dialog 400: the phase, description and title lines, the "PRO" bar
// and a Cancel button that asks to exit. It is modeless and stays up while
// files are copied and groups are built.
#pragma once

#include <QDialog>

#include "installer/session/setup_session.h"
#include "installer/ui/progress_bar.h"
#include "installer/ui/text_line.h"
#include "platform/widgets/dialog_units.h"

namespace vemo::setup {

inline constexpr int kProgressBarId = 401;

class ProgressDlg : public QDialog {
  Q_OBJECT

 public:
  // Builds the dialog with empty lines and a bar in the session's colour,
  // owned by main_window, and prepares it (placed, texts substituted).
  ProgressDlg(const SetupSession& session, QWidget* main_window);

  ProgressBar* bar() const;
  // Line 4001 to 4004, or null for any other id.
  TextLine* line(int id) const;

 signals:
  // The Cancel button or the window's close button: the user asks to exit.
  void abortRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ControlMap m_controls;
};

}  // namespace vemo::setup
