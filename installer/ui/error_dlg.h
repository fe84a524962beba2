// Copy error dialog 19: shows the message of a DOS error and asks whether to
// retry the copy, ignore the entry or exit the installation.
#pragma once

#include <QDialog>
#include <string>

#include "installer/script/setup_script.h"
#include "platform/widgets/dialog_units.h"

namespace vemo::setup {

class ErrorDlg : public QDialog {
 public:
  // The dialog showing message: &Retry ends it with ErrorAnswer::kRetry,
  // &Ignore with kIgnore, &Exit with kExit; Escape and the close button do
  // nothing.
  ErrorDlg(const InfImage& image, const std::string& message, QWidget* parent,
           QWidget* main_window);

 protected:
  void reject() override;

 private:
  ControlMap m_controls;
};

}  // namespace vemo::setup
