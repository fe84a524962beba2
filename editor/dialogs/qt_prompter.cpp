// Showing a Prompt as a QMessageBox.
#include "editor/dialogs/qt_prompter.h"

#include <QApplication>
#include <QMessageBox>

#include "editor/dialogs/dialog_frame.h"

namespace vemo {
namespace {

QMessageBox::Icon box_icon(PromptIcon icon) {
  switch (icon) {
    case PromptIcon::None: return QMessageBox::NoIcon;
    case PromptIcon::Information: return QMessageBox::Information;
    case PromptIcon::Exclamation: return QMessageBox::Warning;
    case PromptIcon::Question: return QMessageBox::Question;
    case PromptIcon::Stop: return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons box_buttons(PromptButtons buttons) {
  switch (buttons) {
    case PromptButtons::Ok: return QMessageBox::Ok;
    case PromptButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

// A box taller than the screen would hide its own buttons: a longer text
// (the batch job's list of files it did not format, say) shows its first
// lines, and the whole of it under Show Details.
constexpr qsizetype kMostLinesShown = 20;

}  // namespace

PromptAnswer QtPrompter::ask(const Prompt& prompt) {
  QWidget* parent = m_parent ? m_parent.data() : QApplication::activeWindow();
  const QString text = QString::fromStdString(prompt.text);
  const QStringList lines = text.split(QLatin1Char('\n'));
  const bool cut = lines.size() > kMostLinesShown;
  QMessageBox box(box_icon(prompt.icon), QString::fromStdString(prompt.title),
                  cut ? lines.first(kMostLinesShown).join(QLatin1Char('\n')) + "\n..." : text,
                  box_buttons(prompt.buttons), parent);
  if (cut) box.setDetailedText(text);
  box.setObjectName(QString::fromStdString(prompt.id));
  fitTitle(box);
  // A command's wait cursor would cover the box too; while it asks, the pointer
  // is the ordinary arrow.
  const bool waiting = QApplication::overrideCursor() != nullptr;
  if (waiting) QApplication::setOverrideCursor(Qt::ArrowCursor);
  const int answer = box.exec();
  if (waiting) QApplication::restoreOverrideCursor();
  switch (answer) {
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    case QMessageBox::Ok: return PromptAnswer::Ok;
    default: return prompt.buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
  }
}

}  // namespace vemo
