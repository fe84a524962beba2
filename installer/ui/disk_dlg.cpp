// Disk prompt 16: its controls at their dialog-unit places and its answers.
#include "installer/ui/disk_dlg.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "installer/session/setup_dialogs.h"
#include "installer/session/setup_texts.h"
#include "installer/ui/path_edit.h"
#include "installer/ui/prepare_dialog.h"

namespace vemo::setup {
namespace {

// Builds the disk prompt from constant tables of ids, texts and dialog-unit places, then reports
// the answer through the dialog result and a string owned by the caller. Controls are registered
// in m_controls under their ids, which is how onOK finds the edit again. The script image supplies
// the disk's label and, through wsPrepareDialog, replacement texts. The caller's directory string
// both fills the edit and receives the typed text, so it must outlive the dialog.
constexpr int kLabelId = 12;
constexpr int kDirectoryEdit = 11;
constexpr int kNotFoundId = 13;  // a line of its own, between the label and the edit
constexpr std::size_t kLabelCapacity = 128;

constexpr DialogItem kHeading{110, "Setup needs the following disk", 37, 1, 143, 12};
constexpr DialogItem kLabel{kLabelId, "", 37, 10, 135, 8};
// Fills the gap above the edit exactly: 20 + 16 = 36, where the edit begins. Without the note the
// gap stays blank and nothing moves.
constexpr DialogItem kNotFound{kNotFoundId, "", 5, 20, 172, 16};
constexpr DialogItem kEdit{kDirectoryEdit, "", 5, 36, 167, 12};
constexpr DialogItem kOK{1, "OK", 98, 54, 35, 14};
constexpr DialogItem kCancel{2, "Cancel", 137, 54, 35, 14};

// "<missing> was not found in the folder below."
QString notFoundText(std::string_view missing) {
  QString text = QString::fromUtf8(kNotInFolderFormat.data(), kNotInFolderFormat.size());
  return text.replace(QStringLiteral("%s"),
                      QString::fromUtf8(missing.data(), static_cast<qsizetype>(missing.size())));
}

}  // namespace

// The designator itself is the one-character key. If the key is missing, label is returned as it
// began, empty.
std::string diskLabel(const InfImage& image, char designator) {
  std::string value;
  std::string label;
  if (infGetSectionKey(image, kDisksSection, std::string_view(&designator, 1), value,
                       kLabelCapacity)) {
    infGetField(value, 2, label, kLabelCapacity);
  }
  return label;
}

DiskDlg::DiskDlg(const InfImage& image, char designator, std::string& directory,
                 std::string_view missing, QWidget* parent, QWidget* main_window)
    : QDialog(parent), m_directory(directory) {
  setObjectName(QStringLiteral("dialog16"));
  setWindowTitle(QStringLiteral("dialog.caption"));
  const DialogUnits units(*this);
  setFixedSize(units.size(182, 76));

  const std::pair<const DialogItem&, QString> labels[] = {
      {kHeading, QString::fromLatin1(kHeading.text)},
      {kLabel, QString::fromStdString(diskLabel(image, designator))}};
  for (const auto& [placed, text] : labels) {
    auto* label = m_controls.add(placed.id, new QLabel(text, this));
    // Script text and file names may contain characters that look like markup; plain text shows
    // them literally.
    label->setTextFormat(Qt::PlainText);
    units.place(label, placed);
  }
  if (!missing.empty()) {
    auto* note = m_controls.add(kNotFound.id, new QLabel(notFoundText(missing), this));
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    units.place(note, kNotFound);
  }
  auto* edit = m_controls.add(kEdit.id, new QLineEdit(QString::fromStdString(directory), this));
  edit->setMaxLength(kPathEditLimit);
  units.place(edit, kEdit);
  auto* ok = m_controls.add(kOK.id, new QPushButton(QString::fromLatin1(kOK.text), this));
  // Return in the edit presses OK.
  ok->setDefault(true);
  units.place(ok, kOK);
  auto* cancel =
      m_controls.add(kCancel.id, new QPushButton(QString::fromLatin1(kCancel.text), this));
  units.place(cancel, kCancel);
  connect(ok, &QPushButton::clicked, this, &DiskDlg::onOK);
  // Escape and the close button reach the same override through QDialog, so all three give one
  // answer.
  connect(cancel, &QPushButton::clicked, this, &DiskDlg::reject);

  // Comes after the last control is added, because it walks the dialog's children; a label or
  // button created later would keep its built-in text. main_window is enabled only if it is also
  // the parent.
  wsPrepareDialog(this, image, main_window);
  QApplication::beep();
}

void DiskDlg::onOK() {
  // The cast relies on the constructor having registered a QLineEdit under this id. The text is
  // stored before done, so the caller finds it once the dialog has ended.
  m_directory = static_cast<QLineEdit*>(m_controls.value(kDirectoryEdit))->text().toStdString();
  done(static_cast<int>(DiskAnswer::kOk));
}

// Leaves m_directory untouched, so the caller keeps the directory it passed in.
void DiskDlg::reject() { done(static_cast<int>(DiskAnswer::kCancel)); }

}  // namespace vemo::setup
