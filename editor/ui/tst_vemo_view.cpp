// The editor view on a real widget: byte offsets over its text, the file
// bytes, the context menu, typing, and the format commands end to end.
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QMenu>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include "editor/core/editor_core_test_support.h"
#include "editor/dialogs/qt_clipboard.h"
#include "editor/ui/find_replace_dlg.h"
#include "editor/ui/model/command_table.h"
#include "editor/ui/printing.h"
#include "editor/ui/vemo_view.h"
#include "engine/format_engine.h"

using namespace vemo;

// Each test loads bytes into a CVemoView that is shown on screen, drives it through keys, mouse,
// clipboard or command ids, and checks the text, the selection and the bytes it would save. The
// view works in cursor positions while its callers count encoded bytes with CR LF, so many
// expected values are worked out in both units. init() builds a fresh view before each test row
// and cleanup() takes it down, and functions ending in _data supply the rows. Clipboard,
// formatting options and recorded prompts outlive a row, so init() resets them.
class TestVemoView : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void selectionIsCountedInBytesWithCrLf_data();
  void selectionIsCountedInBytesWithCrLf();
  void fileBytesComeBackUnchanged_data();
  void fileBytesComeBackUnchanged();
  void contextMenuFollowsTheState_data();
  void contextMenuFollowsTheState();
  void typingMarksModifiedAndShowsFixedPitch();
  void typingStopsAtTheBufferLimit_data();
  void typingStopsAtTheBufferLimit();
  void beautifyGrowsATextPastFourMegabytes();
  void findAndReplaceWorkOnTheText();
  void printedLinesWrapWithinThePage();
  void beautifyFormatsTheSelectionInPlace();
  void beautifyFormatsTheWholeTextAndCannotBeUndone();
  void pasteBeautifiedIsUndoneByUndo();

 private:
  // Members go in reverse order of declaration: the view before the commands and the prompter it
  // holds references to, and the commands before the clipboard and prompter they were built with.
  std::unique_ptr<QTemporaryDir> m_profile;
  QtClipboard m_clipboard;
  RecordingPrompter m_prompter;
  std::unique_ptr<FormatCommands> m_commands;
  std::unique_ptr<CVemoView> m_view;
};

void TestVemoView::init() {
  m_profile = std::make_unique<QTemporaryDir>();
  // Set before the commands and the view are built, so each row starts with an empty profile
  // folder of its own.
  qputenv("VEMO_PROFILE_DIR", m_profile->path().toLocal8Bit());
  // The options are shared by the whole process; without this the starting_indent of 3 set in one
  // test would carry over into the next.
  format_options() = FormatOptions{};
  m_prompter.clear();
  // Text left by an earlier row would enable Paste and add items to the context menu that the
  // "nothing" row does not expect.
  QApplication::clipboard()->clear();
  m_commands = std::make_unique<FormatCommands>(m_clipboard, m_prompter);
  m_view = std::make_unique<CVemoView>(*m_commands, m_prompter);
  m_view->resize(400, 300);
  m_view->show();
  QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void TestVemoView::cleanup() {
  // The view goes first because it keeps a reference to the commands.
  m_view.reset();
  m_commands.reset();
}

void TestVemoView::selectionIsCountedInBytesWithCrLf_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<int>("startPos");
  QTest::addColumn<int>("endPos");
  QTest::addColumn<int>("startByte");
  QTest::addColumn<int>("endByte");
  // "é" is two bytes in UTF-8 and one in Windows-1252; a line break is CR LF.
  QTest::newRow("UTF-8, LF file") << QByteArray("\xC3\xA9\nab\ncd") << 2 << 5 << 4 << 8;
  // Position 2 follows "é" and a line break: 1 + 2 = 3 bytes. Position 5 adds "ab" and another
  // break: 3 + 2 + 2 = 7.
  QTest::newRow("Windows-1252, CR LF file") << QByteArray("\xE9\r\nab\r\ncd") << 2 << 5 << 3 << 7;
  QTest::newRow("caret at the end") << QByteArray("ab\r\n") << 3 << 3 << 4 << 4;
}

// Checks the mapping both ways, from cursor positions to bytes and back. In the UTF-8 row position
// 2 follows "é" (2 bytes) and a line break (2), so it is byte 4, and position 5 is 4 + 2 + 2 = 8,
// although the file itself has bare LF.
void TestVemoView::selectionIsCountedInBytesWithCrLf() {
  QFETCH(QByteArray, file);
  QFETCH(int, startPos);
  QFETCH(int, endPos);
  QFETCH(int, startByte);
  QFETCH(int, endByte);
  m_view->loadFile(file);
  QTextCursor cursor = m_view->textCursor();
  cursor.setPosition(startPos);
  cursor.setPosition(endPos, QTextCursor::KeepAnchor);
  m_view->setTextCursor(cursor);
  QCOMPARE(m_view->selection().start, std::size_t(startByte));
  QCOMPARE(m_view->selection().end, std::size_t(endByte));

  // Drops the selection made above, so that the next checks cannot pass on what was already
  // selected.
  m_view->clearSelection();
  m_view->setSelection(std::size_t(startByte), std::size_t(endByte));
  QCOMPARE(m_view->textCursor().selectionStart(), startPos);
  QCOMPARE(m_view->textCursor().selectionEnd(), endPos);
  // The buffer text is what the offsets count: always CR LF.
  QVERIFY(!QByteArray::fromStdString(m_view->text()).contains("\n\n"));
  // textLength() measures the offset of the end while text() encodes everything; the two ways of
  // counting must agree.
  QCOMPARE(m_view->textLength(), m_view->text().size());
}

void TestVemoView::fileBytesComeBackUnchanged_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::newRow("CR LF lines") << QByteArray("select *\r\nfrom t;\r\n");
  QTest::newRow("LF lines") << QByteArray("select *\nfrom t;\n");
  // The byte FF never occurs in valid UTF-8, so this text has to be read as Windows-1252. The
  // literal is split because "b" is a hex digit and would otherwise be taken into the escape
  // before it.
  QTest::newRow("no-break space and 0xFF (Windows-1252)") << QByteArray(
      "a\xA0"
      "b\xFF\r\n");
  QTest::newRow("no-break space (UTF-8)") << QByteArray(
      "a\xC2\xA0"
      "b\n");
  QTest::newRow("tabs and blank lines") << QByteArray("\tx\r\n\r\n\r\n  y");
}

// The view must remember encoding and line end from loading, since the document itself holds
// neither. Loading alone must not count as a modification.
void TestVemoView::fileBytesComeBackUnchanged() {
  QFETCH(QByteArray, file);
  m_view->loadFile(file);
  QVERIFY(!m_view->document()->isModified());
  QCOMPARE(m_view->fileBytes(), file);
}

void TestVemoView::contextMenuFollowsTheState_data() {
  QTest::addColumn<bool>("undo");
  QTest::addColumn<bool>("selection");
  QTest::addColumn<bool>("clipboard");
  QTest::addColumn<QStringList>("items");
  // clang-format off
  QTest::newRow("nothing") << false << false << false
                           << QStringList{"Select All", "-", "Format All", "Format N Copy"};
  // Undo comes with a separator of its own, which is absent when there is nothing to undo.
  QTest::newRow("undo only") << true << false << false
                             << QStringList{"Undo", "-", "Select All", "-", "Format All",
                                            "Format N Copy"};
  QTest::newRow("selection and clipboard")
      << false << true << true
      << QStringList{"Cut", "Clear", "Copy", "Paste", "Select All", "-", "Format Selection",
                     "Paste Formatted", "Format N Copy"};
  QTest::newRow("everything")
      << true << true << true
      << QStringList{"Undo", "-", "Cut", "Clear", "Copy", "Paste", "Select All", "-",
                     "Format Selection", "Paste Formatted", "Format N Copy"};
  // clang-format on
}

void TestVemoView::contextMenuFollowsTheState() {
  QFETCH(bool, undo);
  QFETCH(bool, selection);
  QFETCH(bool, clipboard);
  QFETCH(QStringList, items);
  m_view->loadFile("select a from t");
  // Loading leaves no undo step, so this letter creates the only one. It is typed before the
  // selection is made, because typing would replace selected text.
  if (undo) QTest::keyClicks(m_view.get(), "x");
  if (clipboard) QApplication::clipboard()->setText("b");
  // The text is ASCII without line breaks before these offsets, so bytes equal positions; 2 to 2
  // is a bare caret.
  m_view->setSelection(2, selection ? 6 : 2);
  const QTextCursor before = m_view->textCursor();

  QStringList shown;
  QList<int> ids;
  // Stands in for QMenu::exec, which would wait for a user. The items have to be read inside the
  // call, since the view clears the menu right after it; returning null means nothing was chosen,
  // so no command runs.
  m_view->setMenuRunner([&](QMenu* menu, const QPoint&) -> QAction* {
    for (QAction* action : menu->actions()) {
      shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
      if (!action->isSeparator()) {
        ids << action->data().toInt();
        // No row expects this extra entry, so a disabled item makes the comparison fail.
        if (!action->isEnabled()) shown << "(disabled)";
      }
    }
    return nullptr;
  });
  QTest::mouseClick(m_view->viewport(), Qt::RightButton, {}, QPoint(150, 100));
  QCOMPARE(shown, items);
  // The view runs a chosen item by the id in its data, so right labels alone would not prove that
  // the items work.
  QVERIFY(ids.contains(ID_BEAUTIFY) && ids.contains(ID_BEAUTIFY_N_COPY));
  // The right button moves neither the caret nor the selection, and the menu
  // is emptied once it closes.
  QCOMPARE(m_view->textCursor().anchor(), before.anchor());
  QCOMPARE(m_view->textCursor().position(), before.position());
  QVERIFY(m_view->findChild<QMenu*>()->actions().isEmpty());
}

void TestVemoView::typingMarksModifiedAndShowsFixedPitch() {
  m_view->loadFile("select 1;\r\n");
  QVERIFY(!m_view->document()->isModified());
  // Every letter as wide as every other (some fixed-pitch fonts do not say they are).
  const QFontMetrics metrics(m_view->font());
  QCOMPARE(metrics.horizontalAdvance(QLatin1Char('i')),
           metrics.horizontalAdvance(QLatin1Char('W')));
  QTest::keyClick(m_view.get(), Qt::Key_A);
  QVERIFY(m_view->document()->isModified());
  // Shift+Return starts a new line like Return, so the file gets a real line end.
  QTest::keyClick(m_view.get(), Qt::Key_Return, Qt::ShiftModifier);
  // The caret starts at 0, so "a" and the new line go in front of the loaded text, and the break
  // is written as CR LF because the file came with CR LF.
  QCOMPARE(m_view->fileBytes(), QByteArray("a\r\nselect 1;\r\n"));
}

void TestVemoView::typingStopsAtTheBufferLimit_data() {
  QTest::addColumn<QByteArray>("line");
  QTest::newRow("ascii") << QByteArray(78, 'x') + "\r\n";
  // Here the view's quick estimate allows three bytes for each letter, 119 for a line of 80, so
  // only its exact count can let the last byte in.
  QTest::newRow("two-byte letters") << QByteArray("\xC3\xA9").repeated(39) + "\r\n";
}

void TestVemoView::typingStopsAtTheBufferLimit() {
  QFETCH(QByteArray, line);
  // Lines of 80 bytes with their CR LF; filled to one byte short.
  QByteArray text = line.repeated(int(kEditBufferLimit / 80));
  // A remainder of r bytes over the 80-byte lines gets r - 1 letters, so the limit must not be a
  // multiple of 80.
  text += QByteArray(int(kEditBufferLimit - 1 - std::size_t(text.size())), 'x');
  QVERIFY(m_view->loadFile(text));
  QCOMPARE(m_view->textLength(), kEditBufferLimit - 1);
  // A two-byte letter would pass the limit; a one-byte letter fills it.
  QKeyEvent eacute(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("\xC3\xA9"));
  QApplication::sendEvent(m_view.get(), &eacute);
  QCOMPARE(m_view->textLength(), kEditBufferLimit - 1);
  QTest::keyClick(m_view.get(), Qt::Key_A);
  QCOMPARE(m_view->textLength(), kEditBufferLimit);
  QTest::keyClick(m_view.get(), Qt::Key_B);
  QApplication::clipboard()->setText("c");
  // Pasting reaches the length check through insertFromMimeData, not through the key handler; if
  // either "b" or "c" got in, the length would be one above the limit.
  m_view->paste();
  QCOMPARE(m_view->textLength(), kEditBufferLimit);
}

void TestVemoView::beautifyGrowsATextPastFourMegabytes() {
  // Formatting makes this text half as long again, more than the 4 MiB the
  // buffer once held.
  const QByteArray statement = "select a, b from t where x = 1;\r\n";
  // The statement is 33 bytes, so this makes 127100 copies, 4194300 bytes, just under 4 MiB. To
  // pass 6 MiB each must grow to about 50 bytes on average.
  QVERIFY(m_view->loadFile(statement.repeated(4 * 1024 * 1024 / int(statement.size()))));
  m_view->runCommand(ID_BEAUTIFY);
  QVERIFY(m_prompter.prompts().empty());
  QVERIFY(m_view->textLength() > 6 * 1024 * 1024);
  QVERIFY(m_view->text().starts_with("SELECT"));
}

void TestVemoView::printedLinesWrapWithinThePage() {
  const QString longLine =
      "select o.order_id, o.customer_id, o.order_date, c.name, c.city, c.country_code"
      " from orders o join customers c on c.customer_id = o.customer_id;";
  m_view->setPlainText("short line\n" + longLine + "\n\tlast");
  const std::unique_ptr<QTextDocument> printed = printableDocument(m_view.get(), false);
  QCOMPARE(printed->defaultFont(), m_view->document()->defaultFont());
  // A page a third as wide as the long line: every line fits inside it and
  // the lines together hold every character of the text.
  const qreal pageWidth = QFontMetricsF(printed->defaultFont()).horizontalAdvance(longLine) / 3;
  printed->setPageSize(QSizeF(pageWidth, 10000));
  // Asking for the size makes the layout run; the loop below reads the lines it produced.
  printed->documentLayout()->documentSize();
  const qreal textWidth = pageWidth - 2 * printed->documentMargin();
  QStringList lines;
  for (QTextBlock block = printed->begin(); block.isValid(); block = block.next()) {
    QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      // The extra unit allows for rounding in the font metrics.
      QVERIFY(line.naturalTextWidth() <= textWidth + 1);
      lines << block.text().mid(line.textStart(), line.textLength());
    }
  }
  // The two short lines, and at least three pieces of a line three times as wide as the page.
  QVERIFY(lines.size() >= 5);
  // Blanks are left out on both sides, and so are the line breaks, which the joined pieces do not
  // contain.
  QCOMPARE(lines.join(QString()).remove(' '), m_view->toPlainText().remove('\n').remove(' '));

  // Print Selection prints the selected text only, wrapped the same way.
  m_view->setSelection(12, 12 + 40);  // byte offsets: the first line ends in CR LF
  const std::unique_ptr<QTextDocument> selected = printableDocument(m_view.get(), true);
  // Byte 12 is the start of the long line: 10 letters of "short line" and CR LF. The line is
  // ASCII, so 40 bytes are 40 characters.
  QCOMPARE(selected->toPlainText(), longLine.left(40));
  QCOMPARE(selected->defaultTextOption().wrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void TestVemoView::findAndReplaceWorkOnTheText() {
  m_view->loadFile("select a from t;\nselect b From u;");
  // Find Next with nothing searched for yet opens Find; then it searches again.
  m_view->runCommand(ID_EDIT_REPEAT);
  auto* dialog = m_view->findChild<CFindReplaceDlg*>();
  QVERIFY(dialog && dialog->isVisible());
  QCOMPARE(dialog->windowTitle(), QStringLiteral("Find"));
  QVERIFY(!m_view->textCursor().hasSelection());
  dialog->setFindText("from");
  m_view->runCommand(ID_EDIT_REPEAT);
  QCOMPARE(m_view->textCursor().selectionStart(), 9);
  QVERIFY(dialog->findNext());  // letter case is ignored unless asked for
  QCOMPARE(m_view->textCursor().selectedText(), QStringLiteral("From"));
  // The last match is already selected, and the search does not wrap round to the first one.
  QVERIFY(!dialog->findNext());
  // A single id also shows that opening the dialog and the two successful searches raised no
  // message.
  QCOMPARE(m_prompter.ids(), std::vector<std::string>{"find.not-found"});

  // Replace All is one edit that one Undo takes back.
  QCOMPARE(CFindReplaceDlg::showFor(m_view.get(), m_prompter, true), dialog);
  dialog->setReplaceText("FROM");
  // Both matches count although the last search ended at the second one, and "From" is replaced
  // despite its capital.
  QCOMPARE(dialog->replaceAll(), 2);
  QCOMPARE(m_view->document()->toPlainText(), QStringLiteral("select a FROM t;\nselect b FROM u;"));
  m_view->undo();
  QCOMPARE(m_view->document()->toPlainText(), QStringLiteral("select a from t;\nselect b From u;"));
}

void TestVemoView::beautifyFormatsTheSelectionInPlace() {
  // Letters of two bytes before the selection check the byte offsets.
  const QByteArray before = "-- caf\xC3\xA9 \xC3\xA9t\xC3\xA9\n";
  const QByteArray sql = "select a, b from t where x = 1;";
  const QByteArray after = "\n-- end\n";
  m_view->loadFile(before + sql + after);
  // Counted in UTF-16 units, as cursor positions are: 12 here, while the same place in the buffer
  // is byte 16, with three two-byte letters and one added CR.
  const int start = QString::fromUtf8(before).size();
  QTextCursor cursor = m_view->textCursor();
  cursor.setPosition(start);
  cursor.setPosition(start + sql.size(), QTextCursor::KeepAnchor);
  m_view->setTextCursor(cursor);
  format_options().starting_indent = 3;

  QVERIFY(m_view->runCommand(ID_BEAUTIFY));

  // The message expression can be evaluated even when the check passes, so front() is guarded
  // against an empty list.
  QVERIFY2(m_prompter.prompts().empty(),
           m_prompter.ids().empty() ? "" : m_prompter.ids().front().c_str());
  const QString text = m_view->document()->toPlainText();
  // selectedText() separates lines with U+2029; they become '\n' to compare with toPlainText().
  const QString selected =
      m_view->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n');
  QVERIFY(text.startsWith(QString::fromUtf8(before)));
  QVERIFY(text.endsWith(QString::fromUtf8(after)));
  QCOMPARE(m_view->textCursor().selectionStart(), start);
  // The selection must cover exactly what now stands between the two comments, whatever its new
  // length. The trailing text is ASCII, so its byte count serves as a character count.
  QCOMPARE(text.mid(start, text.size() - start - after.size()), selected);
  QVERIFY(selected.contains("SELECT") && selected.contains("FROM"));
  QVERIFY(m_view->document()->isModified());
  // Formatting a selection must leave the user's own indent setting as it was.
  QCOMPARE(format_options().starting_indent, int16_t(3));
}

void TestVemoView::beautifyFormatsTheWholeTextAndCannotBeUndone() {
  m_view->loadFile("select a, b from t where x = 1;\n");
  QVERIFY(m_view->isCommandEnabled(ID_BEAUTIFY));
  QVERIFY(m_view->runCommand(ID_BEAUTIFY));
  const QString formatted = m_view->document()->toPlainText();
  QVERIFY(formatted.contains("SELECT"));
  QVERIFY(!m_view->textCursor().hasSelection());
  // Replacing the whole text empties the undo history: Undo keeps the result.
  QVERIFY(!m_view->isCommandEnabled(ID_EDIT_UNDO));
  m_view->runCommand(ID_EDIT_UNDO);
  QCOMPARE(m_view->document()->toPlainText(), formatted);
  // The LF file stays an LF file.
  QVERIFY(!m_view->fileBytes().contains('\r'));

  // With no text there is nothing to format, so both commands are disabled.
  m_view->loadFile("");
  QVERIFY(!m_view->isCommandEnabled(ID_BEAUTIFY));
  QVERIFY(!m_view->isCommandEnabled(ID_BEAUTIFY_N_COPY));
}

void TestVemoView::pasteBeautifiedIsUndoneByUndo() {
  m_view->loadFile("-- x\n");
  m_view->setSelection(5, 5);
  QApplication::clipboard()->setText("select a from t;");
  QVERIFY(m_view->runCommand(ID_PASTE_BEAUTIFIED));
  // The command leaves the formatted text on the clipboard, so this is no longer the text set
  // above.
  const QString pasted = QApplication::clipboard()->text();
  QVERIFY(pasted.contains("SELECT"));
  // The clipboard text may have CR LF where the document has '\n'. A copy is converted because
  // replace() changes the string it is called on.
  QCOMPARE(m_view->document()->toPlainText(), "-- x\n" + QString(pasted).replace("\r\n", "\n"));
  // A single Undo must take back the whole paste, however many lines it has.
  m_view->runCommand(ID_EDIT_UNDO);
  QCOMPARE(m_view->document()->toPlainText(), QStringLiteral("-- x\n"));
}

// Supplies main() with a QApplication, which widgets and the clipboard need. The moc output is
// included below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestVemoView)
#include "tst_vemo_view.moc"
