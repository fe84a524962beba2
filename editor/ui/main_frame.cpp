// The main frame: its bars, menus, enable states and the frame's own commands.
#include "editor/ui/main_frame.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <algorithm>

#include "editor/core/recent_file_list.h"
#include "editor/dialogs/batch_job_dlg.h"
#include "editor/dialogs/dialog_frame.h"
#include "editor/dialogs/settings_dlg.h"
#include "editor/ui/about_dlg.h"
#include "editor/ui/desktop_keys.h"
#include "editor/ui/document_file_dialog.h"
#include "editor/ui/help_window.h"
#include "editor/ui/mdi_placement.h"
#include "editor/ui/model/frame_title.h"
#include "editor/ui/printing.h"
#include "editor/ui/toolbar_icons.h"
#include "editor/ui/vemo_doc.h"
#include "editor/ui/vemo_view.h"
#include "engine/options/options_profile.h"
#include "platform/widgets/dialog_units.h"

namespace vemo {
namespace {

// Builds the frame's menus, bars and keys from command tables and sends what they trigger to
// runCommand(). Menu items, tool buttons and accelerators get actions of their own from
// makeAction(), all recorded in m_actions, so updateActions() can set their state from
// isCommandEnabled(). refreshFrame() follows the active window: it picks the menu bar, and with it
// the key set, and renews the title. create() must run after the constructor, since it makes the
// bars and menus the other methods use.
QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Index of a menu bar in m_popups.
int slotOf(int resource) {
  // These numbers index m_popups, so each menu bar needs a slot of its own; an id not listed
  // shares slot 0 with kMenuNoDocument.
  switch (resource) {
    case kMenuDocument: return 1;
    case kMenuEmbedded: return 2;
    default: return 0;
  }
}

// Framework ids of the bars.
constexpr int kToolBarId = ID_VIEW_TOOLBAR;
constexpr int kDialogBarId = 110;
constexpr int kStatusBarId = ID_VIEW_STATUS_BAR;

}  // namespace

CMainFrame::CMainFrame(Prompter& prompter, QWidget* parent)
    : QMainWindow(parent),
      m_prompter(prompter),
      m_commands(m_clipboard, prompter),
      m_helpFile(helpFilePath(QCoreApplication::applicationFilePath())),
      m_mdi(new QMdiArea(this)),
      m_placement(new MdiPlacement(m_mdi)) {
  setWindowTitle(qs(kAppTitle));
  setWindowIcon(applicationIcon());
  keepModalWindowsShown(*QCoreApplication::instance());
  setCentralWidget(m_mdi);
  // Looked up once, because isCommandEnabled() asks for it at each update; a mail program
  // installed later is not noticed by this frame.
  m_hasMailer = !QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty();
  m_recentFiles = load_recent_file_list(vemo_ini_path());
  // Qt stacks override cursors, so each call with true needs one with false, or the wait cursor
  // stays.
  m_commands.setWaitCursorHook([](bool busy) {
    if (busy) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
      QApplication::restoreOverrideCursor();
    }
  });
  // Open and Save As share m_dialogMemory, so a folder chosen in one is where the other starts.
  m_chooser.openFile = [this](QWidget* parent) {
    return DocumentFileDialog(parent, QStringLiteral("Open"), QFileDialog::AcceptOpen,
                              &m_dialogMemory)
        .choose();
  };
  m_chooser.saveFile = [this](QWidget* parent, const QString& suggestedName) {
    DocumentFileDialog dialog(parent, QStringLiteral("Save As"), QFileDialog::AcceptSave,
                              &m_dialogMemory);
    dialog.selectFile(suggestedName);
    return dialog.choose();
  };
  connect(m_mdi, &QMdiArea::subWindowActivated, this, &CMainFrame::refreshFrame);
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &CMainFrame::updateActions);
  // The sink holds this frame, so the destructor has to clear it. Text may arrive before create()
  // has made the message pane; showStatusText() allows for that.
  set_status_sink([this](std::string_view text) { showStatusText(text); });
}

CMainFrame::~CMainFrame() {
  set_status_sink({});
  // The base classes destroy the windows and bars after this frame's members
  // are gone; nothing they signal on the way may reach the frame.
  disconnect(QApplication::clipboard(), nullptr, this, nullptr);
  disconnect(m_mdi, nullptr, this, nullptr);
  disconnect(statusBar(), nullptr, this, nullptr);
  if (auto* bar = findChild<QToolBar*>()) disconnect(bar, nullptr, this, nullptr);
  // The document windows go here, while the members their views were built with still exist. Their
  // destroyed handlers queue one more refreshFrame(), which Qt drops together with the frame.
  qDeleteAll(m_mdi->subWindowList());
}

bool CMainFrame::create() {
  // The order matters. showMenu() puts up the menus and key sets made by buildMenus() and
  // createAccelerators(), and updateActions() reads the tool bar through findChild(), which finds
  // nothing before createToolBar().
  buildMenus();
  createToolBar();
  createDialogBar();
  createStatusBar();
  createAccelerators();
  showMenu(kMenuNoDocument);
  updateActions();
  return true;
}

// updateActions() goes through m_actions and dereferences each pointer, and nothing here takes an
// action out again. An action made here must therefore live as long as the frame; short-lived menu
// entries are created directly instead.
QAction* CMainFrame::makeAction(int id, const QString& text, QObject* owner) {
  auto* action = new QAction(text, owner);
  action->setData(id);
  action->setStatusTip(qs(commandPrompt(id)));
  action->setWhatsThis(action->statusTip());
  if (id == ID_VIEW_TOOLBAR || id == ID_VIEW_STATUS_BAR) action->setCheckable(true);
  connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
  m_actions.insert(id, action);
  return action;
}

QMenu* CMainFrame::buildPopup(const MenuPopup& popup, const std::vector<Accelerator>& keys) {
  auto* menu = new QMenu(qs(popup.text), this);
  for (const MenuItem& item : popup.items) {
    if (item.id == ID_SEPARATOR) {
      menu->addSeparator();
      continue;
    }
    // An item whose text shows no key shows the one its command has, if any.
    QString text = qs(item.text);
    // The text after the tab only displays the key. The key itself works through the separate
    // actions of createAccelerators(), so no shortcut is set on the menu action, where it would be
    // ambiguous with them.
    const QString hint = text.contains(QLatin1Char('\t')) ? QString() : menuKeyHint(item.id, keys);
    if (!hint.isEmpty()) text += QLatin1Char('\t') + hint;
    QAction* action = makeAction(item.id, text, menu);
    // The mark outlives later changes of the enabled state; fillRecentFiles() uses it to find the
    // placeholder item.
    if (item.grayed) action->setProperty("grayed", true);
    menu->addAction(action);
  }
  connect(menu, &QMenu::aboutToShow, this, [this, menu] {
    fillRecentFiles(menu);
    fillWindowList(menu);
    updateActions();
  });
  return menu;
}

void CMainFrame::buildMenus() {
  for (const int resource : {kMenuNoDocument, kMenuDocument, kMenuEmbedded}) {
    const auto& keys = resource == kMenuEmbedded ? embeddedAccelerators() : frameAccelerators();
    for (const MenuPopup& popup : vemo::menuBar(resource)) {
      // A pop-up without text stands for a separator on the menu bar; it is stored as null, and
      // showMenu() turns it back into one.
      m_popups[slotOf(resource)].push_back(popup.text.empty() ? nullptr : buildPopup(popup, keys));
    }
  }
}

void CMainFrame::showMenu(int resource) {
  // refreshFrame() calls this at each change of window, so the bar is rebuilt only when a
  // different one is due.
  if (m_menuResource == resource) return;
  m_menuResource = resource;
  showAccelerators(resource);
  // clear() removes the menu bar's entries; the pop-ups belong to the frame.
  menuBar()->clear();
  for (QMenu* popup : m_popups[slotOf(resource)]) {
    if (popup) {
      menuBar()->addMenu(popup);
    } else {
      menuBar()->addSeparator();
    }
  }
}

void CMainFrame::createToolBar() {
  auto* bar = addToolBar(QStringLiteral("Toolbar"));
  bar->setObjectName(QString::number(kToolBarId));
  bar->setMovable(false);
  bar->setIconSize(QSize(kToolbarImageSize, kToolbarImageSize));
  for (const int id : toolbarSlots()) {
    if (id == ID_SEPARATOR) {
      bar->addSeparator();
      continue;
    }
    QAction* action = makeAction(id, qs(commandToolTip(id)), bar);
    action->setIcon(QIcon(toolbarPicture(id)));
    bar->addAction(action);
    bar->widgetForAction(action)->setFixedSize(31, 31);
  }
  // Keeps the check mark of the View command right when the bar is shown or hidden by other means
  // than runCommand().
  connect(bar, &QToolBar::visibilityChanged, this, &CMainFrame::updateActions);
}

void CMainFrame::createDialogBar() {
  auto* dock = new QDockWidget(this);
  dock->setObjectName(QString::number(kDialogBarId));
  dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
  // An empty title widget takes the place of the dock's title bar.
  dock->setTitleBarWidget(new QWidget(dock));
  // The buttons, in the program's own font, stand one under the other, as
  // wide as each other, with the style's spacing between them.
  auto* bar = new QWidget(dock);
  auto* layout = new QVBoxLayout(bar);
  const DialogUnits units(*bar);
  // The layout adds its top margin anyway, so it is taken off here and the first button starts 18
  // dialog units down.
  layout->addSpacing(units.size(0, 18).height() - layout->contentsMargins().top());
  // What's This tells what a button does in the words of the menu command it
  // stands for.
  const struct {
    int id;
    const char* text;
    int command;
  } buttons[] = {{ID_DIALOGBAR_OPTION, "Option", ID_BEAUTIFY_OPTIONS},
                 {ID_DIALOGBAR_BATCH, "Batch", ID_BATCH_JOB}};
  for (const auto& b : buttons) {
    auto* button = new QPushButton(QString::fromLatin1(b.text), bar);
    button->setObjectName(QString::number(b.id));
    button->setWhatsThis(qs(commandPrompt(b.command)));
    button->setMinimumHeight(units.size(0, 19).height());
    layout->addWidget(button);
    const int id = b.id;
    connect(button, &QPushButton::clicked, this, [this, id] { runCommand(id); });
  }
  layout->addStretch();
  // 32 dialog units is the least width; where the font makes the buttons wider, the layout's own
  // width wins, so no label is cut.
  bar->setFixedWidth(std::max(units.size(32, 0).width(), layout->sizeHint().width()));
  dock->setWidget(bar);
  addDockWidget(Qt::RightDockWidgetArea, dock);
}

void CMainFrame::createStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QString::number(kStatusBarId));
  m_messagePane = new QLabel(qs(kIdleMessage), bar);
  m_messagePane->setObjectName(QStringLiteral("messagePane"));
  bar->addWidget(m_messagePane, 1);
  // No Caps Lock, Num Lock and Scroll Lock panes: Qt reports no lock-key
  // state, and a pane that cannot show it would only stay blank.
  // After a prompt the pane shows its idle text again, unless a text arrived
  // while the prompt covered it (a toolbar Beautify, say): that stays to be read.
  connect(bar, &QStatusBar::messageChanged, this, [this](const QString& message) {
    // A new prompt clears the flag, and showStatusText() sets it. Pointing at a button shows its
    // prompt (flag false); a click that reports a result sets the pane and the flag; when the
    // prompt goes, the result stays. Without such a text the idle message returns, also over a
    // result older than the prompt.
    if (!message.isEmpty()) {
      m_textArrivedDuringPrompt = false;
    } else if (!m_textArrivedDuringPrompt) {
      m_messagePane->setText(qs(kIdleMessage));
    }
  });
}

void CMainFrame::createAccelerators() {
  int set = 0;
  for (const auto* table : {&frameAccelerators(), &embeddedAccelerators()}) {
    const auto addKeys = [this, set](int id, const QList<QKeySequence>& keys) {
      // Being owned by the frame does not make a shortcut work; the action must also be added to a
      // widget. That is left to showAccelerators(), so both sets can exist while one is active.
      QAction* action = makeAction(id, QString(), this);
      action->setShortcuts(keys);
      action->setShortcutContext(Qt::WindowShortcut);
      action->setStatusTip(QString());
      m_acceleratorSets[set].push_back(action);
    };
    for (const Accelerator& accelerator : *table)
      addKeys(accelerator.id, {acceleratorKey(accelerator)});
    for (const DesktopKeys& command : desktopKeys(*table)) addKeys(command.id, command.keys);
    ++set;
  }
}

void CMainFrame::showAccelerators(int resource) {
  // Two tables on the frame at once would make their common keys ambiguous.
  const int shown = resource == kMenuEmbedded ? 1 : 0;
  // The first call removes actions that were never added, which Qt ignores. Changing between
  // kMenuNoDocument and kMenuDocument keeps set 0.
  for (QAction* action : m_acceleratorSets[1 - shown]) removeAction(action);
  for (QAction* action : m_acceleratorSets[shown]) addAction(action);
}

void CMainFrame::showStatusText(std::string_view text) {
  // One trailing line break is dropped, since the pane is a single line; a second one would stay.
  if (text.ends_with('\n')) text.remove_suffix(1);
  if (m_messagePane) m_messagePane->setText(qs(text));
  m_textArrivedDuringPrompt = true;
}

QString CMainFrame::messageText() const {
  return m_messagePane ? m_messagePane->text() : QString();
}

void CMainFrame::refreshFrame() {
  const CVemoDoc* doc = activeDocument();
  // Windows may exist with none of them current. doc is then null, but the document menu stays;
  // only an empty window list brings back kMenuNoDocument.
  if (m_mdi->subWindowList().isEmpty()) {
    showMenu(kMenuNoDocument);
  } else {
    showMenu(doc && doc->embeddedObject() ? kMenuEmbedded : kMenuDocument);
  }
  const QMdiSubWindow* active = doc ? m_mdi->currentSubWindow() : nullptr;
  setWindowTitle(
      frameTitle(active ? active->windowTitle() : QString(), active && active->isMaximized()));
  updateActions();
}

bool CMainFrame::isCommandEnabled(int id) const {
  const CVemoView* view = activeView();
  // Without a view there is no active document either, so the test of view must come first.
  const bool embedded = view && activeDocument()->embeddedObject();
  switch (id) {
    case ID_FILE_MRU_FILE1: return !m_recentFiles.empty();
    case ID_FILE_SEND_MAIL: return m_hasMailer && view && !embedded;
    case ID_FILE_UPDATE:
    case ID_FILE_SAVE_COPY_AS: return embedded;
    // A document has exactly one view, so no second window can show it.
    case ID_WINDOW_NEW: return false;
    case ID_FILE_CLOSE:
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW:
    case ID_WINDOW_CASCADE:
    case ID_WINDOW_TILE_HORZ:
    case ID_WINDOW_ARRANGE:
    case ID_NEXT_PANE:
    case ID_PREV_PANE: return view != nullptr;
    case ID_EDIT_UNDO:
    case ID_EDIT_CUT:
    case ID_EDIT_COPY:
    case ID_EDIT_CLEAR:
    case ID_EDIT_PASTE:
    case ID_EDIT_FIND:
    case ID_EDIT_REPEAT:
    case ID_EDIT_REPLACE:
    case ID_EDIT_SELECT_ALL:
    case ID_BEAUTIFY:
    case ID_BEAUTIFY_N_COPY:
    case ID_PASTE_BEAUTIFIED: return view && view->isCommandEnabled(id);
    // Commands not listed, such as New, Open and the help commands, need no document and are
    // always on.
    default: return true;
  }
}

void CMainFrame::updateActions() {
  for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
    QAction* action = it.value();
    action->setEnabled(isCommandEnabled(it.key()));
    if (it.key() == ID_VIEW_TOOLBAR) action->setChecked(findChild<QToolBar*>()->isVisible());
    if (it.key() == ID_VIEW_STATUS_BAR) action->setChecked(statusBar()->isVisible());
  }
}

void CMainFrame::fillRecentFiles(QMenu* menu) {
  // The grayed item marks where the recent files go. It is hidden while there are any and shown
  // when the list is empty; a menu without such an item is left alone. Entries of the last opening
  // carry "recent" and are deleted first, or they would pile up.
  QAction* placeholder = nullptr;
  for (QAction* action : menu->actions()) {
    if (action->property("recent").toBool())
      delete action;
    else if (action->property("grayed").toBool())
      placeholder = action;
  }
  if (!placeholder) return;
  placeholder->setVisible(m_recentFiles.empty());
  for (std::size_t i = 0; i < m_recentFiles.size(); ++i) {
    const int index = static_cast<int>(i);
    const QString text =
        QStringLiteral("&%1 %2").arg(index + 1).arg(QString::fromStdString(m_recentFiles[i]));
    // Made without makeAction(), because the next opening of the menu deletes it and m_actions
    // would be left with a dangling pointer.
    auto* action = new QAction(text, menu);
    action->setProperty("recent", true);
    action->setData(ID_FILE_MRU_FILE1 + index);
    action->setStatusTip(qs(commandPrompt(ID_FILE_MRU_FILE1)));
    connect(action, &QAction::triggered, this, [this, index] { openRecentFile(index); });
    menu->insertAction(placeholder, action);
  }
}

void CMainFrame::fillWindowList(QMenu* menu) {
  const QList<QAction*> actions = menu->actions();
  // Each pop-up runs through here as it opens; the one holding the Cascade command is the window
  // menu.
  const bool isWindowMenu = std::any_of(actions.begin(), actions.end(), [](const QAction* a) {
    return a->data().toInt() == ID_WINDOW_CASCADE;
  });
  if (!isWindowMenu) return;
  for (QAction* action : actions) {
    if (action->property("window").toBool()) delete action;
  }
  const QList<QMdiSubWindow*> windows = m_mdi->subWindowList();
  for (qsizetype i = 0; i < windows.size(); ++i) {
    QMdiSubWindow* window = windows[i];
    // Only the first window brings a separator, so an empty list adds nothing. The separator is
    // marked like the entries and goes with them: windows "a" and "b" give a separator, "&1 a" and
    // "&2 b".
    QAction* action = i == 0 ? menu->addSeparator() : nullptr;
    if (action) action->setProperty("window", true);
    action = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(documentOf(window)->title()));
    action->setProperty("window", true);
    action->setData(ID_FIRST_MDICHILD + static_cast<int>(i));
    action->setCheckable(true);
    action->setChecked(window == m_mdi->currentSubWindow());
    connect(action, &QAction::triggered, m_mdi,
            [this, window] { m_mdi->setActiveSubWindow(window); });
  }
}

void CMainFrame::runCommand(int id) {
  // The order decides who gets a command. Embedded objects come first, so that Save updates the
  // container instead of asking for a file; then come the document commands, then the active view,
  // and only what none of them takes reaches the frame's own switch.
  if (runEmbeddedCommand(id) || runDocumentCommand(id)) return;
  if (CVemoView* view = activeView(); view && view->runCommand(id)) return;
  switch (id) {
    case ID_DIALOGBAR_OPTION:
    case ID_BEAUTIFY_OPTIONS: {
      CSettingsDlg dialog(this, m_prompter);
      dialog.exec();
      break;
    }
    case ID_SAVE_OPTIONS: SaveOptions(); break;
    case ID_DIALOGBAR_BATCH:
    case ID_BATCH_JOB: {
      CBatchJobDlg dialog(this, m_prompter, &m_dialogMemory);
      dialog.exec();
      break;
    }
    case ID_APP_ABOUT: {
      CAboutDlg dialog(m_prompter, this);
      dialog.exec();
      break;
    }
    case ID_FILE_PRINT_SETUP: printSetup(this); break;
    case ID_HELP_INDEX: showHelp(QString::fromLatin1(kHelpIndexTopic)); break;
    case ID_HELP_USING: showHelp(QString::fromLatin1(kUsingHelpTopic)); break;
    case ID_HELP:
    case ID_DEFAULT_HELP: showHelp(QString()); break;
    case ID_CONTEXT_HELP: QWhatsThis::enterWhatsThisMode(); break;
    case ID_WINDOW_CASCADE: m_placement->cascade(); break;
    case ID_WINDOW_TILE_HORZ: m_placement->tile(); break;
    case ID_WINDOW_ARRANGE: arrangeIcons(); break;
    case ID_NEXT_PANE: m_mdi->activateNextSubWindow(); break;
    case ID_PREV_PANE: m_mdi->activatePreviousSubWindow(); break;
    case ID_VIEW_TOOLBAR: {
      auto* bar = findChild<QToolBar*>();
      bar->setVisible(!bar->isVisible());
      break;
    }
    case ID_VIEW_STATUS_BAR: statusBar()->setVisible(!statusBar()->isVisible()); break;
    // close() leads to closeEvent(), so Exit asks about unsaved documents too.
    case ID_APP_EXIT: close(); break;
    default: break;
  }
  updateActions();
}

void CMainFrame::showHelp(const QString& topic) {
  // Created at the first request and then kept, as a child of the frame, so later topics open in
  // the same window.
  if (!m_help) m_help = new HelpWindow(this);
  if (!m_help->showTopic(m_helpFile, topic)) {
    m_prompter.message(
        "help.missing",
        QStringLiteral("Cannot find the help file %1.").arg(m_helpFile).toStdString(),
        PromptIcon::Exclamation);
  }
}

void CMainFrame::arrangeIcons() {
  // Minimised document windows line up along the bottom edge of the frame.
  int x = 0;
  for (QMdiSubWindow* window : m_mdi->subWindowList()) {
    if (!window->isMinimized()) continue;
    const QSize size = window->size();
    // The y position puts each window's lower edge on the viewport's, and x adds up the widths:
    // two windows 160 wide stand at 0 and 160.
    window->move(x, m_mdi->viewport()->height() - size.height());
    x += size.width();
  }
}

}  // namespace vemo
