// The system clipboard as UTF-8 text with the Unix line ends other programs expect.
#include "editor/dialogs/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace vemo {

bool QtClipboard::hasText() const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data != nullptr && data->hasText();
}

std::string QtClipboard::text() const { return QGuiApplication::clipboard()->text().toStdString(); }

void QtClipboard::empty() { QGuiApplication::clipboard()->clear(); }

void QtClipboard::setText(std::string_view text) {
  QString value = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // The engine ends lines in CR LF; on this desktop a text's lines end in LF.
  value.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QGuiApplication::clipboard()->setText(value);
}

}  // namespace vemo
