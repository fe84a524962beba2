// An embedded object's window in the main frame, without a bus: menu 5 and
// accelerator table 5 while it is active, Ctrl+S as Update there and as Save
// elsewhere, Save Copy As, its title, and a close asked for by the container.
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "editor/core/editor_core_test_support.h"
#include "editor/server/embedded_object.h"
#include "editor/ui/editor_ui_test_support.h"
#include "editor/ui/main_frame.h"
#include "editor/ui/vemo_doc.h"
#include "editor/ui/vemo_view.h"
#include "engine/format_engine.h"

using namespace vemo;

namespace {

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QMultiMap<QString, int> frameKeys(CMainFrame& frame) {
  QMultiMap<QString, int> keys;
  for (QAction* action : frame.actions()) {
    for (const QKeySequence& key : action->shortcuts())
      keys.insert(key.toString(), action->data().toInt());
  }
  return keys;
}

QAction* actionOf(CMainFrame& frame, int id) {
  for (QAction* action : frame.findChildren<QAction*>()) {
    if (action->data().toInt() == id && !action->text().isEmpty()) return action;
  }
  return nullptr;
}

}  // namespace

class TestEmbeddedWindow : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void menuFiveAndAcceleratorTableFiveWhileTheObjectsWindowIsActive();
  void ctrlSUpdatesTheContainerThereAndSavesElsewhere();
  void saveCopyAsWritesAFileAndTheObjectStaysEmbedded();
  void containerCloseSendsPendingChangesWithoutAsking();
  void textTooLargeForAWindowIsRefused();

 private:
  QString path(const QString& name) const { return m_dir->filePath(name); }
  CVemoDoc* openObject();

  std::unique_ptr<QTemporaryDir> m_dir;
  RecordingPrompter m_prompter;
  std::unique_ptr<CMainFrame> m_frame;
  std::unique_ptr<EmbeddedObject> m_object;
  QString m_savePath;
};

void TestEmbeddedWindow::init() {
  m_dir = std::make_unique<QTemporaryDir>();
  qputenv("VEMO_PROFILE_DIR", m_dir->path().toLocal8Bit());
  format_options() = FormatOptions{};
  m_prompter = RecordingPrompter{};
  m_frame = std::make_unique<CMainFrame>(m_prompter);
  QVERIFY(m_frame->create());
  m_frame->setFileChooser({[](QWidget*) { return QString(); },
                           [this](QWidget*, const QString&) { return m_savePath; }});
  m_object =
      std::make_unique<EmbeddedObject>(QStringLiteral("/Vemo/Document/1"), QStringLiteral(":1.5"));
  m_object->setHostNames(QStringLiteral("Report Writer"), QStringLiteral("Report 1"));
  m_object->setData("select a from t;\n");
}

void TestEmbeddedWindow::cleanup() {
  m_frame.reset();
  m_object.reset();
}

CVemoDoc* TestEmbeddedWindow::openObject() {
  if (!m_frame->openWindow(*m_object)) return nullptr;
  return m_frame->activeDocument();
}

void TestEmbeddedWindow::menuFiveAndAcceleratorTableFiveWhileTheObjectsWindowIsActive() {
  QVERIFY(!m_frame->isVisible());
  CVemoDoc* doc = openObject();
  QVERIFY(doc && doc->embeddedObject() == m_object.get());
  QVERIFY(m_object->isOpen());
  // The frame of a server started hidden shows with the object.
  QVERIFY(m_frame->isVisible());
  QCOMPARE(m_frame->mdiArea()->currentSubWindow()->windowTitle(),
           QStringLiteral("Sql1 in Report 1"));
  QCOMPARE(m_frame->windowTitle(), QStringLiteral("Vemo Windows Application - Sql1 in Report 1"));
  QCOMPARE(doc->view()->toPlainText(), QStringLiteral("select a from t;\n"));

  QCOMPARE(m_frame->menuResource(), kMenuEmbedded);
  // clang-format off
  const QStringList menu5 = {
      "[&File]", "57600 &New\tCtrl+N", "57601 &Open...\tCtrl+O", "57602 &Close\tCtrl+F4", "57609 &Update\tCtrl+S",
      "57610 Save Copy &As...", "-", "57607 &Print...\tCtrl+P", "57608 Print Pre&view", "57606 P&rint Setup...",
      "-", "57616 Recent File (grayed)", "-", "57665 E&xit",
      "[&Edit]", "57643 &Undo\tCtrl+Z", "-", "57635 Cu&t\tCtrl+X", "57634 &Copy\tCtrl+C", "57637 &Paste\tCtrl+V",
      "[Beautify]", "32771 &Beautify", "32778 Beautify &N Copy",
      "[Options]", "32780 Beautify &Options", "32781 Save Options",
      "[&View]", "59392 &Toolbar", "59393 &Status Bar",
      "[&Window]", "57648 &New Window", "57650 &Cascade", "57651 &Tile", "57649 &Arrange Icons",
      "[&Help]", "57666 &Index", "57667 &Using Help", "-", "57664 &About Vemo...",
  };
  // clang-format on
  QCOMPARE(describe(m_frame->menuBar()), menu5);
  const QMultiMap<QString, int> table5 = {
      {"Ctrl+N", 57600}, {"Ctrl+O", 57601},        {"Ctrl+S", 57609},   {"Ctrl+P", 57607},
      {"Ctrl+Z", 57643}, {"Alt+Backspace", 57643}, {"Ctrl+X", 57635},   {"Shift+Del", 57635},
      {"Ctrl+C", 57634}, {"Ctrl+Ins", 57634},      {"Ctrl+V", 57637},   {"Shift+Ins", 57637},
      {"F6", 57680},     {"Shift+F6", 57681},      {"Shift+F1", 57668}, {"F1", 57669},
  };
  // Beside table 5, the desktop's keys for Find, Find Next, Replace and Close.
  const QMultiMap<QString, int> keys = frameKeys(*m_frame);
  for (auto it = table5.cbegin(); it != table5.cend(); ++it)
    QCOMPARE(keys.values(it.key()), QList<int>{it.value()});
  QCOMPARE(keys.values("Ctrl+F4"), QList<int>{ID_FILE_CLOSE});
  QCOMPARE(keys.values("Ctrl+F"), QList<int>{ID_EDIT_FIND});
  QVERIFY(actionOf(*m_frame, ID_FILE_UPDATE)->isEnabled());
  QVERIFY(actionOf(*m_frame, ID_FILE_SAVE_COPY_AS)->isEnabled());
  // A document has one view only: there is no second window to open on it.
  QVERIFY(!actionOf(*m_frame, ID_WINDOW_NEW)->isEnabled());

  // New acts as in the editor's own menus, and its window has menu 3 and table 2.
  m_frame->runCommand(ID_FILE_NEW);
  QCOMPARE(m_frame->activeDocument()->title(), QStringLiteral("Sql2"));
  QCOMPARE(m_frame->menuResource(), kMenuDocument);
  QCOMPARE(frameKeys(*m_frame).value("Ctrl+S"), 57603);
  QVERIFY(!actionOf(*m_frame, ID_FILE_UPDATE)->isEnabled());

  // Back in the object's window, and with new names from the container.
  QVERIFY(m_frame->openWindow(*m_object));
  QCOMPARE(m_frame->documents().size(), 2);
  QCOMPARE(m_frame->menuResource(), kMenuEmbedded);
  m_object->setHostNames(QStringLiteral("Report Writer"), QStringLiteral("Sales"));
  QCOMPARE(m_frame->mdiArea()->currentSubWindow()->windowTitle(), QStringLiteral("Sql1 in Sales"));
}

void TestEmbeddedWindow::ctrlSUpdatesTheContainerThereAndSavesElsewhere() {
  CVemoDoc* doc = openObject();
  QVERIFY(doc);
  QSignalSpy updated(m_object.get(), &EmbeddedObject::updated);
  m_frame->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
  QTest::keyClicks(doc->view(), "x");
  QVERIFY(doc->isModified());
  QTest::keyClick(doc->view(), Qt::Key_S, Qt::ControlModifier);
  QCOMPARE(updated.count(), 1);
  // The text goes back as its stored form came, with LF line ends.
  QCOMPARE(updated.at(0).at(0).toByteArray(), QByteArray("xselect a from t;\n"));
  QCOMPARE(m_object->data(), QByteArray("xselect a from t;\n"));
  QVERIFY(!doc->isModified());

  CVemoDoc* other = m_frame->newDocument();
  QTest::keyClicks(other->view(), "y");
  m_savePath = path("other.txt");
  QTest::keyClick(other->view(), Qt::Key_S, Qt::ControlModifier);
  QCOMPARE(readFile(m_savePath), QByteArray("y"));
  QCOMPARE(updated.count(), 1);

  // The toolbar's Save button updates too while the object's window is active.
  QVERIFY(m_frame->openWindow(*m_object));
  m_frame->runCommand(ID_FILE_SAVE);
  QCOMPARE(updated.count(), 2);
}

void TestEmbeddedWindow::saveCopyAsWritesAFileAndTheObjectStaysEmbedded() {
  CVemoDoc* doc = openObject();
  QVERIFY(doc);
  QTest::keyClicks(doc->view(), "-- ");
  for (const int id : {int(ID_FILE_SAVE_COPY_AS), int(ID_FILE_SAVE_AS)}) {
    m_savePath = path(QStringLiteral("copy%1.txt").arg(id));
    m_frame->runCommand(id);
    QCOMPARE(readFile(m_savePath), QByteArray("-- select a from t;\n"));
  }
  QVERIFY(doc->path().isEmpty());
  QCOMPARE(doc->title(), QStringLiteral("Sql1 in Report 1"));
  // The container has not had the changes yet.
  QVERIFY(doc->isModified());
  QCOMPARE(m_object->data(), QByteArray("select a from t;\n"));
  QVERIFY(m_prompter.prompts().empty());
}

void TestEmbeddedWindow::containerCloseSendsPendingChangesWithoutAsking() {
  CVemoDoc* doc = openObject();
  QVERIFY(doc);
  QTest::keyClicks(doc->view(), "x");
  QSignalSpy updated(m_object.get(), &EmbeddedObject::updated);
  QSignalSpy windowClosed(m_object.get(), &EmbeddedObject::windowClosed);
  m_frame->closeWindow(*m_object);
  QCOMPARE(updated.count(), 1);
  QCOMPARE(windowClosed.count(), 1);
  QVERIFY(!m_object->isOpen());
  QVERIFY(m_prompter.prompts().empty());
  QTRY_VERIFY(m_frame->documents().isEmpty());
  QTRY_COMPARE(m_frame->menuResource(), kMenuNoDocument);
  QCOMPARE(windowClosed.count(), 1);
}

void TestEmbeddedWindow::textTooLargeForAWindowIsRefused() {
  // One line end more than a window holds once each counts as CR LF (the
  // server stores no such object; the window judges for itself as well).
  const QByteArray lines(static_cast<qsizetype>(kEditBufferLimit / 2) + 1, '\n');
  m_object->setData(lines);
  QVERIFY(!m_frame->openWindow(*m_object));
  QVERIFY(!m_object->isOpen());
  QVERIFY(m_frame->documents().isEmpty());

  m_object->setData("select 1;");
  CVemoDoc* doc = openObject();
  QVERIFY(doc);
  QVERIFY(!m_frame->reloadWindow(*m_object, lines));
  QCOMPARE(doc->view()->toPlainText(), QStringLiteral("select 1;"));
  QVERIFY(m_frame->reloadWindow(*m_object, "select 2;"));
  QCOMPARE(doc->view()->toPlainText(), QStringLiteral("select 2;"));
}

QTEST_MAIN(TestEmbeddedWindow)
#include "tst_embedded_window.moc"
