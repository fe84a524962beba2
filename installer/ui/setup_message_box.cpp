// Showing a SetupBox as a QMessageBox.
#include "installer/ui/setup_message_box.h"

#include <QMessageBox>

#include "installer/session/setup_texts.h"

namespace vemo::setup {

bool showSetupBox(const SetupBox& box) {
  const std::string_view text = setup_text(box.text_id);
  QMessageBox message(box.exclamation ? QMessageBox::Warning : QMessageBox::NoIcon,
                      QString::fromUtf8(box.caption.data(), box.caption.size()),
                      QString::fromUtf8(text.data(), text.size()),
                      box.yes_no ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
  message.setObjectName(QStringLiteral("text%1").arg(box.text_id));
  message.setWindowModality(Qt::ApplicationModal);
  if (box.yes_no) {
    message.setDefaultButton(QMessageBox::No);
    message.setEscapeButton(QMessageBox::No);
  }
  const int answer = message.exec();
  return !box.yes_no || answer == QMessageBox::Yes;
}

}  // namespace vemo::setup
