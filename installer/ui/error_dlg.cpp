// Copy error dialog 19: its controls at their dialog-unit places and its
// three answers.
#include "installer/ui/error_dlg.h"

#include <QLabel>
#include <QPushButton>

#include "installer/session/setup_dialogs.h"
#include "installer/ui/prepare_dialog.h"

namespace vemo::setup {
namespace {

constexpr DialogItem kMessage{4001, "", 1, 5, 158, 36};

// Each button and the dialog result it gives.
struct ErrorButton {
  DialogItem item;
  ErrorAnswer result;
};
constexpr ErrorButton kButtons[] = {{{5, "&Retry", 22, 43, 36, 14}, ErrorAnswer::kRetry},
                                    {{6, "&Ignore", 62, 43, 36, 14}, ErrorAnswer::kIgnore},
                                    {{4, "&Exit", 100, 43, 36, 14}, ErrorAnswer::kExit}};

}  // namespace

ErrorDlg::ErrorDlg(const InfImage& image, const std::string& message, QWidget* parent,
                   QWidget* main_window)
    : QDialog(parent) {
  setObjectName(QStringLiteral("dialog19"));
  setWindowTitle(QStringLiteral("File Copy Error"));
  const DialogUnits units(*this);
  setFixedSize(units.size(160, 60));

  auto* text = m_controls.add(kMessage.id, new QLabel(QString::fromStdString(message), this));
  text->setTextFormat(Qt::PlainText);
  text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  text->setWordWrap(true);
  units.place(text, kMessage);
  for (const ErrorButton& button : kButtons) {
    auto* push = m_controls.add(button.item.id,
                                new QPushButton(QString::fromLatin1(button.item.text), this));
    units.place(push, button.item);
    connect(push, &QPushButton::clicked, this,
            [this, result = button.result] { done(static_cast<int>(result)); });
  }
  static_cast<QPushButton*>(m_controls.value(kButtons[0].item.id))->setDefault(true);

  wsPrepareDialog(this, image, main_window);
}

// The dialog offers no cancel: one of its three answers must be chosen.
void ErrorDlg::reject() {}

}  // namespace vemo::setup
