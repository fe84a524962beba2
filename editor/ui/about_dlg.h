// CAboutDlg: the "About Vemo" box with the program's version and its logo.
#pragma once

#include <QDialog>
#include <QString>

#include "editor/core/prompter.h"

class QPushButton;

namespace vemo {

class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  // Builds the box; the logo is the bitmap bitmapPrefix + "RUDIVAZU", and
  // when it cannot be loaded prompter says "fail load bitmaps" and the box
  // opens without it. Run it with exec().
  explicit CAboutDlg(Prompter& prompter, QWidget* parent = nullptr,
                     const QString& bitmapPrefix = QStringLiteral(":/bitmaps/"));

  // The logo button (control 1024).
  QPushButton* logoButton() const { return m_logo; }

 private:
  QPushButton* m_logo;
};

}  // namespace vemo
