// The About box, laid out in dialog units.
#include "editor/ui/about_dlg.h"

#include <QLabel>
#include <QPushButton>

#include "editor/dialogs/picture_button.h"
#include "platform/widgets/dialog_units.h"

namespace vemo {

// Builds the whole box in the constructor, placing the children in dialog units within an area of
// 268 by 102. The dialog is the parent of each child and deletes them with itself. The logo comes
// last, and a failed load is reported through the prompter without stopping the construction.
CAboutDlg::CAboutDlg(Prompter& prompter, QWidget* parent, const QString& bitmapPrefix)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setWindowTitle(QStringLiteral("About Vemo"));
  const DialogUnits units(*this);
  setFixedSize(units.size(268, 102));

  auto* version = new QLabel(QStringLiteral("Vemo Version 1.1"), this);
  units.place(version, 130, 23, 119, 8);
  auto* tagline = new QLabel(QStringLiteral("SQL source formatter for the desktop"), this);
  units.place(tagline, 129, 37, 133, 8);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("1"));
  ok->setDefault(true);
  units.place(ok, 158, 60, 32, 14);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  m_logo = new QPushButton(QStringLiteral("RUDIVAZ"), this);
  m_logo->setObjectName(QStringLiteral("1024"));
  // Disabled and flat, the button acts as a plain picture that takes neither clicks nor keyboard
  // focus.
  m_logo->setEnabled(false);
  m_logo->setFlat(true);
  units.place(m_logo, 12, 14, 90, 62);

  if (!loadPictureButton(m_logo, bitmapPrefix)) {
    prompter.message("about.fail-load-bitmaps", "fail load bitmaps");
  }
}

}  // namespace vemo
