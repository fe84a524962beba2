// The setup program's windows offscreen: the progress dialog's use count and
// setters, the message pump with F3 and the Cancel button leading to the exit
// question and the quit, and the message boxes' captions, icons and buttons.
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "installer/session/setup_texts.h"
#include "installer/ui/setup_ui_test_support.h"
#include "installer/ui/setup_windows.h"

using namespace vemo::setup;

namespace {

// Drives a SetupWindows that init builds anew for each test, on a session image holding just a
// dialog caption. A test hands its answers to ModalAnswers before the call that shows the box,
// because a modal box holds up that call until a button is pressed. F3 or a click raises the exit
// request, and its outcome is read from wsPumpMessages. postF3 queues the key rather than sending
// it, so it has no effect until events are processed, and Qt's event queue owns and deletes the
// event.
void postF3(QWidget* target) {
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier));
}

}  // namespace

class TestSetupWindows : public QObject {
  Q_OBJECT

 private:
  // Declared before m_windows, so it is destroyed after the windows that were built on it.
  SetupSession m_session;
  std::unique_ptr<SetupWindows> m_windows;

 private slots:
  void init() {
    // The session is replaced before the windows are built, so no state carries over from the
    // previous test and the caption is loaded by the time a dialog needs it.
    m_session = SetupSession();
    QVERIFY(infLoadBytes(m_session.image, "[dialog]\ncaption=\"Vemo Setup\"\n"));
    m_windows = std::make_unique<SetupWindows>(m_session);
  }

  // QtTest runs this after a failed test too, so no windows are alive when the next init assigns a
  // new session.
  void cleanup() { m_windows.reset(); }

  void progressDialogLivesWhileItIsInUse() {
    // With no dialog open, each of the four setters refuses with false.
    QVERIFY(!m_windows->wsSetProgressText(kPhaseLine, "x"));
    QVERIFY(!m_windows->wsSetProgressRange(10));
    QVERIFY(!m_windows->wsSetProgressPos(1));
    QVERIFY(!m_windows->wsAdvanceProgress(1));

    m_windows->wsOpenProgress();
    ProgressDlg* dialog = m_windows->progressDialog();
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QString("Vemo Setup"));
    QVERIFY(m_windows->wsSetProgressRange(7));
    QVERIFY(m_windows->wsSetProgressPos(3));
    QVERIFY(m_windows->wsAdvanceProgress(2));
    QCOMPARE(dialog->bar()->range(), std::uint16_t{7});
    // Position 3 advanced by 2 gives 5, within the range of 7.
    QCOMPARE(dialog->bar()->position(), std::uint16_t{5});
    QVERIFY(m_windows->wsSetProgressText(kPhaseLine, "Setup is copying files..."));
    // An overlong text is cut, not refused: 250 characters go in, the call returns true, and 199
    // are found in the line below.
    QVERIFY(m_windows->wsSetProgressText(kTitleLine, std::string(250, 'v')));
    // The dialog is open here, so the refusal comes from 401 not being one of its lines.
    QVERIFY(!m_windows->wsSetProgressText(401, "not a line"));
    QCOMPARE(dialog->line(kPhaseLine)->text(), QString("Setup is copying files..."));
    QCOMPARE(dialog->line(kTitleLine)->text(), QString(199, 'v'));
    QCOMPARE(dialog->line(kDescriptionLine)->text(), QString());

    // A nested open keeps the dialog and its lines, with the bar back at 0 of 100.
    m_windows->wsOpenProgress();
    QCOMPARE(m_windows->progressDialog(), dialog);
    QCOMPARE(dialog->bar()->range(), std::uint16_t{100});
    QCOMPARE(dialog->bar()->position(), std::uint16_t{0});
    QCOMPARE(dialog->line(kPhaseLine)->text(), QString("Setup is copying files..."));
    // Two opens need two closes: the first takes the uses from 2 to 1 and keeps the dialog, the
    // second takes them to 0 and removes it.
    QVERIFY(m_windows->wsCloseProgress());
    QCOMPARE(m_windows->progressDialog(), dialog);
    QVERIFY(m_windows->wsCloseProgress());
    QVERIFY(m_windows->progressDialog() == nullptr);
    QVERIFY(!m_windows->wsSetProgressPos(1));

    // A close too many leaves nothing to close, and the next open shows again.
    QVERIFY(m_windows->wsCloseProgress());
    m_windows->wsOpenProgress();
    QVERIFY(m_windows->progressDialog() != nullptr);
  }

  void f3WhilePumpingAsksAndYesQuits() {
    m_windows->wsOpenProgress();
    // Nothing is pending yet, so the kQuitSeen further down can only come from the F3.
    QCOMPARE(m_windows->wsPumpMessages(), PumpResult::kNoQuit);
    ModalAnswers answers;
    answers.then("text432", pressBox(QMessageBox::Yes));
    postF3(m_windows->progressDialog());
    QCOMPARE(m_windows->wsPumpMessages(), PumpResult::kQuitSeen);
    QVERIFY(answers.done());
    // The one use was never closed; answering Yes took the dialog down.
    QVERIFY(m_windows->progressDialog() == nullptr);
    QVERIFY(!m_windows->wsSetProgressText(kPhaseLine, "gone"));
    // The quit was taken by that pump; the main window is gone, so F3 and
    // Cancel have nowhere to go.
    postF3(m_windows->mainWindow());
    QCOMPARE(m_windows->wsPumpMessages(), PumpResult::kNoQuit);
  }

  void cancelButtonAsksAndNoCarriesOn() {
    m_windows->wsOpenProgress();
    m_windows->wsOpenProgress();  // the groups' use on top of the copy's
    ModalAnswers answers;
    // The answers are in the order of the clicks: No for the first question, Yes for the second.
    answers.then("text432", pressBox(QMessageBox::No)).then("text432", pressBox(QMessageBox::Yes));
    clickControl(m_windows->progressDialog(), 2);
    QCOMPARE(m_windows->wsPumpMessages(), PumpResult::kNoQuit);
    QVERIFY(m_windows->progressDialog() != nullptr);
    clickControl(m_windows->progressDialog(), 2);
    QCOMPARE(m_windows->wsPumpMessages(), PumpResult::kQuitSeen);
    QVERIFY(answers.done());
    // The dialog went with its owner although one use was left.
    QVERIFY(m_windows->progressDialog() == nullptr);
  }

  void f3InsideTheDiskPromptDoesNothingSpecial() {
    m_windows->wsOpenProgress();
    ModalAnswers answers;
    answers.then("dialog16", [](QWidget* dialog) {
      // This runs while wsAskDisk is still waiting. The key goes to the prompt's own edit field,
      // the prompt must survive it, and the click on control 1 then ends the prompt with kOk.
      QTest::keyClick(dialog->findChild<QLineEdit*>("control11"), Qt::Key_F3);
      QVERIFY(dialog->isVisible());
      clickControl(dialog, 1);
    });
    std::string directory = "/media/cdrom";
    QCOMPARE(m_windows->wsAskDisk('1', directory, {}), DiskAnswer::kOk);
    QVERIFY(answers.done());
    // No exit command is waiting: the pump shows no question.
    QCOMPARE(m_windows->wsPumpMessages(), PumpResult::kNoQuit);
    QVERIFY(answers.done());
    QVERIFY(m_windows->progressDialog() != nullptr);
  }

  void completionBoxLeavesTheProgressDialogInSight() {
    m_windows->wsOpenProgress();
    m_windows->wsSetProgressPos(100);
    // The frame geometry includes the title bar and borders, so the box may not cover those
    // either.
    const QRect progress = m_windows->progressDialog()->frameGeometry();
    QRect box;
    ModalAnswers answers;
    answers.then(QStringLiteral("text%1").arg(text_number(SetupText::kComplete)),
                 [&](QWidget* widget) {
                   // The geometry is read before the click, since the click closes the box and
                   // lets showSetupMessage return.
                   box = widget->frameGeometry();
                   static_cast<QMessageBox*>(widget)->button(QMessageBox::Ok)->click();
                 });
    m_windows->showSetupMessage(SetupText::kComplete);
    QVERIFY(answers.done());
    QVERIFY2(!box.intersects(progress), "the box covers the progress dialog");
    // QRect::bottom() is the last row inside the rectangle, so a box starting on the very next row
    // passes.
    QVERIFY(box.top() > progress.bottom());
    // QRect::center() rounds to whole pixels, so frames of odd and even width can differ by one
    // and still be centred.
    QVERIFY(qAbs(box.center().x() - progress.center().x()) <= 1);
  }

  void notCopiedBoxWarnsAndLeavesTheProgressDialogInSight() {
    m_windows->wsOpenProgress();
    const QRect progress = m_windows->progressDialog()->frameGeometry();
    // The values are copied out while the box is up and compared after the call returns, when the
    // box is no longer there to ask.
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QRect box;
    ModalAnswers answers;
    answers.then("notCopied", [&](QWidget* widget) {
      auto* message = static_cast<QMessageBox*>(widget);
      caption = message->windowTitle();
      text = message->text();
      icon = message->icon();
      box = widget->frameGeometry();
      message->button(QMessageBox::Ok)->click();
    });
    m_windows->showNotCopied("1 file was not copied:\n/opt/vemo/vemo");
    QVERIFY(answers.done());
    QCOMPARE(caption, QString("Setup Application"));
    QCOMPARE(text, QString("1 file was not copied:\n/opt/vemo/vemo"));
    QCOMPARE(icon, QMessageBox::Warning);
    QVERIFY2(!box.intersects(progress), "the box covers the progress dialog");
  }

  void messageBoxesCarryTheirCaptionsIconsAndButtons() {
    struct Case {
      SetupText text;
      const char* caption;
      QMessageBox::Icon icon;
      QMessageBox::StandardButtons buttons;
    };
    const Case cases[] = {
        {SetupText::kScriptMissing, "Setup Application", QMessageBox::Warning, QMessageBox::Ok},
        {SetupText::kNoMemory, "Setup Application", QMessageBox::Warning, QMessageBox::Ok},
        {SetupText::kComplete, "Setup Application", QMessageBox::NoIcon, QMessageBox::Ok},
        {SetupText::kNoSpace, "Install Error", QMessageBox::Warning, QMessageBox::Ok},
        {SetupText::kConfirmExit, "Install Error", QMessageBox::Warning,
         QMessageBox::Yes | QMessageBox::No},
    };
    for (const Case& c : cases) {
      QString caption, text;
      // No case expects Critical, so this start value cannot pass for an icon read from a box.
      // NoIcon could, because kComplete expects it.
      QMessageBox::Icon icon = QMessageBox::Critical;
      QMessageBox::StandardButtons buttons;
      ModalAnswers answers;
      answers.then(QStringLiteral("text%1").arg(text_number(c.text)), [&](QWidget* widget) {
        auto* box = static_cast<QMessageBox*>(widget);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        // Pressing Yes where the box offers it is what makes wsConfirmExit return true below.
        box->button(buttons & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok)->click();
      });
      // Three calls show these boxes: the exit question returns the answer, the space warning goes
      // through wsWarn, and the other texts through showSetupMessage.
      if (c.text == SetupText::kConfirmExit) {
        QVERIFY(m_windows->wsConfirmExit(c.text));
      } else if (c.text == SetupText::kNoSpace) {
        m_windows->wsWarn(c.text);
      } else {
        m_windows->showSetupMessage(c.text);
      }
      QVERIFY(answers.done());
      QCOMPARE(caption, QString(c.caption));
      QCOMPARE(text, QString::fromUtf8(setup_text(c.text).data()));
      QCOMPARE(icon, c.icon);
      QCOMPARE(buttons, c.buttons);
    }
  }
};

// Supplies main with an application object and runs the private slots as tests. The class is
// defined in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestSetupWindows)
#include "tst_setup_windows.moc"
