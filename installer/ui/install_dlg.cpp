// Installation directory dialog 11: its controls at their dialog-unit places,
// the default directory and the Continue and Cancel answers.
#include "installer/ui/install_dlg.h"

#include <QLabel>
#include <QPushButton>

#include "installer/session/setup_texts.h"
#include "installer/ui/path_edit.h"
#include "installer/ui/prepare_dialog.h"

namespace vemo::setup {
namespace {

// Lets the user confirm or change the installation directory, starting from the script's default.
// The constructor builds the controls, prepares the dialog and only then fills the edit; showing
// it afterwards settles the caret. Continue writes the edit's text to the caller's string, while
// each way of cancelling passes through reject and its exit question. The dialog holds references
// to that string and to the SetupDialogs object, so both must outlive it.
constexpr int kDirectoryEdit = 200;
// 4095 + 1 = 4096; derived from the edit's limit so that the two change together.
constexpr std::size_t kDefaultDirCapacity = kPathEditLimit + 1;

constexpr DialogItem kTexts[] = {
    {-1, "Installing VEMO  Application:", 24, 4, 102, 10},
    {103,
     "Setup will install the VEMO application into the following directory, which it will "
     "create on your hard disk.",
     24, 16, 200, 16},
    {104,
     "If you want to install the application in a different directory and/or drive. Type the "
     "name of the directory.",
     24, 36, 192, 16},
    {105, "Click Continue to begin the installation.", 24, 56, 162, 8},
    {107, "Copy to:", 24, 70, 30, 8}};
constexpr DialogItem kEdit{kDirectoryEdit, "", 58, 68, 152, 12};
constexpr DialogItem kContinue{1, "Continue", 48, 84, 42, 12};
constexpr DialogItem kCancel{2, "Cancel", 138, 84, 42, 12};
constexpr DialogItem kIcon{-1, "", 229, 6, 18, 20};

}  // namespace

InstallDlg::InstallDlg(const SetupSession& session, SetupDialogs& dialogs, std::string& install_dir,
                       QWidget* main_window)
    : QDialog(main_window), m_dialogs(dialogs), m_installDir(install_dir) {
  setObjectName(QStringLiteral("dialog11"));
  setWindowTitle(QStringLiteral("dialog.caption"));
  const DialogUnits units(*this);
  setFixedSize(units.size(253, 115));

  for (const DialogItem& placed : kTexts) {
    auto* label = m_controls.add(placed.id, new QLabel(QString::fromLatin1(placed.text), this));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    units.place(label, placed);
  }
  auto* icon = new QLabel(this);
  units.place(icon, kIcon);
  // The pixmap is requested at the label's size, so the label has to be placed first.
  icon->setPixmap(windowIcon().pixmap(icon->size()));

  m_edit = m_controls.add(kEdit.id, new QLineEdit(this));
  m_edit->setMaxLength(kPathEditLimit);
  units.place(m_edit, kEdit);
  auto* ok =
      m_controls.add(kContinue.id, new QPushButton(QString::fromLatin1(kContinue.text), this));
  ok->setDefault(true);
  units.place(ok, kContinue);
  auto* cancel =
      m_controls.add(kCancel.id, new QPushButton(QString::fromLatin1(kCancel.text), this));
  units.place(cancel, kCancel);
  connect(ok, &QPushButton::clicked, this, &InstallDlg::onContinue);
  connect(cancel, &QPushButton::clicked, this, &InstallDlg::reject);

  // The dialog's parent is main_window, so this call also enables that window when it is not null.
  wsPrepareDialog(this, session.image, main_window);
  std::string default_dir;
  // The result is not tested: default_dir starts empty, and a missing key simply leaves the edit
  // blank.
  infLookup(session.image, kDefaultDirName, default_dir, kDefaultDirCapacity);
  m_edit->setText(QString::fromStdString(default_dir));
  m_edit->setFocus();
}

// Both show and exec arrive here. The base call must come first, since the selection undone below
// is made while showing.
void InstallDlg::setVisible(bool visible) {
  QDialog::setVisible(visible);
  // Showing hands the focus in as if by Tab, which selects the whole text;
  // the caret goes after the last character instead, nothing selected.
  if (visible) {
    m_edit->deselect();
    m_edit->setCursorPosition(m_edit->text().size());
  }
}

// Stores the text before ending the dialog, so the caller can read it as soon as it sees
// kContinue. An empty edit gives an empty string.
void InstallDlg::onContinue() {
  m_installDir = m_edit->text().toStdString();
  done(static_cast<int>(InstallAnswer::kContinue));
}

void InstallDlg::reject() {
  // On No, done is not called and the dialog stays open with the typed text intact. The close
  // button behaves alike, as QDialog ignores the close event if the dialog is still visible after
  // reject. m_installDir is not changed on either answer.
  if (m_dialogs.wsConfirmExit(SetupText::kConfirmExit))
    done(static_cast<int>(InstallAnswer::kCancelled));
}

}  // namespace vemo::setup
