// Disk prompt 16: asks for the distribution disk a file is on, showing the
// disk's label from the setup script, the directory it was looked for in and,
// when the user typed that directory, what it does not hold.
#pragma once

#include <QDialog>
#include <string>
#include <string_view>

#include "installer/script/setup_script.h"
#include "platform/widgets/dialog_units.h"

namespace vemo::setup {

class DiskDlg : public QDialog {
 public:
  // The prompt for the disk with that designator, showing directory and,
  // when missing is not empty, the line "<missing> was not found in the folder
  // below."; sounds the beep. OK ends it with DiskAnswer::kOk and directory
  // set to the text typed, Cancel (also Escape and the close button) with
  // kCancel.
  DiskDlg(const InfImage& image, char designator, std::string& directory, std::string_view missing,
          QWidget* parent, QWidget* main_window);

 protected:
  void reject() override;

 private:
  void onOK();

  std::string& m_directory;
  ControlMap m_controls;
};

// The label of the disk with that designator: field 2 of its key in section
// disks; empty when there is none.
std::string diskLabel(const InfImage& image, char designator);

}  // namespace vemo::setup
