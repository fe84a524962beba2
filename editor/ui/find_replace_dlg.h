// The modeless Find and Replace dialog of an editor view.
#pragma once

#include <QDialog>

#include "editor/core/prompter.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace vemo {

class CFindReplaceDlg : public QDialog {
  Q_OBJECT

 public:
  // Shows the editor's Find (replace false) or Replace dialog, creating it on
  // first use; a search that finds nothing says so through prompter, which
  // must outlive the editor.
  static CFindReplaceDlg* showFor(QPlainTextEdit* editor, Prompter& prompter, bool replace);

  // Find Next: the editor's last search again, in its direction; with nothing
  // searched for yet, shows the Find dialog.
  static void findAgain(QPlainTextEdit* editor, Prompter& prompter);

  void setFindText(const QString& text);
  void setReplaceText(const QString& text);

  // Selects the next match after the selection (before it when searching up);
  // false, with a message, when there is none.
  bool findNext();

  // Replaces the selected match, then finds the next one.
  void replaceCurrent();

  // Replaces every match in the text as one undoable edit; returns the count.
  int replaceAll();

 private:
  CFindReplaceDlg(QPlainTextEdit* editor, Prompter& prompter);
  // The editor's dialog once it was first shown, else null.
  static CFindReplaceDlg* existingFor(QPlainTextEdit* editor);
  void setReplaceMode(bool replace);
  bool selectionMatches() const;
  void notFound();

  QPlainTextEdit* m_editor;
  Prompter& m_prompter;
  QLineEdit* m_findText = nullptr;
  QLineEdit* m_replaceText = nullptr;
  QWidget* m_replaceRow = nullptr;
  QWidget* m_replaceButtons = nullptr;
  QWidget* m_direction = nullptr;
  QCheckBox* m_wholeWord = nullptr;
  QCheckBox* m_matchCase = nullptr;
  QRadioButton* m_up = nullptr;
};

}  // namespace vemo
