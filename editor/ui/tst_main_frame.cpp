// The main frame on real widgets: its menus, toolbar, dialog bar and status
// bar, documents from new to saved and closed, help, the About box and the
// program's start-up.
#include <QApplication>
#include <QDBusConnection>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWhatsThis>
#include <QtTest>

#include "editor/core/editor_core_test_support.h"
#include "editor/dialogs/batch_job_dlg.h"
#include "editor/dialogs/settings_dlg.h"
#include "editor/ui/about_dlg.h"
#include "editor/ui/editor_ui_test_support.h"
#include "editor/ui/find_replace_dlg.h"
#include "editor/ui/main_frame.h"
#include "editor/ui/vemo_app.h"
#include "editor/ui/vemo_doc.h"
#include "editor/ui/vemo_view.h"
#include "engine/format_engine.h"
#include "platform/profile.h"

using namespace vemo;

namespace {

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Closes the next modal dialog and reports its class, so a modal run cannot block.
QString closeNextModal(const std::function<void()>& open) {
  QString seen;
  QTimer::singleShot(0, [&seen] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      seen = modal->metaObject()->className();
      modal->close();
    }
  });
  open();
  return seen;
}

// The height of a document window's title bar in area, the cascade's step.
int titleBarHeight(QMdiArea* area) {
  QStyleOptionTitleBar option;
  option.initFrom(area);
  return area->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, area);
}

// Every window lies wholly inside the area with at least two thirds of its
// width and height, each one title bar further down and right than the one
// before, or back at the top left when the next step would leave the area.
void verifyCascade(QMdiArea* area, const QList<QMdiSubWindow*>& windows) {
  const QRect inside(QPoint(0, 0), area->viewport()->size());
  const int step = titleBarHeight(area);
  QVERIFY(step > 0);
  QPoint expected(0, 0);
  for (QMdiSubWindow* window : windows) {
    const QRect rect = window->geometry();
    if (!inside.contains(QRect(expected, rect.size()))) expected = QPoint(0, 0);
    QVERIFY2(inside.contains(rect), qPrintable(window->windowTitle()));
    QVERIFY(rect.width() * 3 >= inside.width() * 2 && rect.height() * 3 >= inside.height() * 2);
    QCOMPARE(rect.topLeft(), expected);
    expected += QPoint(step, step);
  }
}

}  // namespace

class TestMainFrame : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void menuBarsHoldEveryItemInOrder();
  void menuBarSwitchesAsDocumentsOpenAndClose();
  void documentWindowsCascadeInsideTheAreaAndTile();
  void frameTitleNamesTheActiveDocumentOnce();
  void toolbarHasFourteenSlotsWithPictures();
  void acceleratorsReachTheirCommands();
  void dialogBarAndMenusOpenTheSameDialogs();
  void statusBarShowsIdleTextEngineTextsAndPrompts();
  void documentsRoundTripThroughTheirFiles();
  void tooLargeFileIsRefused();
  void closingAModifiedDocumentAsks();
  void helpIndexOpensTopic111();
  void aboutBoxShowsItsLogoOrSaysItFailed();
  void startupLoadsSavedOptionsAndOpensSql1();

 private:
  QString path(const QString& name) const { return m_dir->filePath(name); }

  std::unique_ptr<QTemporaryDir> m_dir;
  RecordingPrompter m_prompter;
  std::unique_ptr<CMainFrame> m_frame;
  QString m_savePath;
};

void TestMainFrame::init() {
  m_dir = std::make_unique<QTemporaryDir>();
  qputenv("VEMO_PROFILE_DIR", m_dir->path().toLocal8Bit());
  // A normal start registers the program with the desktop below this folder.
  qputenv("XDG_DATA_HOME", m_dir->filePath("data").toLocal8Bit());
  format_options() = FormatOptions{};
  m_prompter = RecordingPrompter{};
  m_frame = std::make_unique<CMainFrame>(m_prompter);
  QVERIFY(m_frame->create());
  m_frame->setHelpFile(QStringLiteral(VEMO_HELP_FILE));
  m_frame->setFileChooser({[](QWidget*) { return QString(); },
                           [this](QWidget*, const QString&) { return m_savePath; }});
  m_frame->show();
}

void TestMainFrame::cleanup() { m_frame.reset(); }

void TestMainFrame::menuBarsHoldEveryItemInOrder() {
  QCOMPARE(m_frame->menuResource(), kMenuNoDocument);
  // clang-format off
  const QStringList menu2 = {
      "[&File]", "57600 &New\tCtrl+N", "57601 &Open...\tCtrl+O", "-", "57606 P&rint Setup...", "-",
      "57616 Recent File (grayed)", "-", "57665 E&xit",
      "[&View]", "59392 &Toolbar", "59393 &Status Bar",
      "[Options]", "32780 Format &Options", "32781 Save Options",
      "[Beautify]", "32773 Batch job",
      "[&Help]", "57666 &Index", "57667 &Using Help", "-", "57664 &About Vemo...",
  };
  // clang-format on
  QCOMPARE(describe(m_frame->menuBar()), menu2);

  m_frame->newDocument();
  // clang-format off
  const QStringList menu3 = {
      "[&File]", "57600 &New\tCtrl+N", "57601 &Open...\tCtrl+O", "57602 &Close\tCtrl+F4", "57603 &Save\tCtrl+S",
      "57604 Save &As...", "-", "57607 &Print...\tCtrl+P", "57608 Print Pre&view", "57606 P&rint Setup...",
      "57611 &Mail To", "-", "57616 Recent File (grayed)", "-", "57665 E&xit",
      "[&Edit]", "57643 &Undo\tCtrl+Z", "-", "57635 Cu&t\tCtrl+X", "57634 &Copy\tCtrl+C", "57632 Clear",
      "57637 &Paste\tCtrl+V", "32772 Paste Beautified", "57636 Find\tCtrl+F", "57641 &Replace\tCtrl+H",
      "57642 Select &All",
      "[Beautify]", "32771 &Beautify", "32778 Beautify &N Copy", "32773 Batch job",
      "[Options]", "32780 Beautify &Options", "32781 Save Options",
      "[-]",
      "[&View]", "59392 &Toolbar", "59393 &Status Bar",
      "[&Window]", "57650 &Cascade", "57651 &Tile", "57649 &Arrange Icons",
      "[&Help]", "57666 Index", "57664 &About Vemo...",
  };
  // clang-format on
  QCOMPARE(describe(m_frame->menuBar()), menu3);
}

void TestMainFrame::menuBarSwitchesAsDocumentsOpenAndClose() {
  CVemoDoc* first = m_frame->newDocument();
  CVemoDoc* second = m_frame->newDocument();
  QCOMPARE(first->title(), QStringLiteral("Sql1"));
  QCOMPARE(second->title(), QStringLiteral("Sql2"));
  QCOMPARE(m_frame->menuResource(), kMenuDocument);
  m_frame->mdiArea()->closeAllSubWindows();
  QTRY_COMPARE(m_frame->menuResource(), kMenuNoDocument);
  // Numbering goes on after the windows have gone.
  QCOMPARE(m_frame->newDocument()->title(), QStringLiteral("Sql3"));
}

void TestMainFrame::documentWindowsCascadeInsideTheAreaAndTile() {
  m_frame->resize(900, 640);
  QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
  QMdiArea* area = m_frame->mdiArea();
  for (int i = 0; i < 14; ++i) m_frame->newDocument();
  const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::CreationOrder);
  verifyCascade(area, windows);
  // The cascade wrapped at least once, so the 14 windows do not all step on.
  QVERIFY(windows.last()->geometry().topLeft() !=
          windows.first()->geometry().topLeft() + QPoint(13, 13) * titleBarHeight(area));

  // Cascade puts moved, shrunk and maximised windows back on the cascade.
  windows[0]->setGeometry(600, 500, 120, 90);
  windows[3]->showMaximized();
  m_frame->runCommand(ID_WINDOW_CASCADE);
  verifyCascade(area, windows);

  // Tile covers the area once: inside, no two windows overlapping, nothing left bare.
  m_frame->runCommand(ID_WINDOW_TILE_HORZ);
  const QRect inside(QPoint(0, 0), area->viewport()->size());
  qint64 covered = 0;
  for (int i = 0; i < windows.size(); ++i) {
    const QRect rect = windows[i]->geometry();
    QVERIFY(inside.contains(rect));
    covered += qint64(rect.width()) * rect.height();
    for (int j = i + 1; j < windows.size(); ++j) QVERIFY(!rect.intersects(windows[j]->geometry()));
  }
  QCOMPARE(covered, qint64(inside.width()) * inside.height());
}

void TestMainFrame::frameTitleNamesTheActiveDocumentOnce() {
  QCOMPARE(m_frame->windowTitle(), QStringLiteral("Vemo Windows Application"));
  CVemoDoc* doc = m_frame->newDocument();
  QMdiSubWindow* window = m_frame->mdiArea()->currentSubWindow();
  QCOMPARE(m_frame->windowTitle(), QStringLiteral("Vemo Windows Application - Sql1"));
  QTest::keyClicks(doc->view(), "x");
  QCOMPARE(window->windowTitle(), QStringLiteral("Sql1*"));
  QCOMPARE(m_frame->windowTitle(), QStringLiteral("Vemo Windows Application - Sql1*"));
  // Maximised, the window's name is in brackets and its "*" shows once.
  window->showMaximized();
  QTRY_COMPARE(m_frame->windowTitle(), QStringLiteral("Vemo Windows Application - [Sql1*]"));
  m_savePath = path("title.txt");
  m_frame->runCommand(ID_FILE_SAVE);
  QTRY_COMPARE(m_frame->windowTitle(), QStringLiteral("Vemo Windows Application - [title.txt]"));
  QTest::keyClicks(doc->view(), "y");
  QTRY_COMPARE(m_frame->windowTitle(), QStringLiteral("Vemo Windows Application - [title.txt*]"));
  window->showNormal();
  QTRY_COMPARE(m_frame->windowTitle(), QStringLiteral("Vemo Windows Application - title.txt*"));
  QCOMPARE(window->windowTitle(), QStringLiteral("title.txt*"));
}

void TestMainFrame::toolbarHasFourteenSlotsWithPictures() {
  auto* bar = m_frame->findChild<QToolBar*>();
  QVERIFY(bar);
  QList<int> ids;
  for (QAction* action : bar->actions()) {
    ids << (action->isSeparator() ? 0 : action->data().toInt());
    if (action->isSeparator()) continue;
    QCOMPARE(action->icon().pixmap(24, 24).size(), QSize(24, 24));
    QCOMPARE(bar->widgetForAction(action)->size(), QSize(31, 31));
  }
  const QList<int> expected = {57600, 57601, 57603, 0,     57607, 57608, 0,
                               57636, 57635, 57634, 57637, 57643, 0,     32771};
  QCOMPARE(ids, expected);
  QCOMPARE(bar->iconSize(), QSize(24, 24));
  // Beautify is disabled on an empty text and enabled once there is some.
  QAction* beautify = bar->actions().last();
  CVemoDoc* doc = m_frame->newDocument();
  QVERIFY(!beautify->isEnabled());
  doc->view()->setPlainText("select 1;");
  QVERIFY(beautify->isEnabled());

  // View, Toolbar hides the bar and unchecks itself.
  m_frame->runCommand(ID_VIEW_TOOLBAR);
  QVERIFY(!bar->isVisible());
  for (QAction* action : m_frame->findChildren<QAction*>()) {
    if (action->data().toInt() == ID_VIEW_TOOLBAR && action->isCheckable())
      QVERIFY(!action->isChecked());
  }
}

void TestMainFrame::acceleratorsReachTheirCommands() {
  QMultiMap<QString, int> keys;
  for (QAction* action : m_frame->actions()) {
    for (const QKeySequence& key : action->shortcuts())
      keys.insert(key.toString(), action->data().toInt());
  }
  const QMultiMap<QString, int> table2 = {
      {"Ctrl+N", 57600}, {"Ctrl+O", 57601},        {"Ctrl+S", 57603},   {"Ctrl+P", 57607},
      {"Ctrl+Z", 57643}, {"Alt+Backspace", 57643}, {"Ctrl+X", 57635},   {"Shift+Del", 57635},
      {"Ctrl+C", 57634}, {"Ctrl+Ins", 57634},      {"Ctrl+V", 57637},   {"Shift+Ins", 57637},
      {"F6", 57680},     {"Shift+F6", 57681},      {"Shift+F1", 57668}, {"F1", 57669},
  };
  // Beside them the desktop's keys for Find, Find Next, Replace and Close
  // (whose others depend on the desktop's key scheme); no key has two commands.
  const QMultiMap<QString, int> desktop = {
      {"Ctrl+F", 57636}, {"F3", 57640}, {"Ctrl+H", 57641}, {"Ctrl+F4", 57602}};
  for (const auto* table : {&table2, &desktop}) {
    for (auto it = table->cbegin(); it != table->cend(); ++it)
      QCOMPARE(keys.values(it.key()), QList<int>{it.value()});
  }
  QCOMPARE(keys.uniqueKeys().size(), keys.size());
  for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
    const QList<int> desktopIds = {57636, 57640, 57641, 57602};
    QVERIFY2(table2.contains(it.key()) || desktopIds.contains(it.value()), qPrintable(it.key()));
  }

  // Ctrl+S saves the active document.
  CVemoDoc* doc = m_frame->newDocument();
  QTest::keyClicks(doc->view(), "x");
  m_savePath = path("keys.txt");
  m_frame->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
  QTest::keyClick(doc->view(), Qt::Key_S, Qt::ControlModifier);
  QCOMPARE(readFile(m_savePath), QByteArray("x"));

  // Ctrl+F opens Find, F3 finds the next match, Ctrl+H opens Replace.
  CVemoView* view = doc->view();
  QTest::keyClicks(view, " a a");
  view->moveCursor(QTextCursor::Start);
  const auto reactivate = [&](QWidget* dialog) {
    dialog->hide();
    m_frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
  };
  QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
  auto* find = view->findChild<CFindReplaceDlg*>();
  QVERIFY(find && find->isVisible());
  QCOMPARE(find->windowTitle(), QStringLiteral("Find"));
  find->setFindText("a");
  reactivate(find);
  QTest::keyClick(view, Qt::Key_F3);
  QCOMPARE(view->textCursor().selectionStart(), 2);
  QTest::keyClick(view, Qt::Key_F3);
  QCOMPARE(view->textCursor().selectionStart(), 4);
  QTest::keyClick(view, Qt::Key_H, Qt::ControlModifier);
  QVERIFY(find->isVisible());
  QCOMPARE(find->windowTitle(), QStringLiteral("Replace"));
  reactivate(find);

  // Ctrl+F4 closes the document window, asking first as Close does.
  m_prompter.setAnswer("document.save-changes", PromptAnswer::No);
  QTest::keyClick(view, Qt::Key_F4, Qt::ControlModifier);
  QCOMPARE(m_prompter.ids(), std::vector<std::string>{"document.save-changes"});
  QTRY_VERIFY(m_frame->documents().empty());
}

void TestMainFrame::dialogBarAndMenusOpenTheSameDialogs() {
  auto* dialogBar = m_frame->findChild<QDockWidget*>("110");
  QVERIFY(dialogBar);
  QCOMPARE(m_frame->dockWidgetArea(dialogBar), Qt::RightDockWidgetArea);
  auto* option = dialogBar->findChild<QPushButton*>("1002");
  auto* batch = dialogBar->findChild<QPushButton*>("1015");
  QCOMPARE(option->text(), QStringLiteral("Option"));
  QCOMPARE(batch->text(), QStringLiteral("Batch"));
  // Shift+F1 and a click on a button tell what it does, in the words of its command.
  QCOMPARE(option->whatsThis(), QStringLiteral("Set options for SQL formatting style"));
  QCOMPARE(batch->whatsThis(), QStringLiteral("Beatify a list of SQL  files"));
  for (QWidget* part : {static_cast<QWidget*>(option), static_cast<QWidget*>(batch),
                        m_frame->newDocument()->view()->viewport()}) {
    QHelpEvent click(QEvent::WhatsThis, QPoint(2, 2), part->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(part, &click);
    QVERIFY2(click.isAccepted(), qPrintable(part->metaObject()->className()));
    QWhatsThis::hideText();
  }
  // In the program's font, one under the other, as wide as each other and
  // with the style's spacing between them.
  QCOMPARE(option->font(), QApplication::font());
  QCOMPARE(batch->font(), QApplication::font());
  QCOMPARE(option->geometry().left(), batch->geometry().left());
  QCOMPARE(option->width(), batch->width());
  QVERIFY(option->width() >= option->sizeHint().width());
  QCOMPARE(batch->y() - option->geometry().bottom() - 1, dialogBar->widget()->layout()->spacing());
  QVERIFY(dialogBar->widget()->layout()->spacing() >= 4);
  QCOMPARE(closeNextModal([&] { option->click(); }), QStringLiteral("vemo::CSettingsDlg"));
  QCOMPARE(closeNextModal([&] { batch->click(); }), QStringLiteral("vemo::CBatchJobDlg"));
  // With no document open, the menus reach the same dialogs.
  QCOMPARE(closeNextModal([&] { m_frame->runCommand(ID_BEAUTIFY_OPTIONS); }),
           QStringLiteral("vemo::CSettingsDlg"));
  QCOMPARE(closeNextModal([&] { m_frame->runCommand(ID_BATCH_JOB); }),
           QStringLiteral("vemo::CBatchJobDlg"));
  m_frame->runCommand(ID_SAVE_OPTIONS);
  QVERIFY(profile_has_section("Formatting Options", profile_path("VEMO.INI")));
}

void TestMainFrame::statusBarShowsIdleTextEngineTextsAndPrompts() {
  QCOMPARE(m_frame->messageText(), QStringLiteral("For Help, press F1"));
  // Qt tells nothing of the lock keys, so there are no panes that would stay blank.
  for (const char* pane : {"CAP", "NUM", "SCRL"})
    QVERIFY(!m_frame->statusBar()->findChild<QWidget*>(pane));
  show_status_message("No SQL statements found\n");
  QCOMPARE(m_frame->messageText(), QStringLiteral("No SQL statements found"));
  // A menu prompt replaces the pane for a while; the idle text comes back after it.
  m_frame->statusBar()->showMessage("prompt");
  m_frame->statusBar()->clearMessage();
  QCOMPARE(m_frame->messageText(), QStringLiteral("For Help, press F1"));
  // A text that arrives under a prompt (Beautify clicked on the toolbar, whose
  // tip covers the pane) is still there when the prompt goes.
  m_frame->statusBar()->showMessage("Beautify the SQL statements");
  show_status_message("Unbalanced parenthesis\n");
  m_frame->statusBar()->clearMessage();
  QCOMPARE(m_frame->messageText(), QStringLiteral("Unbalanced parenthesis"));
  m_frame->statusBar()->showMessage("prompt");
  m_frame->statusBar()->clearMessage();
  QCOMPARE(m_frame->messageText(), QStringLiteral("For Help, press F1"));

  const QMap<int, QString> prompts = {
      {32771, "Beautify the SQL statements"},
      {32772, "Format the text in the clipboard and paste it"},
      {32773, "Beatify a list of SQL  files"},
      {32778, "Format the SQL and copy the text to the clipboard"},
      {32780, "Set options for SQL formatting style"},
      {32781, "Save the formatting options"},
      {57600, "Create a new document"},
  };
  m_frame->newDocument();
  int checked = 0;
  for (QAction* entry : m_frame->menuBar()->actions()) {
    if (!entry->menu()) continue;
    for (QAction* item : entry->menu()->actions()) {
      const int id = item->data().toInt();
      if (prompts.contains(id)) {
        QCOMPARE(item->statusTip(), prompts[id]);
        ++checked;
      }
    }
  }
  QCOMPARE(checked, prompts.size());
}

void TestMainFrame::documentsRoundTripThroughTheirFiles() {
  CVemoDoc* doc = m_frame->newDocument();
  QCOMPARE(doc->view()->sourceName(), std::string());  // a new document has no file name
  QTest::keyClicks(doc->view(), "select 1");
  QTest::keyClick(doc->view(), Qt::Key_Return);
  QTest::keyClicks(doc->view(), "from t");
  m_savePath = path("query");  // the default extension is added by the dialog
  m_savePath += ".txt";
  m_frame->runCommand(ID_FILE_SAVE);
  QVERIFY(m_prompter.prompts().empty());
  QCOMPARE(doc->title(), QStringLiteral("query.txt"));
  QCOMPARE(doc->view()->sourceName(), m_savePath.toStdString());  // what Beautify runs read
  QVERIFY(!doc->isModified());
  // New documents end their lines in LF, the convention of the platform, and
  // keep it through a Beautify, whose exchange files are in CR LF.
  QCOMPARE(readFile(m_savePath), QByteArray("select 1\nfrom t"));
  QVERIFY(doc->view()->runCommand(ID_BEAUTIFY));
  m_frame->runCommand(ID_FILE_SAVE);
  const QByteArray beautified = readFile(m_savePath);
  QVERIFY(beautified.startsWith("SELECT") && beautified.contains('\n'));
  QVERIFY(!beautified.contains('\r'));

  const QByteArray lfFile = "select \xE9\n\tfrom t\n";
  QFile file(path("lf.txt"));
  QVERIFY(file.open(QIODevice::WriteOnly) && file.write(lfFile) == lfFile.size());
  file.close();
  CVemoDoc* opened = m_frame->openFile(path("lf.txt"));
  QVERIFY(opened);
  QCOMPARE(opened->view()->sourceName(), path("lf.txt").toStdString());
  QCOMPARE(m_frame->openFile(path("lf.txt")), opened);  // already open: activated, not opened twice
  QVERIFY(QFile::remove(path("lf.txt")));
  m_frame->runCommand(ID_FILE_SAVE);
  QCOMPARE(readFile(path("lf.txt")), lfFile);
  QCOMPARE(m_frame->recentFiles().front(), path("lf.txt").toStdString());
  QCOMPARE(get_profile_string("Recent File List", "File1", "", profile_path("VEMO.INI")),
           path("lf.txt").toStdString());

  // The File menu lists the recent files in place of its grayed entry.
  QMenu* fileMenu = m_frame->menuBar()->actions().front()->menu();
  emit fileMenu->aboutToShow();
  const QStringList lines = describe(m_frame->menuBar());
  QVERIFY(lines.contains("57616 &1 " + path("lf.txt")));
  QVERIFY(lines.contains("57617 &2 " + path("query.txt")));
  QVERIFY(!lines.contains("57616 Recent File (grayed)"));
}

void TestMainFrame::tooLargeFileIsRefused() {
  QFile file(path("big.txt"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  QVERIFY(file.resize(static_cast<qint64>(kEditBufferLimit) + 1));
  file.close();
  QVERIFY(!m_frame->openFile(path("big.txt")));
  QCOMPARE(m_prompter.prompts().size(), std::size_t(1));
  QCOMPARE(m_prompter.prompts().front().text, std::string("The file is too large to open."));
  QVERIFY(m_frame->documents().isEmpty());

  // Within the limit on disk, but not once its LF line ends become CR LF.
  QByteArray lines(static_cast<qsizetype>(kEditBufferLimit) - 10, 'x');
  for (qsizetype i = 0; i < 20; ++i) lines[i * 2] = '\n';
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(lines);
  file.close();
  QVERIFY(!m_frame->openFile(path("big.txt")));
  QCOMPARE(m_prompter.prompts().size(), std::size_t(2));
  QVERIFY(m_frame->documents().isEmpty());

  // A device has no end to read to.
  QVERIFY(!m_frame->openFile(QStringLiteral("/dev/zero")));
  QVERIFY(m_frame->documents().isEmpty());
}

void TestMainFrame::closingAModifiedDocumentAsks() {
  CVemoDoc* doc = m_frame->newDocument();
  QTest::keyClicks(doc->view(), "select 1;");
  m_prompter.setAnswer("document.save-changes", PromptAnswer::Cancel);
  m_frame->runCommand(ID_FILE_CLOSE);
  QCOMPARE(m_prompter.ids(), std::vector<std::string>{"document.save-changes"});
  QCOMPARE(m_prompter.prompts().front().text, std::string("Save changes to Sql1?"));
  QCOMPARE(m_frame->documents().size(), 1);
  // Quitting asks too, and Cancel keeps the program running.
  QVERIFY(!m_frame->close());
  QCOMPARE(m_frame->documents().size(), 1);

  m_prompter.setAnswer("document.save-changes", PromptAnswer::Yes);
  m_savePath = path("kept.txt");
  QVERIFY(m_frame->close());
  QCOMPARE(readFile(m_savePath), QByteArray("select 1;"));
}

void TestMainFrame::helpIndexOpensTopic111() {
  m_frame->runCommand(ID_HELP_INDEX);
  QVERIFY(m_prompter.prompts().empty());
  QVERIFY(m_frame->helpWindow() && m_frame->helpWindow()->isVisible());
  QCOMPARE(m_frame->helpWindow()->source().fragment(), QStringLiteral("111"));
  QVERIFY(readFile(QStringLiteral(VEMO_HELP_FILE)).contains("name=\"111\""));
  m_frame->runCommand(ID_HELP);
  QVERIFY(m_frame->helpWindow()->source().fragment().isEmpty());
}

void TestMainFrame::aboutBoxShowsItsLogoOrSaysItFailed() {
  CAboutDlg about(m_prompter);
  QCOMPARE(about.windowTitle(), QStringLiteral("About Vemo"));
  QVERIFY(!about.logoButton()->icon().isNull());
  QVERIFY(!about.logoButton()->isEnabled());
  QVERIFY(m_prompter.prompts().empty());

  CAboutDlg broken(m_prompter, nullptr, QStringLiteral(":/missing/"));
  QCOMPARE(m_prompter.prompts().size(), std::size_t(1));
  QCOMPARE(m_prompter.prompts().front().text, std::string("fail load bitmaps"));
  QCOMPARE(m_prompter.prompts().front().title, std::string("Vemo Windows Application"));
}

void TestMainFrame::startupLoadsSavedOptionsAndOpensSql1() {
  m_frame.reset();
  QVERIFY(format_options().interval != 9);
  QVERIFY(write_profile_string("Formatting Options", "Interval", "9", profile_path("VEMO.INI")));
  CVemoApp app;
  // A file name on the command line is not opened; no bus leaves a plain editor.
  QVERIFY(app.initInstance({"vemo", path("query.txt")}, QDBusConnection(QStringLiteral("no bus"))));
  QVERIFY(!app.serverRole());
  QCOMPARE(format_options().interval, int16_t(9));
  CMainFrame* frame = app.mainFrame();
  QVERIFY(frame->isVisible());
  QCOMPARE(frame->documents().size(), 1);
  QCOMPARE(frame->documents().front()->title(), QStringLiteral("Sql1"));
  QCOMPARE(frame->menuResource(), kMenuDocument);
  // The first window, made before the frame was shown, has its cascade size
  // in the area as shown.
  QVERIFY(QTest::qWaitForWindowExposed(frame));
  verifyCascade(frame->mdiArea(), frame->mdiArea()->subWindowList());
}

QTEST_MAIN(TestMainFrame)
#include "tst_main_frame.moc"
