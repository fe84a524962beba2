// The main frame's document commands: new, open, close, save, the recent
// files and mail, and the questions to save before a document goes away.
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProcess>

#include "editor/core/recent_file_list.h"
#include "editor/ui/document_file_dialog.h"
#include "editor/ui/main_frame.h"
#include "editor/ui/mdi_placement.h"
#include "editor/ui/model/frame_title.h"
#include "editor/ui/vemo_doc.h"
#include "editor/ui/vemo_view.h"
#include "engine/options/options_profile.h"

namespace vemo {

// Carries documents from creation to closing. A document is a child of its view and the view sits
// in an MDI window, so the window list doubles as the document list. New and opened documents go
// through addDocumentWindow(), which ties their title, state and Close event to the frame. Saving
// ends in writeDocument(), and querySave() decides whether a close goes on, for one window through
// eventFilter() and for the frame through closeEvent(). Commands handled here return true even
// with no document to act on, so that runCommand() stops looking.
bool CMainFrame::runDocumentCommand(int id) {
  CVemoDoc* doc = activeDocument();
  switch (id) {
    case ID_FILE_NEW: newDocument(); return true;
    case ID_FILE_OPEN: openWithDialog(); return true;
    case ID_FILE_CLOSE:
      if (doc) m_mdi->currentSubWindow()->close();
      return true;
    case ID_FILE_SAVE:
      if (doc) saveDocument(doc);
      return true;
    case ID_FILE_SAVE_AS:
      if (doc) saveDocumentAs(doc);
      return true;
    case ID_FILE_SEND_MAIL:
      if (doc) mailDocument(doc);
      return true;
    default:
      if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + static_cast<int>(kRecentFileCount)) {
        openRecentFile(id - ID_FILE_MRU_FILE1);
        return true;
      }
      return false;
  }
}

CVemoDoc* CMainFrame::newDocument() {
  auto* view = new CVemoView(m_commands, m_prompter);
  // The document is made a direct child of its view: documentOf() finds it there, and it is
  // deleted with the view.
  auto* doc = new CVemoDoc(view, nextDocumentName(), view);
  addDocumentWindow(doc);
  return doc;
}

QString CMainFrame::nextDocumentName() {
  return QStringLiteral("%1%2").arg(CVemoDoc::kDocumentBaseName).arg(++m_untitledCount);
}

QMdiSubWindow* CMainFrame::addDocumentWindow(CVemoDoc* doc) {
  // An embedded object must be set on the document before this call. Otherwise it counts as the
  // user's own document, and hideIfOnlyObjectsShown() would no longer hide the frame.
  if (!doc->embeddedObject()) m_userHadDocument = true;
  CVemoView* view = doc->view();
  QMdiSubWindow* window = m_mdi->addSubWindow(view);
  // Closing deletes the window along with its view and document; the destroyed handler below
  // relies on that.
  window->setAttribute(Qt::WA_DeleteOnClose);
  // From here on the window's Close events pass through eventFilter(), which asks about unsaved
  // changes.
  window->installEventFilter(this);
  // The frame's Close keys close the active window as File Close does; the
  // window's own menu keeps showing its key but no longer competes for it.
  if (QMenu* menu = window->systemMenu()) {
    for (QAction* action : menu->actions()) action->setShortcutContext(Qt::WidgetShortcut);
  }
  const auto retitle = [this, window, doc] {
    window->setWindowTitle(documentWindowTitle(doc->title(), doc->isModified()));
    refreshFrame();
  };
  window->setWindowTitle(documentWindowTitle(doc->title(), false));
  connect(doc, &CVemoDoc::titleChanged, window, retitle);
  connect(view->document(), &QTextDocument::modificationChanged, window, retitle);
  // Qt writes a title of its own on the frame as a window is maximised or
  // restored; the frame's title is put right once Qt is done.
  connect(window, &QMdiSubWindow::windowStateChanged, this, [this] {
    QMetaObject::invokeMethod(this, &CMainFrame::refreshFrame, Qt::QueuedConnection);
  });
  connect(view, &CVemoView::commandStateChanged, this, &CMainFrame::updateActions);
  // The menu bar goes back to menu 2 once the last window has gone.
  connect(window, &QObject::destroyed, this, [this] {
    // The window is still being destroyed when the signal fires, so the refresh is queued until
    // the window list no longer holds it.
    QMetaObject::invokeMethod(this, &CMainFrame::refreshFrame, Qt::QueuedConnection);
  });
  m_placement->placeNewWindow(window);
  window->show();
  m_mdi->setActiveSubWindow(window);
  view->setFocus();
  refreshFrame();
  return window;
}

CVemoDoc* CMainFrame::documentOf(QMdiSubWindow* window) const {
  return window ? window->widget()->findChild<CVemoDoc*>(QString(), Qt::FindDirectChildrenOnly)
                : nullptr;
}

CVemoDoc* CMainFrame::activeDocument() const { return documentOf(m_mdi->currentSubWindow()); }

CVemoView* CMainFrame::activeView() const {
  const CVemoDoc* doc = activeDocument();
  return doc ? doc->view() : nullptr;
}

QList<CVemoDoc*> CMainFrame::documents() const {
  QList<CVemoDoc*> result;
  for (QMdiSubWindow* window : m_mdi->subWindowList()) result.append(documentOf(window));
  return result;
}

void CMainFrame::openWithDialog() {
  const QString path = m_chooser.openFile(this);
  if (!path.isEmpty()) openFile(path);
}

CVemoDoc* CMainFrame::openFile(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  for (QMdiSubWindow* window : m_mdi->subWindowList()) {
    // Both sides are absolute, so "a.txt" opened from /work matches a document at /work/a.txt. A
    // file already open is only activated; the recent files stay as they are.
    if (documentOf(window)->path() == absolute) {
      m_mdi->setActiveSubWindow(window);
      return documentOf(window);
    }
  }
  auto* view = new CVemoView(m_commands, m_prompter);
  auto* doc = new CVemoDoc(view, QFileInfo(path).fileName(), view);
  QString error;
  if (!doc->open(absolute, &error)) {
    // The view is in no window yet, so it has to be deleted here, and the document goes with it.
    delete view;
    const bool tooLarge =
        error == QString::fromUtf8(kFileTooLargeText.data(), kFileTooLargeText.size());
    const QString text =
        tooLarge ? error : QStringLiteral("Failed to open document.\n\n%1: %2").arg(path, error);
    m_prompter.message(tooLarge ? "document.too-large" : "document.open-failed", text.toStdString(),
                       PromptIcon::Exclamation);
    return nullptr;
  }
  addDocumentWindow(doc);
  addRecentFile(doc->path());
  return doc;
}

bool CMainFrame::saveDocument(CVemoDoc* doc) {
  return doc->path().isEmpty() ? saveDocumentAs(doc) : writeDocument(doc, doc->path());
}

bool CMainFrame::saveDocumentAs(CVemoDoc* doc) {
  const QString suggested =
      doc->path().isEmpty() ? doc->title() + QString::fromLatin1(kDocumentExtension) : doc->path();
  const QString path = m_chooser.saveFile(this, suggested);
  // A cancelled dialog gives an empty path and so false, which querySave() passes on to stop the
  // close.
  return !path.isEmpty() && writeDocument(doc, path);
}

bool CMainFrame::writeDocument(CVemoDoc* doc, const QString& path) {
  QString error;
  if (!doc->saveAs(path, &error)) {
    m_prompter.message(
        "document.save-failed",
        QStringLiteral("Failed to save document.\n\n%1: %2").arg(path, error).toStdString(),
        PromptIcon::Exclamation);
    return false;
  }
  addRecentFile(doc->path());
  return true;
}

// True means the document may go away. Yes gives true only if the save succeeded, so a failed or
// cancelled save keeps the document open. No gives up the changes, and Cancel returns false.
bool CMainFrame::querySave(CVemoDoc* doc) {
  if (doc->embeddedObject()) return queryUpdate(doc);
  if (!doc->isModified()) return true;
  const QString question = QStringLiteral("Save changes to %1?").arg(doc->title());
  switch (m_prompter.askYesNoCancel("document.save-changes", question.toStdString())) {
    case PromptAnswer::Yes: return saveDocument(doc);
    case PromptAnswer::No: return true;
    default: return false;
  }
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close) {
    // A watched object that is not a sub-window casts to null, has no document and falls through
    // to the base class.
    if (CVemoDoc* doc = documentOf(qobject_cast<QMdiSubWindow*>(watched)); doc && !querySave(doc)) {
      event->ignore();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // Every question is asked before any window closes, so Cancel at the third document leaves all
  // of them open, although a Yes at the first has already been saved. Activating each window shows
  // which document the question is about.
  for (QMdiSubWindow* window : m_mdi->subWindowList()) {
    m_mdi->setActiveSubWindow(window);
    if (!querySave(documentOf(window))) {
      event->ignore();
      return;
    }
  }
  // Every document has been saved or given up; close without asking again.
  for (QMdiSubWindow* window : m_mdi->subWindowList()) window->removeEventFilter(this);
  m_mdi->closeAllSubWindows();
  event->accept();
}

void CMainFrame::openRecentFile(int index) {
  if (index < 0 || index >= static_cast<int>(m_recentFiles.size())) return;
  const QString path = QString::fromStdString(m_recentFiles[static_cast<std::size_t>(index)]);
  // openFile() adds to the list only on success, so after a failure index still names the entry
  // that was tried.
  if (!openFile(path)) {
    // A file that cannot be opened any more leaves the list.
    m_recentFiles.erase(m_recentFiles.begin() + index);
    save_recent_file_list(m_recentFiles, vemo_ini_path());
  }
}

void CMainFrame::addRecentFile(const QString& path) {
  add_to_recent_file_list(m_recentFiles, QDir::toNativeSeparators(path).toStdString());
  save_recent_file_list(m_recentFiles, vemo_ini_path());
}

// Answering No still goes on to the mail program, with the file as it was last saved.
void CMainFrame::mailDocument(CVemoDoc* doc) {
  // The mail program attaches the file on disk: unsaved changes are offered
  // for saving first, and a document never saved has nothing to attach.
  if (!querySave(doc) || doc->path().isEmpty()) return;
  if (!QProcess::startDetached(QStringLiteral("xdg-email"),
                               {QStringLiteral("--attach"), doc->path()})) {
    m_prompter.message("mail.failed", "The mail program could not be started.",
                       PromptIcon::Exclamation);
  }
}

}  // namespace vemo
