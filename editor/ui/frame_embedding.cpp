// The main frame's windows of embedded objects: opening an object in a
// document window of its own, File Update, Save Copy As, the question to
// update the container before such a window closes, and the frame as the
// server role sees it.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

#include "editor/ui/document_file_dialog.h"
#include "editor/ui/main_frame.h"
#include "editor/ui/vemo_doc.h"
#include "editor/ui/vemo_view.h"

namespace vemo {

QMdiSubWindow* CMainFrame::windowOf(const EmbeddedObject& object) const {
  for (QMdiSubWindow* window : m_mdi->subWindowList()) {
    if (documentOf(window)->embeddedObject() == &object) return window;
  }
  return nullptr;
}

bool CMainFrame::openWindow(EmbeddedObject& object) {
  QMdiSubWindow* window = windowOf(object);
  if (!window) {
    auto* view = new CVemoView(m_commands, m_prompter);
    if (!view->loadFile(object.data())) {
      delete view;
      return false;
    }
    // A server started for a container has kept its frame hidden until now;
    // it shows first, so that the new window is sized to the frame's area.
    show();
    auto* doc = new CVemoDoc(view, nextDocumentName(), view);
    doc->setEmbeddedObject(&object);
    window = addDocumentWindow(doc);
    object.setOpen(true);
    connect(window, &QObject::destroyed, &object, [&object] { object.setOpen(false); });
  }
  show();
  raise();
  activateWindow();
  m_mdi->setActiveSubWindow(window);
  return true;
}

bool CMainFrame::reloadWindow(EmbeddedObject& object, const QByteArray& bytes) {
  QMdiSubWindow* window = windowOf(object);
  return !window || documentOf(window)->view()->loadFile(bytes);
}

void CMainFrame::closeWindow(EmbeddedObject& object) {
  QMdiSubWindow* window = windowOf(object);
  if (!window) return;
  CVemoDoc* doc = documentOf(window);
  if (doc->isModified()) updateContainer(doc);
  // The container asked for the close: no question, and the object is told now,
  // before it is released, not when the window is deleted later.
  window->removeEventFilter(this);
  disconnect(window, &QObject::destroyed, &object, nullptr);
  object.setOpen(false);
  window->close();
}

void CMainFrame::hideIfOnlyObjectsShown() {
  if (m_userHadDocument || !isVisible()) return;
  const QList<QMdiSubWindow*> windows = m_mdi->subWindowList();
  if (std::none_of(windows.begin(), windows.end(),
                   [](const QMdiSubWindow* w) { return w->isVisible(); })) {
    hide();
  }
}

void CMainFrame::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  if (m_hidden) m_hidden();
}

bool CMainFrame::runEmbeddedCommand(int id) {
  CVemoDoc* doc = activeDocument();
  if (!doc || !doc->embeddedObject()) return id == ID_FILE_UPDATE || id == ID_FILE_SAVE_COPY_AS;
  switch (id) {
    // An embedded object is saved into its container: Save is Update, and
    // Save As writes a copy, leaving the object embedded.
    case ID_FILE_UPDATE:
    case ID_FILE_SAVE: updateContainer(doc); return true;
    case ID_FILE_SAVE_COPY_AS:
    case ID_FILE_SAVE_AS: saveCopyAs(doc); return true;
    // The object has no file to attach.
    case ID_FILE_SEND_MAIL: return true;
    default: return false;
  }
}

void CMainFrame::updateContainer(CVemoDoc* doc) {
  doc->embeddedObject()->update(doc->view()->fileBytes());
  doc->view()->document()->setModified(false);
}

void CMainFrame::saveCopyAs(CVemoDoc* doc) {
  const QString path =
      m_chooser.saveFile(this, doc->name() + QString::fromLatin1(kDocumentExtension));
  if (path.isEmpty()) return;
  QString error;
  if (!doc->writeCopy(path, &error)) {
    m_prompter.message(
        "document.save-failed",
        QStringLiteral("Failed to save document.\n\n%1: %2").arg(path, error).toStdString(),
        PromptIcon::Exclamation);
  }
}

bool CMainFrame::queryUpdate(CVemoDoc* doc) {
  if (!doc->isModified()) return true;
  const QString container = doc->embeddedObject()->containerObject();
  const QString question =
      QStringLiteral("Update %1 before closing the object?")
          .arg(container.isEmpty() ? QStringLiteral("the container") : container);
  switch (m_prompter.askYesNoCancel("embedded.update", question.toStdString())) {
    case PromptAnswer::Yes: updateContainer(doc); return true;
    case PromptAnswer::No: return true;
    default: return false;
  }
}

}  // namespace vemo
