// "Beautifier Settings": the dialog in which the user sets the ten stored
// formatting options of the live record and may save them to VEMO.INI.
#pragma once

#include <QDialog>

#include "editor/core/prompter.h"
#include "editor/core/settings_values.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace vemo {

// Command number of Beautify Options, which opens this dialog.
inline constexpr int ID_BEAUTIFY_OPTIONS = 32780;

class CSettingsDlg : public QDialog {
  Q_OBJECT

 public:
  // Builds the dialog from the live record format_options; messages go
  // through prompter, which must outlive the dialog. Run it with exec().
  CSettingsDlg(QWidget* parent, Prompter& prompter);

  // The controls by their dialog ids (1005 wrap length, 1007 interval,
  // 1011 indentation, 1000 Default, 1 OK, 1001 OK/Save, 2 Cancel, ...), so
  // that the main frame's tests and this dialog's tests can reach them.
  QWidget* control(int id) const;

 public slots:
  void onOK();
  void onOKSave();
  void onDefault();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void showLogo();
  void valuesToControls();
  // Moves the controls into m_values in the exchange order; on the first
  // entry that fails, shows its one message, focuses it and returns false.
  bool controlsToValues();
  bool readNumber(const NumberEdit& edit, int16_t& value);

  Prompter& m_prompter;
  SettingsValues m_values;
};

}  // namespace vemo
