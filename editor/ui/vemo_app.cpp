// The program's start-up sequence.
#include "editor/ui/vemo_app.h"

#include <QApplication>
#include <QPalette>

#include "editor/core/options_profile.h"
#include "editor/ui/main_frame.h"

namespace vemo {

CVemoApp::CVemoApp() = default;
CVemoApp::~CVemoApp() = default;

void setDialogColours() {
  QPalette palette = QApplication::palette("QDialog");
  const QColor grey(192, 192, 192);
  palette.setColor(QPalette::Window, grey);
  palette.setColor(QPalette::WindowText, Qt::black);
  // The palette of a class reaches the widgets inheriting it, message boxes too.
  QApplication::setPalette(palette, "QDialog");
}

bool CVemoApp::initInstance() {
  setDialogColours();
  // Saved settings come back; a user who never saved keeps the initial values.
  LoadOptionsAtStartup();
  m_frame = std::make_unique<CMainFrame>(m_prompter);
  if (!m_frame->create()) return false;
  m_prompter.setParent(m_frame.get());
  m_frame->newDocument();
  m_frame->show();
  return true;
}

}  // namespace vemo
