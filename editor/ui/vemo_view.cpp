// The editor view: text buffer operations, view commands and the context menu.
#include "editor/ui/vemo_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextDocument>
#include <algorithm>

#include "editor/ui/find_replace_dlg.h"
#include "editor/ui/model/command_table.h"
#include "editor/ui/printing.h"

namespace vemo {
namespace {

bool clipboardHasText() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  return data && data->hasText();
}

}  // namespace

CVemoView::CVemoView(FormatCommands& commands, Prompter& prompter, QWidget* parent)
    : QPlainTextEdit(parent),
      m_commands(commands),
      m_prompter(prompter),
      m_contextMenu(new QMenu(this)) {
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setTabStopDistance(8 * fontMetrics().horizontalAdvance(QLatin1Char(' ')));
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setWhatsThis(
      tr("The text of the document. Type, paste or open SQL here, or a program with "
         "embedded SQL; Beautify lays out the selection, or the whole text when "
         "nothing is selected. A right click offers the editing and formatting "
         "commands."));
  m_runMenu = [](QMenu* menu, const QPoint& globalPos) { return menu->exec(globalPos); };
  connect(this, &QPlainTextEdit::textChanged, this, &CVemoView::commandStateChanged);
  connect(this, &QPlainTextEdit::selectionChanged, this, &CVemoView::commandStateChanged);
  connect(this, &QPlainTextEdit::undoAvailable, this, &CVemoView::commandStateChanged);
  connect(document(), &QTextDocument::contentsChange, this, &CVemoView::countAddedNonAscii);
}

namespace {

// UTF-16 units above ASCII, the block separators that stand for line breaks apart.
qsizetype nonAsciiUnits(const QString& text) {
  return std::count_if(text.cbegin(), text.cend(), [](QChar c) {
    return c.unicode() >= 0x80 && c != QChar::ParagraphSeparator;
  });
}

}  // namespace

void CVemoView::countAddedNonAscii(int position, int /*removed*/, int added) {
  if (m_settingText) return;
  QTextCursor cursor(document());
  cursor.setPosition(position);
  cursor.setPosition(std::min(position + added, document()->characterCount() - 1),
                     QTextCursor::KeepAnchor);
  m_nonAsciiBound += nonAsciiUnits(cursor.selectedText());
}

void CVemoView::setText(const QString& text) {
  // The new text is counted here, where it is at hand already.
  m_settingText = true;
  setPlainText(text);
  m_settingText = false;
  m_nonAsciiBound = nonAsciiUnits(text);
}

qsizetype CVemoView::byteBound() const {
  // A unit takes one byte, a line break two, and a unit above ASCII at most
  // three (a surrogate pair four); the last block ends in no line break.
  return document()->characterCount() - 1 + document()->blockCount() - 1 + 2 * m_nonAsciiBound;
}

QString CVemoView::plainText() const {
  // toPlainText would turn no-break spaces into blanks; the raw text keeps
  // every character and separates lines with U+2029.
  QString text = document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return text;
}

TextEncoding CVemoView::bufferEncoding(const QString& text) const {
  return encodingFor(text, m_encoding);
}

bool CVemoView::loadFile(QByteArrayView bytes) {
  if (editBufferLength({bytes.data(), static_cast<std::size_t>(bytes.size())}) > capacity())
    return false;
  const DecodedText decoded = decodeText(bytes);
  m_encoding = decoded.encoding;
  m_lineEnd = decoded.lineEnd;
  setText(decoded.text);
  document()->setModified(false);
  return true;
}

QByteArray CVemoView::fileBytes() const { return encodeText(plainText(), m_encoding, m_lineEnd); }

TextRange CVemoView::selection() const {
  const QString text = plainText();
  const TextEncoding encoding = bufferEncoding(text);
  const QTextCursor cursor = textCursor();
  return {static_cast<std::size_t>(byteOffsetOf(text, cursor.selectionStart(), encoding)),
          static_cast<std::size_t>(byteOffsetOf(text, cursor.selectionEnd(), encoding))};
}

std::string CVemoView::text() const {
  return encodeText(plainText(), m_encoding, LineEnd::CrLf).toStdString();
}

std::size_t CVemoView::textLength() const {
  const QString text = plainText();
  return static_cast<std::size_t>(byteOffsetOf(text, text.size(), bufferEncoding(text)));
}

void CVemoView::setSelection(std::size_t start, std::size_t end) {
  const QString text = plainText();
  const TextEncoding encoding = bufferEncoding(text);
  QTextCursor cursor = textCursor();
  cursor.setPosition(positionOfByteOffset(text, static_cast<qsizetype>(start), encoding));
  cursor.setPosition(positionOfByteOffset(text, static_cast<qsizetype>(end), encoding),
                     QTextCursor::KeepAnchor);
  setTextCursor(cursor);
  ensureCursorVisible();
}

void CVemoView::selectAll() { QPlainTextEdit::selectAll(); }

void CVemoView::clearSelection() {
  QTextCursor cursor = textCursor();
  cursor.clearSelection();
  setTextCursor(cursor);
}

void CVemoView::copy() { QPlainTextEdit::copy(); }

void CVemoView::paste() { QPlainTextEdit::paste(); }

void CVemoView::markModified() { document()->setModified(true); }

void CVemoView::loadText(std::string_view bytes) {
  const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
  // The bytes are in the encoding text() used; a UTF-8 text that came back
  // malformed falls back to Windows-1252, which keeps every byte.
  const TextEncoding preferred =
      m_encoding == TextEncoding::Utf8 ? m_encoding : bufferEncoding(plainText());
  const DecodedText decoded = decodeText(view, preferred);
  if (decoded.encoding != m_encoding && decoded.encoding == TextEncoding::Windows1252) {
    m_encoding = decoded.encoding;
  }
  setText(decoded.text);
}

bool CVemoView::runCommand(int id) {
  switch (id) {
    case ID_EDIT_UNDO: undo(); return true;
    case ID_EDIT_CUT: cut(); return true;
    case ID_EDIT_COPY: copy(); return true;
    case ID_EDIT_CLEAR: clearText(); return true;
    case ID_EDIT_PASTE: paste(); return true;
    case ID_EDIT_SELECT_ALL: selectAll(); return true;
    case ID_EDIT_FIND: showFindDialog(false); return true;
    case ID_EDIT_REPEAT: CFindReplaceDlg::findAgain(this, m_prompter); return true;
    case ID_EDIT_REPLACE: showFindDialog(true); return true;
    case ID_BEAUTIFY: m_commands.onBeautify(*this); return true;
    case ID_BEAUTIFY_N_COPY: m_commands.onBeautifyNCopy(*this); return true;
    case ID_PASTE_BEAUTIFIED: m_commands.onPasteBeautified(*this); return true;
    case ID_FILE_PRINT: printDocument(this); return true;
    case ID_FILE_PRINT_PREVIEW: previewDocument(this); return true;
    default: return false;
  }
}

bool CVemoView::isCommandEnabled(int id) const {
  const bool hasText = !document()->isEmpty();
  switch (id) {
    case ID_EDIT_UNDO: return document()->isUndoAvailable();
    case ID_EDIT_CUT:
    case ID_EDIT_COPY:
    case ID_EDIT_CLEAR: return textCursor().hasSelection();
    case ID_EDIT_PASTE: return clipboardHasText();
    // Beautify's rule: the text is not empty (its byte length is above 0).
    case ID_BEAUTIFY:
    case ID_BEAUTIFY_N_COPY:
    case ID_EDIT_FIND:
    case ID_EDIT_REPEAT:
    case ID_EDIT_REPLACE:
    case ID_EDIT_SELECT_ALL: return hasText;
    default: return true;
  }
}

QMenu* CVemoView::buildContextMenu() {
  m_contextMenu->clear();
  const auto items = contextMenuItems(document()->isUndoAvailable(), textCursor().hasSelection(),
                                      clipboardHasText());
  for (const MenuItem& item : items) {
    if (item.id == ID_SEPARATOR) {
      m_contextMenu->addSeparator();
      continue;
    }
    QAction* action =
        m_contextMenu->addAction(QString::fromUtf8(item.text.data(), item.text.size()));
    action->setData(item.id);
  }
  return m_contextMenu;
}

void CVemoView::onRightButtonDown(const QPoint& pos) {
  QMenu* menu = buildContextMenu();
  QPoint globalPos = viewport()->mapToGlobal(pos);
  globalPos.rx() -= menu->sizeHint().width() / 2;
  QAction* chosen = m_runMenu(menu, globalPos);
  const int id = chosen ? chosen->data().toInt() : ID_SEPARATOR;
  menu->clear();
  if (id != ID_SEPARATOR) runCommand(id);
}

void CVemoView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    // Not passed on, so the caret and the selection stay where they are.
    event->accept();
    onRightButtonDown(event->position().toPoint());
    return;
  }
  QPlainTextEdit::mousePressEvent(event);
}

void CVemoView::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  // The mouse's menu opened on the button press; the keyboard's opens at the caret.
  if (event->reason() != QContextMenuEvent::Mouse) onRightButtonDown(cursorRect().center());
}

void CVemoView::keyPressEvent(QKeyEvent* event) {
  const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const QString typed = isReturn ? QStringLiteral("\n") : event->text();
  const bool printable = !typed.isEmpty() && (isReturn || typed.at(0).isPrint() || typed == "\t");
  if (printable && wouldOverflow(typed)) {
    QApplication::beep();
    return;
  }
  if (printable) markModified();
  if (isReturn && (event->modifiers() & Qt::ShiftModifier)) {
    // Shift+Return would insert a line separator, which is not a line break
    // of the file; every Return starts a new line.
    QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                    event->text());
    QPlainTextEdit::keyPressEvent(&plain);
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

bool CVemoView::canInsertFromMimeData(const QMimeData* source) const { return source->hasText(); }

void CVemoView::insertFromMimeData(const QMimeData* source) {
  if (wouldOverflow(source->text())) {
    QApplication::beep();
    return;
  }
  textCursor().insertText(source->text());
  ensureCursorVisible();
}

bool CVemoView::wouldOverflow(const QString& inserted) {
  // Typing costs no count of the whole text while the bound keeps it far
  // below the capacity; near it, the exact count also makes the bound exact.
  if (static_cast<std::size_t>(byteBound() + 3 * inserted.size()) <= capacity()) return false;
  const QTextCursor cursor = textCursor();
  QString text = plainText();
  m_nonAsciiBound = nonAsciiUnits(text);
  text.replace(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(), inserted);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return static_cast<std::size_t>(byteOffsetOf(text, text.size(), bufferEncoding(text))) >
         capacity();
}

void CVemoView::clearText() { textCursor().removeSelectedText(); }

void CVemoView::showFindDialog(bool replace) {
  CFindReplaceDlg::showFor(this, m_prompter, replace);
}

}  // namespace vemo
