// Installation directory dialog 11: says what will be installed where, shows
// the setup script's default directory for the user to change, and starts the
// installation or, after the exit question, ends the program.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <string>

#include "installer/session/setup_dialogs.h"
#include "installer/session/setup_session.h"
#include "platform/widgets/dialog_units.h"

namespace vemo::setup {

class InstallDlg : public QDialog {
 public:
  // The dialog owned by main_window, prepared and filled with the value of
  // "data.defdir" (empty when missing), the edit focused with the caret at
  // its end. Continue ends it with InstallAnswer::kContinue and install_dir
  // set to the text typed, letter case kept; Cancel (also Escape and the close
  // button) asks the exit question of dialogs and ends it with kCancelled on
  // Yes, else stays.
  InstallDlg(const SetupSession& session, SetupDialogs& dialogs, std::string& install_dir,
             QWidget* main_window);

 public:
  void setVisible(bool visible) override;

 protected:
  void reject() override;

 private:
  void onContinue();

  SetupDialogs& m_dialogs;
  std::string& m_installDir;
  ControlMap m_controls;
  QLineEdit* m_edit;
};

}  // namespace vemo::setup
