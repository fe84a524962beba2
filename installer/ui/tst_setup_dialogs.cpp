// The setup program's dialogs offscreen: texts substituted from the script and
// placement, the installation directory dialog with its exit question, the
// disk prompt and the copy error dialog with their answers.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "installer/ui/prepare_dialog.h"
#include "installer/ui/setup_ui_test_support.h"
#include "installer/ui/setup_windows.h"

using namespace vemo::setup;

namespace {

// Tests that open a modal dialog queue their answers in a ModalAnswers first, because the call
// under test returns only after the dialog has closed. The answers run inside that call's event
// loop, where they copy what the dialog shows into locals, type, and click. The copied values and
// the result are compared after the call, when answers.done() also confirms that the queued
// windows appeared in order.
constexpr std::string_view kScript =
    "[dialog]\n"
    "caption=\"Vemo Setup\"\n"
    "[data]\n"
    "defdir=/opt/Vemo\n"
    "[disks]\n"
    "1=.,\"Vemo Disk 1\"\n"
    "2=disk2\n";

// A control that is absent, or neither a label nor a line edit, fails both casts and gives a
// placeholder such as "<no control 13>", so a test can tell a missing control from an empty one.
QString controlText(QWidget* dialog, int id) {
  QWidget* control = dialog->findChild<QWidget*>(QStringLiteral("control%1").arg(id));
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
  return QStringLiteral("<no control %1>").arg(id);
}

void typeInto(QWidget* dialog, int id, const QString& text) {
  dialog->findChild<QLineEdit*>(QStringLiteral("control%1").arg(id))->setText(text);
}

}  // namespace

class TestDialogs : public QObject {
  Q_OBJECT

 private:
  SetupSession m_session;
  // Declared after m_session, to which it keeps a reference, so it is destroyed first.
  std::unique_ptr<SetupWindows> m_windows;

 private slots:
  void init() {
    m_session = SetupSession();
    QVERIFY(infLoadBytes(m_session.image, kScript));
    m_windows = std::make_unique<SetupWindows>(m_session);
  }

  // Drops the windows, and with them their application-wide event filter, before the next init
  // overwrites the session they refer to.
  void cleanup() { m_windows.reset(); }

  // A text is replaced when both its section and its key exist: dialog.colour lacks the key,
  // nowhere.caption the section. The label inside the group box shows that nested controls are
  // reached too.
  void dottedTextsNamingAKeyAreReplaced() {
    QDialog dialog;
    dialog.setWindowTitle("dialog.caption");
    auto* group = new QGroupBox(&dialog);
    auto* nested = new QLabel("data.defdir", group);
    auto* missingKey = new QPushButton("dialog.colour", &dialog);
    auto* missingSection = new QLabel("nowhere.caption", &dialog);
    auto* plain = new QLabel("Copy to:", &dialog);
    infSubstituteTexts(m_session.image, &dialog);
    QCOMPARE(dialog.windowTitle(), QString("Vemo Setup"));
    QCOMPARE(nested->text(), QString("/opt/Vemo"));
    QCOMPARE(missingKey->text(), QString("dialog.colour"));
    QCOMPARE(missingSection->text(), QString("nowhere.caption"));
    QCOMPARE(plain->text(), QString("Copy to:"));
  }

  // On an 800 by 600 screen at the origin the dialog lands at x = (800 - 300) / 2 = 250 and y =
  // (600 - 120) / 3 = 160.
  void preparedDialogSitsAThirdDownTheScreen() {
    QWidget* main = m_windows->mainWindow();
    // Disabled beforehand so the last check can show that preparing the dialog enables it.
    main->setEnabled(false);
    QDialog dialog(main);
    dialog.setFixedSize(300, 120);
    wsPrepareDialog(&dialog, m_session.image, main);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(dialog.pos(), QPoint(screen.x() + (screen.width() - 300) / 2,
                                  screen.y() + (screen.height() - 120) / 3));
    QCOMPARE(dialog.size(), QSize(300, 120));
    QVERIFY(main->isEnabled());
  }

  void continueTakesTheTypedDirectoryAsTyped() {
    QString shown, title;
    int caret = -1;
    bool selected = true;
    ModalAnswers answers;
    answers.then("dialog11", [&](QWidget* dialog) {
      shown = controlText(dialog, 200);
      title = dialog->windowTitle();
      caret = dialog->findChild<QLineEdit*>("control200")->cursorPosition();
      selected = dialog->findChild<QLineEdit*>("control200")->hasSelectedText();
      // A failed comparison leaves only this lambda, before the click; ModalAnswers then ends the
      // dialog after its five seconds and done() turns false.
      QCOMPARE(controlText(dialog, 105), QString("Click Continue to begin the installation."));
      typeInto(dialog, 200, "/home/Ann/Vemo Apps");
      clickControl(dialog, 1);
    });
    std::string install_dir = "unchanged";
    QCOMPARE(m_windows->runInstallDialog(install_dir), InstallAnswer::kContinue);
    QVERIFY(answers.done());
    QCOMPARE(shown, QString("/opt/Vemo"));
    QCOMPARE(caret, shown.size());
    QVERIFY(!selected);
    QCOMPARE(title, QString("Vemo Setup"));
    QCOMPARE(install_dir, std::string("/home/Ann/Vemo Apps"));
  }

  // The second dialog11 step matches the dialog again once the box has closed. Going on with
  // Continue then proves that No led back to a usable dialog with the typed path intact.
  void cancelAnsweredNoKeepsTheTypedText() {
    QString after_no;
    QMessageBox::StandardButton default_button = QMessageBox::NoButton;
    ModalAnswers answers;
    answers
        .then("dialog11",
              [](QWidget* dialog) {
                typeInto(dialog, 200, "/srv/Typed");
                clickControl(dialog, 2);
              })
        .then("text432",
              [&](QWidget* box) {
                // Kept as the enum value because the button itself is gone once the box closes.
                default_button = static_cast<QMessageBox*>(box)->standardButton(
                    static_cast<QMessageBox*>(box)->defaultButton());
                pressBox(QMessageBox::No)(box);
              })
        .then("dialog11", [&](QWidget* dialog) {
          after_no = controlText(dialog, 200);
          clickControl(dialog, 1);
        });
    std::string install_dir;
    QCOMPARE(m_windows->runInstallDialog(install_dir), InstallAnswer::kContinue);
    QVERIFY(answers.done());
    QCOMPARE(default_button, QMessageBox::No);
    QCOMPARE(after_no, QString("/srv/Typed"));
    QCOMPARE(install_dir, std::string("/srv/Typed"));
  }

  // A cancelled dialog leaves the caller's string alone, hence the recognisable starting value.
  void cancelAnsweredYesEndsCancelled() {
    ModalAnswers answers;
    answers.then("dialog11", [](QWidget* dialog) { clickControl(dialog, 2); })
        .then("text432", pressBox(QMessageBox::Yes));
    std::string install_dir = "kept";
    QCOMPARE(m_windows->runInstallDialog(install_dir), InstallAnswer::kCancelled);
    QVERIFY(answers.done());
    QCOMPARE(install_dir, std::string("kept"));
  }

  // The directory argument works both ways: its value fills the edit field, and OK replaces it
  // with the typed one.
  void diskPromptShowsTheLabelAndTakesTheDirectory() {
    QString label, shown, note;
    ModalAnswers answers;
    answers.then("dialog16", [&](QWidget* dialog) {
      label = controlText(dialog, 12);
      shown = controlText(dialog, 11);
      note = controlText(dialog, 13);
      typeInto(dialog, 11, "/media/Disk1");
      clickControl(dialog, 1);
    });
    std::string directory = "/media/cdrom";
    QCOMPARE(m_windows->wsAskDisk('1', directory, {}), DiskAnswer::kOk);
    QVERIFY(answers.done());
    QCOMPARE(label, QString("Vemo Disk 1"));
    QCOMPARE(shown, QString("/media/cdrom"));
    // The placeholder proves that without a missing pattern the note control is not there at all,
    // not merely empty.
    QCOMPARE(note, QString("<no control 13>"));
    QCOMPARE(directory, std::string("/media/Disk1"));
  }

  void diskPromptSaysWhatATypedFolderLacks() {
    QString note, shown;
    ModalAnswers answers;
    answers.then("dialog16", [&](QWidget* dialog) {
      note = controlText(dialog, 13);
      shown = controlText(dialog, 11);
      clickControl(dialog, 2);
    });
    std::string directory = "/media/usb";
    QCOMPARE(m_windows->wsAskDisk('1', directory, "examples/?*.sql"), DiskAnswer::kCancel);
    QVERIFY(answers.done());
    QCOMPARE(note, QString("examples/?*.sql was not found in the folder below."));
    QCOMPARE(shown, QString("/media/usb"));
  }

  void diskPromptWithoutLabelStillAsksAndCancels() {
    // Disk 2 has a directory but no label; disk 7 has no entry at all.
    for (const char designator : {'2', '7'}) {
      QString label = "<not shown>";
      ModalAnswers answers;
      answers.then("dialog16", [&](QWidget* dialog) {
        label = controlText(dialog, 12);
        typeInto(dialog, 11, "/elsewhere");
        clickControl(dialog, 2);
      });
      std::string directory = "/media/cdrom/disk2";
      QCOMPARE(m_windows->wsAskDisk(designator, directory, {}), DiskAnswer::kCancel);
      QVERIFY(answers.done());
      // Empty means that the label control exists but has no text; an absent one would give "<no
      // control 12>".
      QCOMPARE(label, QString());
      QCOMPARE(directory, std::string("/media/cdrom/disk2"));
    }
  }

  void errorDialogShowsTheMessageAndGivesEachAnswer() {
    const std::pair<int, ErrorAnswer> buttons[] = {
        {5, ErrorAnswer::kRetry}, {6, ErrorAnswer::kIgnore}, {4, ErrorAnswer::kExit}};
    for (const auto& [button, result] : buttons) {
      QString title, message;
      ModalAnswers answers;
      // The init-capture copies button, since a structured binding cannot be captured directly
      // before C++20.
      answers.then("dialog19", [&, button = button](QWidget* dialog) {
        title = dialog->windowTitle();
        message = controlText(dialog, 4001);
        // Escape offers no way out of the question.
        QTest::keyClick(dialog, Qt::Key_Escape);
        // Checked before the click because a dialog closed by Escape normally yields 0, which
        // runDialog's callers read as Exit.
        QVERIFY(dialog->isVisible());
        clickControl(dialog, button);
      });
      QCOMPARE(m_windows->wsReportError(6, "/media/cdrom/VEMO.EXE"), result);
      QVERIFY(answers.done());
      QCOMPARE(title, QString("File Copy Error"));
      QCOMPARE(message, QString("DOS Error #6\n/media/cdrom/VEMO.EXE"));
    }
  }

  // Uses the same dialog as wsReportError, so the button ids match: 5 is Retry.
  void folderErrorNamesTheFolderAndTheReason() {
    QString message;
    ModalAnswers answers;
    answers.then("dialog19", [&](QWidget* dialog) {
      message = controlText(dialog, 4001);
      clickControl(dialog, 5);
    });
    QCOMPARE(m_windows->wsReportFolderError("/opt/vemo", "Permission denied"), ErrorAnswer::kRetry);
    QVERIFY(answers.done());
    QCOMPARE(message, QString("Unable to create the folder\n/opt/vemo\nPermission denied"));
  }
};

// Supplies the QApplication that must exist before init constructs SetupWindows.
QTEST_MAIN(TestDialogs)
#include "tst_setup_dialogs.moc"
