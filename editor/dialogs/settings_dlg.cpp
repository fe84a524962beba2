// The settings dialog: its controls at their dialog-unit places, the exchange
// of values in the fixed order with the checks of the number edits (each
// control's field and range from the options table, the value's form from the
// kind of control: radio group, check box, combo box or edit), and the OK,
// OK/Save and Default buttons.
#include "editor/dialogs/settings_dlg.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "editor/dialogs/picture_button.h"
#include "engine/format_engine.h"
#include "engine/format_option_table.h"
#include "engine/options/options_profile.h"
#include "platform/widgets/dialog_units.h"

// The dialogs' pictures are compiled into this static library, whose resource
// initialiser nothing else references; the macro must be used outside a namespace.
static void init_dialog_resources() { Q_INIT_RESOURCE(dialogs); }

namespace vemo {

// A group box with its three radio buttons for the values 0, 1 and 2; the
// first button's id names the group.
struct RadioGroupLayout {
  DialogItem box;
  DialogItem buttons[3];
};

namespace {

constexpr RadioGroupLayout kAlignmentGroup{{-1, "Alignment", 113, 20, 63, 63},
                                           {{1002, "Left", 121, 34, 35, 11},
                                            {1003, "Center", 121, 50, 35, 11},
                                            {1004, "Right", 121, 65, 35, 11}}};
constexpr RadioGroupLayout kAndOrGroup{{-1, "AND/OR Position", 212, 21, 73, 63},
                                       {{1010, "Beginning", 222, 37, 51, 11},
                                        {1008, "End of line", 222, 51, 51, 11},
                                        {1009, "Anywhere", 222, 65, 51, 11}}};
constexpr RadioGroupLayout kKeywordCaseGroup{{-1, "Key Word Case", 6, 104, 65, 63},
                                             {{1012, "Upper", 15, 120, 42, 11},
                                              {1013, "No Change", 15, 136, 47, 11},
                                              {1014, "Lower", 15, 151, 43, 11}}};

// The Style group holds one check box per row.
constexpr DialogItem kStyleGroup{-1, "Style", 84, 106, 93, 76};
constexpr DialogItem kCheckBoxes[] = {{1021, "Multi Item in a line", 92, 117, 80, 10},
                                      {1015, "Newline on SELECT", 92, 129, 80, 11},
                                      {1016, "Newline after SELECT", 92, 142, 80, 10},
                                      {1017, "Match Parenthesis", 92, 154, 80, 11},
                                      {1024, "Trailing blanks", 92, 167, 80, 10}};
// A combo box with its label on the left; its items, separated by '|', name the
// values 0, 1, ... of its option in order. The two share a row below the groups.
struct ComboRow {
  DialogItem label;
  DialogItem combo;
  std::string_view items;
};
constexpr ComboRow kComboRows[] = {
    {{-1, "Dialect", 6, 190, 28, 8},
     {1025, "", 36, 188, 64, 12},
     "Auto|PostgreSQL|MySQL|SQL Server|Oracle|SQLite|Standard SQL"},
    {{-1, "Backslash escapes", 112, 190, 62, 8},
     {1023, "", 176, 188, 93, 12},
     "No|Yes|As the dialect reads"},
};

constexpr bool combos_name_every_value() {
  for (const ComboRow& row : kComboRows) {
    bool named = false;
    for (const OptionDescriptor& option : kOptionDescriptors) {
      if (option.control != row.combo.id) continue;
      named = option.range().min == 0 && std::ranges::count(row.items, '|') == option.range().max;
    }
    if (!named) return false;
  }
  return true;
}
static_assert(combos_name_every_value(),
              "each combo box shows an option of the table, one item for each of its values");

constexpr DialogItem kEditLabels[] = {{-1, "Wrap length", 200, 109, 41, 8},
                                      {-1, "Interval ", 200, 134, 41, 8},
                                      {-1, "Indentation", 200, 157, 41, 8}};
constexpr DialogItem kEdits[] = {{kWrapLengthEdit.id, "", 244, 107, 25, 12},
                                 {kIntervalEdit.id, "", 244, 132, 25, 12},
                                 {kIndentationEdit.id, "", 244, 155, 25, 12}};
constexpr DialogItem kButtons[] = {{1000, "Default", 49, 210, 44, 13},
                                   {1, "OK", 104, 210, 44, 13},
                                   {1001, "OK/Save", 159, 209, 44, 13},
                                   {2, "Cancel", 220, 209, 44, 13}};
constexpr DialogItem kLogo{1022, "RUDIVAZ", 13, 21, 50, 36};

// The option controls in the order of the exchange between controls and values.
// Only a number edit can refuse its entry, and the first refusal is the one
// reported, so the order of 1011, 1007 and 1005 is what this order decides.
constexpr int kExchangeOrder[] = {1011, 1007, 1002, 1017, 1021, 1016, 1015,
                                  1023, 1024, 1012, 1005, 1010, 1025};

constexpr bool exchanges_every_control() {
  std::size_t controls = 0;
  for (const OptionDescriptor& option : kOptionDescriptors) {
    if (option.control == kNoControl) continue;
    ++controls;
    if (std::ranges::count(kExchangeOrder, option.control) != 1) return false;
  }
  return controls == std::size(kExchangeOrder);
}
static_assert(exchanges_every_control(),
              "kExchangeOrder holds each control of the options table once, and nothing else");

void show_radio_value(QButtonGroup* group, int16_t value) {
  if (QAbstractButton* button = group->button(value)) {
    button->setChecked(true);
    return;
  }
  // A stored value outside 0..2 checks no button.
  group->setExclusive(false);
  for (QAbstractButton* button : group->buttons()) button->setChecked(false);
  group->setExclusive(true);
}

// The checked button's value; value stays when none is checked.
void read_radio_value(const QButtonGroup* group, int16_t& value) {
  if (group->checkedId() >= 0) value = static_cast<int16_t>(group->checkedId());
}

// A stored value without an item shows none.
void show_combo_value(QComboBox* combo, int16_t value) {
  combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : -1);
}

// The chosen item's value; value stays when none is chosen.
void read_combo_value(const QComboBox* combo, int16_t& value) {
  if (combo->currentIndex() >= 0) value = static_cast<int16_t>(combo->currentIndex());
}

}  // namespace

CSettingsDlg::CSettingsDlg(QWidget* parent, Prompter& prompter)
    : QDialog(parent), m_prompter(prompter), m_values(format_options()) {
  init_dialog_resources();
  setWindowTitle(QStringLiteral("Beautifier Settings"));
  buildControls();
  valuesToControls();
  loadLogo();
}

void CSettingsDlg::buildGroup(const RadioGroupLayout& layout) {
  const DialogUnits units(*this);
  units.place(new QGroupBox(QString::fromLatin1(layout.box.text), this), layout.box);
  auto* group = new QButtonGroup(this);
  for (int value = 0; value < 3; ++value) {
    const DialogItem& placed = layout.buttons[value];
    auto* button =
        m_controls.add(placed.id, new QRadioButton(QString::fromLatin1(placed.text), this));
    units.place(button, placed);
    group->addButton(button, value);
  }
}

void CSettingsDlg::buildControls() {
  const DialogUnits units(*this);
  setFixedSize(units.size(296, 239));

  auto* logo = m_controls.add(kLogo.id, new QPushButton(QString::fromLatin1(kLogo.text), this));
  logo->setEnabled(false);
  logo->setFlat(true);
  units.place(logo, kLogo);

  for (const RadioGroupLayout* layout : {&kAlignmentGroup, &kAndOrGroup, &kKeywordCaseGroup}) {
    buildGroup(*layout);
  }

  units.place(new QGroupBox(QString::fromLatin1(kStyleGroup.text), this), kStyleGroup);
  for (const DialogItem& placed : kCheckBoxes) {
    units.place(m_controls.add(placed.id, new QCheckBox(QString::fromLatin1(placed.text), this)),
                placed);
  }
  for (const ComboRow& row : kComboRows) {
    auto* label = new QLabel(QString::fromLatin1(row.label.text), this);
    units.place(label, row.label);
    auto* combo = m_controls.add(row.combo.id, new QComboBox(this));
    combo->addItems(QString::fromLatin1(row.items.data(), qsizetype(row.items.size())).split('|'));
    label->setBuddy(combo);
    units.place(combo, row.combo);
  }
  for (const DialogItem& placed : kEditLabels) {
    auto* label = new QLabel(QString::fromLatin1(placed.text), this);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    units.place(label, placed);
  }
  for (const DialogItem& placed : kEdits) {
    auto* edit = m_controls.add(placed.id, new QLineEdit(this));
    edit->installEventFilter(this);
    units.place(edit, placed);
  }
  for (const DialogItem& placed : kButtons) {
    auto* button =
        m_controls.add(placed.id, new QPushButton(QString::fromLatin1(placed.text), this));
    button->setAutoDefault(false);
    units.place(button, placed);
  }
  auto* ok = static_cast<QPushButton*>(control(1));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &CSettingsDlg::onOK);
  connect(static_cast<QPushButton*>(control(1001)), &QPushButton::clicked, this,
          &CSettingsDlg::onOKSave);
  connect(static_cast<QPushButton*>(control(1000)), &QPushButton::clicked, this,
          &CSettingsDlg::onDefault);
  connect(static_cast<QPushButton*>(control(2)), &QPushButton::clicked, this, &QDialog::reject);
}

void CSettingsDlg::loadLogo() {
  if (!loadPictureButton(static_cast<QPushButton*>(control(kLogo.id)))) {
    m_prompter.message("settings.no-logo", "fail load bitmaps");
  }
}

void CSettingsDlg::valuesToControls() {
  for (int id : kExchangeOrder) {
    const int16_t value = m_values.*option_with_control(id)->field;
    QWidget* widget = control(id);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      show_combo_value(combo, value);
    } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
      show_radio_value(radio->group(), value);
    } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
      box->setChecked(value != 0);
    } else {
      static_cast<QLineEdit*>(widget)->setText(QString::number(value));
    }
  }
}

bool CSettingsDlg::readNumber(const NumberEdit& edit, int16_t& value) {
  auto* line = static_cast<QLineEdit*>(control(edit.id));
  const EntryCheck check = check_number_entry(line->text().toStdString(), edit);
  if (check.error == EntryError::None) {
    value = check.value;
    return true;
  }
  if (check.error == EntryError::NotAnInteger) {
    m_prompter.message("settings.not-an-integer", kNotAnIntegerText);
  } else {
    m_prompter.message("settings.out-of-range", range_message(edit), PromptIcon::Exclamation);
  }
  line->setFocus();
  line->selectAll();
  return false;
}

bool CSettingsDlg::controlsToValues() {
  // A copy, so that a refused entry leaves the dialog values as they were.
  FormatOptions values = m_values;
  for (int id : kExchangeOrder) {
    const OptionDescriptor& option = *option_with_control(id);
    int16_t& value = values.*option.field;
    QWidget* widget = control(id);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      read_combo_value(combo, value);
    } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
      read_radio_value(radio->group(), value);
    } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
      value = box->isChecked() ? 1 : 0;
    } else if (!readNumber(number_edit(option), value)) {
      return false;
    }
  }
  m_values = values;
  return true;
}

bool CSettingsDlg::storeValues() {
  if (!controlsToValues()) return false;
  apply_settings(m_values, format_options());
  return true;
}

void CSettingsDlg::onOK() {
  if (storeValues()) accept();
}

void CSettingsDlg::onOKSave() {
  if (!storeValues()) return;
  SaveOptions();
  accept();
}

void CSettingsDlg::onDefault() {
  format_options() = FormatOptions{};
  m_values = format_options();
  valuesToControls();
}

bool CSettingsDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
      // After the event: a mouse press that gave the focus would place the
      // caret and undo a selection made now.
      QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace vemo
