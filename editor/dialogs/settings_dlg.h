// "Beautifier Settings": the dialog in which the user sets the formatting
// options of the live record that have a control and may save them to VEMO.INI.
#pragma once

#include <QDialog>

#include "editor/core/prompter.h"
#include "editor/core/settings_values.h"
#include "engine/options/options_profile.h"
#include "platform/widgets/dialog_units.h"

namespace vemo {

struct RadioGroupLayout;

class CSettingsDlg : public QDialog {
  Q_OBJECT

 public:
  // Builds the dialog from the live record format_options; messages go
  // through prompter, which must outlive the dialog. Run it with exec().
  CSettingsDlg(QWidget* parent, Prompter& prompter);

  // The controls by their dialog ids (1005 wrap length, 1007 interval,
  // 1011 indentation, 1002..1004 alignment, 1023 Backslash escapes, 1024
  // Trailing blanks, 1025 Dialect, 1000 Default, 1 OK, 1001 OK/Save, 2 Cancel,
  // 1022 logo, ...); null for an unknown id.
  QWidget* control(int id) const { return m_controls.value(id); }

 public slots:
  // Stores the checked values into format_options and closes; on a refused
  // entry shows its one message and stays open with nothing stored.
  void onOK();
  // As onOK, and saves the options to VEMO.INI before closing.
  void onOKSave();
  // Puts the record defaults into format_options and into the controls.
  void onDefault();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void buildGroup(const RadioGroupLayout& layout);
  void loadLogo();
  void valuesToControls();
  bool controlsToValues();
  // controlsToValues, then the values into format_options; false when refused.
  bool storeValues();
  bool readNumber(const NumberEdit& edit, int16_t& value);

  Prompter& m_prompter;
  // The dialog's copy of the live record; only the fields with a control change.
  FormatOptions m_values;
  ControlMap m_controls;
};

}  // namespace vemo
