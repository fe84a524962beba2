// CMainFrame: the program's main window. A multiple-document frame with the
// toolbar, the dialog bar (Option, Batch) and the status bar; it builds the
// menus from the command tables, switches them as document windows open and
// close, and handles the commands that belong to no document.
#pragma once

#include <QMainWindow>
#include <QMultiHash>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "editor/core/format_commands.h"
#include "editor/core/prompter.h"
#include "editor/dialogs/file_dialog_memory.h"
#include "editor/dialogs/qt_clipboard.h"
#include "editor/server/server_role.h"
#include "editor/ui/help_window.h"
#include "editor/ui/model/command_table.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace vemo {

class CVemoDoc;
class CVemoView;
class MdiPlacement;

// The file dialogs of Open and Save As; an empty result means cancelled.
struct FileChooser {
  std::function<QString(QWidget* parent)> openFile;
  std::function<QString(QWidget* parent, const QString& suggestedName)> saveFile;
};

// The frame shows embedded objects too, each in a document window of its own
// (frame_embedding.cpp).
class CMainFrame : public QMainWindow, public ServerFrame {
  Q_OBJECT

 public:
  // Messages and questions go through prompter, which must outlive the frame.
  explicit CMainFrame(Prompter& prompter, QWidget* parent = nullptr);
  ~CMainFrame() override;

  // Creates the toolbar, dialog bar and status bar and shows menu 2; false
  // when a bar cannot be created.
  bool create();

  // Runs command id as the menus, toolbar, dialog bar and keys do.
  void runCommand(int id);

  // A new empty document "Sql1", "Sql2", ... in a window of its own.
  CVemoDoc* newDocument();

  // Opens the file at path in a new document window (or activates the window
  // that has it open already); on failure says why and returns null.
  CVemoDoc* openFile(const QString& path);

  // Saves doc to its file, asking for a name when it has none; false when
  // cancelled or the write failed (which is reported).
  bool saveDocument(CVemoDoc* doc);

  // Asks whether to save a modified doc; false when the user cancels or the
  // save fails, so the document must stay open.
  bool querySave(CVemoDoc* doc);

  // The active document window's document and view; null when none is open.
  CVemoDoc* activeDocument() const;
  CVemoView* activeView() const;
  QList<CVemoDoc*> documents() const;

  // ObjectWindows: an embedded object's window, titled from the container's
  // names; it shows menu 5 and takes accelerator table 5 while active.
  bool openWindow(EmbeddedObject& object) override;
  bool reloadWindow(EmbeddedObject& object, const QByteArray& bytes) override;
  void closeWindow(EmbeddedObject& object) override;
  // ServerFrame
  bool isShown() const override { return isVisible(); }
  void hideIfOnlyObjectsShown() override;
  void setHiddenHandler(std::function<void()> hidden) override { m_hidden = std::move(hidden); }

  // The menu bar now shown: kMenuNoDocument, kMenuDocument or kMenuEmbedded.
  int menuResource() const { return m_menuResource; }

  // The text of the status bar's message pane.
  QString messageText() const;

  const std::vector<std::string>& recentFiles() const { return m_recentFiles; }

  void setFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }
  void setHelpFile(const QString& path) { m_helpFile = path; }
  HelpWindow* helpWindow() const { return m_help; }

  QMdiArea* mdiArea() const { return m_mdi; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QAction* makeAction(int id, const QString& text, QObject* owner);
  // A pop-up of a menu bar shown with the accelerator table keys.
  QMenu* buildPopup(const MenuPopup& popup, const std::vector<Accelerator>& keys);
  void buildMenus();
  void createToolBar();
  void createDialogBar();
  void createStatusBar();
  void createAccelerators();
  void showMenu(int resource);
  // Puts the keys of accelerator table 2, or of table 5 for kMenuEmbedded, on the frame.
  void showAccelerators(int resource);
  void refreshFrame();
  void updateActions();
  bool isCommandEnabled(int id) const;
  void fillRecentFiles(QMenu* menu);
  void fillWindowList(QMenu* menu);
  void showStatusText(std::string_view text);

  // Document commands (frame_documents.cpp).
  bool runDocumentCommand(int id);
  void openWithDialog();
  bool saveDocumentAs(CVemoDoc* doc);
  // Writes doc to path and reports a failure; on success path heads the recent files.
  bool writeDocument(CVemoDoc* doc, const QString& path);
  void openRecentFile(int index);
  void addRecentFile(const QString& path);
  void mailDocument(CVemoDoc* doc);
  QMdiSubWindow* addDocumentWindow(CVemoDoc* doc);
  // The name of the next new document: "Sql1", "Sql2" and so on.
  QString nextDocumentName();
  CVemoDoc* documentOf(QMdiSubWindow* window) const;

  // Commands of an embedded object's window (frame_embedding.cpp).
  bool runEmbeddedCommand(int id);
  void updateContainer(CVemoDoc* doc);
  void saveCopyAs(CVemoDoc* doc);
  // Asks whether to send the changes of an embedded object's document to its
  // container before its window closes; false when the user cancels.
  bool queryUpdate(CVemoDoc* doc);
  QMdiSubWindow* windowOf(const EmbeddedObject& object) const;

  void showHelp(const QString& topic);
  void arrangeIcons();

  Prompter& m_prompter;
  QtClipboard m_clipboard;
  FormatCommands m_commands;
  FileChooser m_chooser;
  // The folder and types the file dialogs open with, shared by Open, Save As
  // and the batch job.
  FileDialogMemory m_dialogMemory;
  QString m_helpFile;
  QPointer<HelpWindow> m_help;
  QMdiArea* m_mdi;
  MdiPlacement* m_placement;
  QLabel* m_messagePane = nullptr;
  bool m_textArrivedDuringPrompt = false;
  // Pop-ups of menus 2, 3 and 5 in order; null for the menu-bar separator.
  std::vector<QMenu*> m_popups[3];
  // The keys of accelerator tables 2 and 5; one set is on the frame at a time.
  std::vector<QAction*> m_acceleratorSets[2];
  QMultiHash<int, QAction*> m_actions;
  int m_menuResource = 0;
  int m_untitledCount = 0;
  std::vector<std::string> m_recentFiles;
  bool m_hasMailer = false;
  // Whether a document of the user's own (not an embedded object) has been opened here.
  bool m_userHadDocument = false;
  std::function<void()> m_hidden;
};

}  // namespace vemo
