// Searching and replacing in an editor view's text.
#include "editor/ui/find_replace_dlg.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace vemo {

// Searches and replaces plain text in one editor through a modeless dialog that is a child of that
// editor. existingFor() finds the dialog again by that parent link, so an editor keeps one dialog
// and its fields hold the last search for findAgain(). findNext() starts at the editor's cursor
// and makes the match the editor's selection, which replaceCurrent() then tests and overwrites.
// replaceAll() leaves the selection aside and works through the document from its start.
CFindReplaceDlg* CFindReplaceDlg::existingFor(QPlainTextEdit* editor) {
  return editor->findChild<CFindReplaceDlg*>(QString(), Qt::FindDirectChildrenOnly);
}

CFindReplaceDlg* CFindReplaceDlg::showFor(QPlainTextEdit* editor, Prompter& prompter,
                                          bool replace) {
  CFindReplaceDlg* dialog = existingFor(editor);
  if (!dialog) dialog = new CFindReplaceDlg(editor, prompter);
  dialog->setReplaceMode(replace);
  const QString selected = editor->textCursor().selectedText();
  // The search field holds one line, so a selection across paragraphs is not taken over and the
  // earlier search text stays. selectedText() marks a paragraph break with U+2029, not with "\n".
  if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
    dialog->setFindText(selected);
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
  return dialog;
}

void CFindReplaceDlg::findAgain(QPlainTextEdit* editor, Prompter& prompter) {
  CFindReplaceDlg* dialog = existingFor(editor);
  if (!dialog || dialog->m_findText->text().isEmpty()) {
    showFor(editor, prompter, false);
    return;
  }
  dialog->findNext();
}

CFindReplaceDlg::CFindReplaceDlg(QPlainTextEdit* editor, Prompter& prompter)
    : QDialog(editor, Qt::Dialog), m_editor(editor), m_prompter(prompter) {
  m_findText = new QLineEdit(this);
  m_replaceText = new QLineEdit(this);
  m_wholeWord = new QCheckBox(tr("Match &whole word only"), this);
  m_matchCase = new QCheckBox(tr("Match &case"), this);

  auto* fields = new QGridLayout;
  auto* findLabel = new QLabel(tr("Fi&nd what:"), this);
  findLabel->setBuddy(m_findText);
  fields->addWidget(findLabel, 0, 0);
  fields->addWidget(m_findText, 0, 1);
  m_replaceRow = new QLabel(tr("Re&place with:"), this);
  // The label is kept as a plain QWidget because setReplaceMode() only shows or hides it;
  // setBuddy() needs the real type.
  static_cast<QLabel*>(m_replaceRow)->setBuddy(m_replaceText);
  fields->addWidget(m_replaceRow, 1, 0);
  fields->addWidget(m_replaceText, 1, 1);

  auto* directionBox = new QGroupBox(tr("Direction"), this);
  m_up = new QRadioButton(tr("&Up"), directionBox);
  auto* down = new QRadioButton(tr("&Down"), directionBox);
  down->setChecked(true);
  auto* directionLayout = new QHBoxLayout(directionBox);
  directionLayout->addWidget(m_up);
  directionLayout->addWidget(down);
  m_direction = directionBox;

  auto* findNextButton = new QPushButton(tr("&Find Next"), this);
  findNextButton->setDefault(true);
  auto* replaceButton = new QPushButton(tr("&Replace"), this);
  auto* replaceAllButton = new QPushButton(tr("Replace &All"), this);
  auto* cancelButton = new QPushButton(tr("Cancel"), this);
  // One widget holds both replace buttons, so setReplaceMode() can show or hide them together.
  m_replaceButtons = new QWidget(this);
  auto* replaceLayout = new QVBoxLayout(m_replaceButtons);
  replaceLayout->setContentsMargins(0, 0, 0, 0);
  replaceLayout->addWidget(replaceButton);
  replaceLayout->addWidget(replaceAllButton);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(findNextButton);
  buttons->addWidget(m_replaceButtons);
  buttons->addWidget(cancelButton);
  buttons->addStretch();

  auto* left = new QVBoxLayout;
  left->addLayout(fields);
  left->addWidget(m_wholeWord);
  left->addWidget(m_matchCase);
  left->addWidget(m_direction);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(buttons);

  connect(findNextButton, &QPushButton::clicked, this, &CFindReplaceDlg::findNext);
  connect(replaceButton, &QPushButton::clicked, this, &CFindReplaceDlg::replaceCurrent);
  connect(replaceAllButton, &QPushButton::clicked, this, &CFindReplaceDlg::replaceAll);
  // Hiding instead of deleting keeps the search text and options for findAgain().
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::hide);

  // Find Next's keys work in the dialog too.
  auto* again = new QAction(this);
  again->setShortcuts(QKeySequence::FindNext);
  addAction(again);
  connect(again, &QAction::triggered, this, &CFindReplaceDlg::findNext);
}

void CFindReplaceDlg::setReplaceMode(bool replace) {
  setWindowTitle(replace ? tr("Replace") : tr("Find"));
  m_replaceRow->setVisible(replace);
  m_replaceText->setVisible(replace);
  m_replaceButtons->setVisible(replace);
  // Replacing always works downwards.
  m_direction->setVisible(!replace);
  if (replace) m_up->setChecked(false);
}

void CFindReplaceDlg::setFindText(const QString& text) { m_findText->setText(text); }

void CFindReplaceDlg::setReplaceText(const QString& text) { m_replaceText->setText(text); }

namespace {

QTextDocument::FindFlags flagsOf(const QCheckBox* wholeWord, const QCheckBox* matchCase, bool up) {
  QTextDocument::FindFlags flags;
  if (wholeWord->isChecked()) flags |= QTextDocument::FindWholeWords;
  if (matchCase->isChecked()) flags |= QTextDocument::FindCaseSensitively;
  if (up) flags |= QTextDocument::FindBackward;
  return flags;
}

}  // namespace

bool CFindReplaceDlg::findNext() {
  const QString what = m_findText->text();
  if (what.isEmpty()) return false;
  // In Replace mode the direction group is hidden, so the search runs downwards whatever Up holds.
  const bool up = m_direction->isVisible() && m_up->isChecked();
  // The cursor carries the current selection: a forward search starts at its end and a backward
  // one before its start, so the match already selected is not found again. The search does not
  // wrap; past the last match the result is a null cursor.
  const QTextCursor found = m_editor->document()->find(what, m_editor->textCursor(),
                                                       flagsOf(m_wholeWord, m_matchCase, up));
  if (found.isNull()) {
    notFound();
    return false;
  }
  m_editor->setTextCursor(found);
  return true;
}

bool CFindReplaceDlg::selectionMatches() const {
  const Qt::CaseSensitivity sensitivity =
      m_matchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
  // The whole selection must equal the search text. With Match case off, a selected "ABC" matches
  // "abc", but "abcd" does not.
  return m_editor->textCursor().selectedText().compare(m_findText->text(), sensitivity) == 0;
}

void CFindReplaceDlg::replaceCurrent() {
  if (m_findText->text().isEmpty()) return;
  // With no match selected this step does nothing, so a first click on Replace finds and the next
  // one replaces. The insertion leaves the editor's cursor behind the new text, and findNext()
  // goes on from there.
  if (selectionMatches()) m_editor->textCursor().insertText(m_replaceText->text());
  findNext();
}

int CFindReplaceDlg::replaceAll() {
  const QString what = m_findText->text();
  if (what.isEmpty()) return 0;
  const QTextDocument::FindFlags flags = flagsOf(m_wholeWord, m_matchCase, false);
  // This cursor inserts nothing itself. Edit blocks count for the whole document, so its block
  // also groups the insertions made through found into a single undo step.
  QTextCursor edit(m_editor->document());
  edit.beginEditBlock();
  int count = 0;
  // After insertText() found stands behind the new text, so replacements are not searched again:
  // replacing "a" by "aa" in "aa" inserts twice, gives "aaaa" and returns 2.
  for (QTextCursor found = m_editor->document()->find(what, 0, flags); !found.isNull();
       found = m_editor->document()->find(what, found, flags)) {
    found.insertText(m_replaceText->text());
    ++count;
  }
  edit.endEditBlock();
  if (count == 0) notFound();
  return count;
}

void CFindReplaceDlg::notFound() {
  m_prompter.message("find.not-found",
                     tr("Cannot find the string '%1'.").arg(m_findText->text()).toStdString(),
                     PromptIcon::Exclamation);
}

}  // namespace vemo
