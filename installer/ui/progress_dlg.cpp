// Progress dialog 400: its controls at their dialog-unit places.
#include "installer/ui/progress_dlg.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "installer/ui/prepare_dialog.h"

namespace vemo::setup {
namespace {

constexpr DialogItem kBar{kProgressBarId, "", 5, 65, 180, 15};
constexpr DialogItem kLines[] = {{kPhaseLine, "", 3, 4, 189, 10},
                                 {kDescriptionLine, "", 3, 16, 190, 10},
                                 {kTitleLine, "", 3, 28, 190, 10},
                                 {kSpareLine, "", 3, 40, 190, 10}};
constexpr DialogItem kHint{-1, "Press F3 to exit Install.", 4, 53, 177, 9};
constexpr DialogItem kCancel{2, "Cancel", 75, 86, 41, 14};

}  // namespace

ProgressDlg::ProgressDlg(const SetupSession& session, QWidget* main_window) : QDialog(main_window) {
  setObjectName(QStringLiteral("dialog400"));
  setWindowTitle(QStringLiteral("dialog.caption"));
  const DialogUnits units(*this);
  setFixedSize(units.size(196, 105));

  units.place(m_controls.add(kBar.id, new ProgressBar(session.monochrome, this)), kBar);
  for (const DialogItem& placed : kLines) {
    units.place(m_controls.add(placed.id, new TextLine(this)), placed);
  }
  units.place(new QLabel(QString::fromLatin1(kHint.text), this), kHint);
  auto* cancel =
      m_controls.add(kCancel.id, new QPushButton(QString::fromLatin1(kCancel.text), this));
  // Return must not press Cancel: the dialog's keys are not handled as a
  // dialog's, only F3 means exit.
  cancel->setAutoDefault(false);
  units.place(cancel, kCancel);
  connect(cancel, &QPushButton::clicked, this, &ProgressDlg::abortRequested);

  wsPrepareDialog(this, session.image, main_window);
}

ProgressBar* ProgressDlg::bar() const {
  return static_cast<ProgressBar*>(m_controls.value(kProgressBarId));
}

TextLine* ProgressDlg::line(int id) const {
  if (id < kPhaseLine || id > kSpareLine) return nullptr;
  return static_cast<TextLine*>(m_controls.value(id));
}

void ProgressDlg::closeEvent(QCloseEvent* event) {
  // Closing the window is the Cancel command; the dialog itself stays until
  // the exit is confirmed.
  event->ignore();
  emit abortRequested();
}

void ProgressDlg::keyPressEvent(QKeyEvent* event) {
  // Escape would end a modal dialog; this one ends only with its last use.
  if (event->key() == Qt::Key_Escape) {
    event->ignore();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace vemo::setup
