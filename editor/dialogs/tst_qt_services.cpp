// The running program's message boxes and clipboard offscreen: titles, texts,
// icons and answers of QtPrompter, and the clipboard's text and line ends.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "editor/dialogs/dialog_frame.h"
#include "editor/dialogs/qt_clipboard.h"
#include "editor/dialogs/qt_prompter.h"

using namespace vemo;

// Runs QtPrompter and QtClipboard against real Qt widgets and reads back what they showed or
// stored. A prompter call returns only once its box is answered, so each test calls
// answerNextBox() first; the answer then runs inside the box's own event loop. That step copies
// the box's contents into the fields below, which the test compares after the prompter has
// returned.
class TestQtServices : public QObject {
  Q_OBJECT

 private:
  // Presses the button of the next message box and notes what the box showed.
  void answerNextBox(QMessageBox::StandardButton button) {
    // The zero timer fires only when an event loop next runs, which is the one the box starts.
    // Queued after the prompter call, it would never get its turn.
    QTimer::singleShot(0, this, [this, button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      // The order is id, title, text; tests that need only the text read index 2.
      m_seen = {box->objectName(), box->windowTitle(), box->text()};
      m_details = box->detailedText();
      m_icon = box->icon();
      m_width = box->width();
      box->button(button)->click();
    });
  }

  // Copies are kept, not the box, and each new box overwrites them.
  QStringList m_seen;
  QString m_details;
  QMessageBox::Icon m_icon = QMessageBox::NoIcon;
  int m_width = 0;

 private slots:
  void messageShowsTitleTextAndIcon() {
    QtPrompter prompter;
    answerNextBox(QMessageBox::Ok);
    prompter.message("range", "Please enter an integer between -4 and 256.",
                     PromptIcon::Exclamation);
    QCOMPARE(m_seen, (QStringList{"range", "Vemo Windows Application",
                                  "Please enter an integer between -4 and 256."}));
    QCOMPARE(m_icon, QMessageBox::Warning);
  }

  void longTextShowsItsFirstLinesAndTheWholeInTheDetails() {
    QtPrompter prompter;
    QStringList lines{"300 of 300 files were not formatted:"};
    for (int i = 0; i < 300; ++i)
      lines << QStringLiteral("/sql/%1.sql: No such file or directory").arg(i);
    answerNextBox(QMessageBox::Ok);
    prompter.message("batch.files-not-formatted", lines.join('\n').toStdString());
    // Of 301 lines the box shows 20, the heading and files 0 to 18, then a line of dots.
    QCOMPARE(m_seen.value(2), lines.first(20).join('\n') + "\n...");
    QCOMPARE(m_details, lines.join('\n'));

    // Exactly 20 lines is the largest text shown whole, with no dots and no details.
    answerNextBox(QMessageBox::Ok);
    prompter.message("short", lines.first(20).join('\n').toStdString());
    QCOMPARE(m_seen.value(2), lines.first(20).join('\n'));
    QVERIFY(m_details.isEmpty());
  }

  void boxIsWideEnoughForItsTitle() {
    // A short text would make a box narrower than its title bar's needs.
    QtPrompter prompter;
    answerNextBox(QMessageBox::Ok);
    prompter.message("short", "OK?");
    const QString title = QStringLiteral("Vemo Windows Application");
    QFont bold = QApplication::font();
    bold.setBold(true);
    // Guards the next check: a title bar width of next to nothing would let any box pass.
    QVERIFY(titleBarWidth(title) > QFontMetrics(bold).horizontalAdvance(title) + 50);
    QVERIFY2(m_width >= titleBarWidth(title), qPrintable(QString::number(m_width)));
  }

  void questionsReturnTheButtonPressed() {
    QtPrompter prompter;
    const std::pair<QMessageBox::StandardButton, PromptAnswer> answers[] = {
        {QMessageBox::Yes, PromptAnswer::Yes},
        {QMessageBox::No, PromptAnswer::No},
        {QMessageBox::Cancel, PromptAnswer::Cancel}};
    for (const auto& [button, answer] : answers) {
      answerNextBox(button);
      QCOMPARE(prompter.askYesNoCancel("save", "Save changes to Sql1?"), answer);
    }
  }

  void modalWindowComesBackWhenMinimised() {
    // Called twice, so the test also covers repeated installation.
    keepModalWindowsShown(*QCoreApplication::instance());
    keepModalWindowsShown(*QCoreApplication::instance());
    QDialog modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    modal.setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(!modal.isMinimized());
    // A window that blocks nothing may stay minimised.
    QDialog modeless;
    modeless.show();
    modeless.setWindowState(Qt::WindowMinimized);
    // Gives a mistaken restore time to happen; an immediate check could pass too early.
    QTest::qWait(20);
    QVERIFY(modeless.isMinimized());
  }

  void clipboardTextUsesUnixLineEnds() {
    QtClipboard clipboard;
    clipboard.setText("SELECT a \r\nFROM   t\xc3\xa9 \r\n");
    QVERIFY(clipboard.hasText());
    // Reads Qt's clipboard directly, so setText() is checked apart from text(). Blanks before the
    // line ends stay.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString::fromUtf8("SELECT a \nFROM   t\xc3\xa9 \n"));
    QCOMPARE(clipboard.text(), std::string("SELECT a \nFROM   t\xc3\xa9 \n"));
    clipboard.empty();
    QVERIFY(!clipboard.hasText());
  }
};

QTEST_MAIN(TestQtServices)
#include "tst_qt_services.moc"
