// CVemoView: the one editor view of a document, a plain-text editor in the
// fixed-pitch system font. It is the edit buffer the format commands work on
// (byte offsets with CR LF line ends, mapped to the widget's positions) and
// shows the editor's own context menu on the right mouse button.
#pragma once

#include <QByteArray>
#include <QPlainTextEdit>
#include <functional>
#include <string>
#include <utility>

#include "editor/core/edit_buffer.h"
#include "editor/core/format_commands.h"
#include "editor/core/prompter.h"
#include "editor/ui/model/text_codec.h"

class QMenu;

namespace vemo {

class CVemoView : public QPlainTextEdit, public EditBuffer {
  Q_OBJECT

 public:
  // Runs the context menu at a global position and returns the chosen action;
  // tests replace it so that no menu blocks.
  using MenuRunner = std::function<QAction*(QMenu* menu, const QPoint& globalPos)>;

  // commands and prompter (for the find dialog's messages) must outlive the view.
  CVemoView(FormatCommands& commands, Prompter& prompter, QWidget* parent = nullptr);

  // The file form of the text: its encoding and line-end style.
  TextEncoding encoding() const { return m_encoding; }
  LineEnd lineEnd() const { return m_lineEnd; }

  // Replaces the text with a file's bytes (decoded as the document codec says)
  // and marks the view unmodified. Returns false, leaving the text as it was,
  // when the text would take more than capacity() bytes in the buffer.
  bool loadFile(QByteArrayView bytes);

  // The text as the file's bytes: the loaded encoding (UTF-8 when the text no
  // longer fits it) and line-end style.
  QByteArray fileBytes() const;

  // Runs one of the view's commands (edit commands, the format commands, Find,
  // Replace, Print, Print Preview); false when id is not a view command.
  bool runCommand(int id);

  // Whether the command id is enabled now (for menus and the toolbar).
  bool isCommandEnabled(int id) const;

  // Fills the context menu for the view's present state and returns it; the
  // right mouse button does this, runs it and empties it again.
  QMenu* buildContextMenu();

  void setMenuRunner(MenuRunner runner) { m_runMenu = std::move(runner); }

  // EditBuffer
  TextRange selection() const override;
  std::string text() const override;
  std::size_t textLength() const override;
  void setSelection(std::size_t start, std::size_t end) override;
  void selectAll() override;
  void clearSelection() override;
  void copy() override;
  void paste() override;
  void markModified() override;
  std::string sourceName() const override { return m_sourceName; }

  // The document's file name, which format runs read the dialect from.
  void setSourceName(std::string name) { m_sourceName = std::move(name); }

 signals:
  // The state behind the enable rules changed (text, selection, undo).
  void commandStateChanged();

 protected:
  void loadText(std::string_view bytes) override;
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // The text with "\n" line breaks, indexed like the widget's positions.
  QString plainText() const;
  TextEncoding bufferEncoding(const QString& text) const;
  // True when inserting text in place of the selection would take the
  // buffer past its capacity.
  bool wouldOverflow(const QString& inserted);
  // At least the bytes text() would take: a bound kept without reading the
  // whole text, from the counts of characters and lines and m_nonAsciiBound.
  qsizetype byteBound() const;
  void countAddedNonAscii(int position, int removed, int added);
  // Replaces the whole text (undo history included) with text.
  void setText(const QString& text);
  void onRightButtonDown(const QPoint& pos);
  void clearText();
  void showFindDialog(bool replace);

  FormatCommands& m_commands;
  Prompter& m_prompter;
  TextEncoding m_encoding = TextEncoding::Utf8;
  LineEnd m_lineEnd = LineEnd::Lf;  // a new document's: the platform's convention
  std::string m_sourceName;
  QMenu* m_contextMenu = nullptr;
  MenuRunner m_runMenu;
  // At least the number of UTF-16 units above ASCII in the text: what edits
  // add is counted, what they remove is not.
  qsizetype m_nonAsciiBound = 0;
  bool m_settingText = false;
};

}  // namespace vemo
