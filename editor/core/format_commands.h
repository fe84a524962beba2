// Beautify, Beautify N Copy and Paste Beautified: the editor's commands that
// run the formatting engine on a view's text through private exchange files.
//
// Given names in the editor's logic: the command handlers keep the names of
// the commands they serve, in Qt's letter case (onBeautify, onBeautifyNCopy,
// onPasteBeautified, and updateBeautify for the enabling of Beautify); the
// exchange-file operations keep theirs (WriteStringToFile, AppendStringToFile,
// AppendFileToFile, ReadFileToString, in exchange_files.h), and the batch job
// formats through the engine's FormatFileInPlace. The windows' classes keep
// theirs too (CVemoApp, CVemoDoc, CVemoView, CMainFrame, CSettingsDlg,
// CBatchJobDlg, CAboutDlg, in ui/ and dialogs/). Every other name follows the
// house style.
#pragma once

#include <functional>
#include <utility>

#include "editor/core/clipboard.h"
#include "editor/core/edit_buffer.h"
#include "editor/core/prompter.h"

namespace vemo {

// Turns the wait cursor on (true) or off (false).
using WaitCursorHook = std::function<void(bool busy)>;

class FormatCommands {
 public:
  // The commands show their messages through prompter and use clipboard;
  // both must outlive this object.
  FormatCommands(Clipboard& clipboard, Prompter& prompter);

  void setWaitCursorHook(WaitCursorHook hook) { m_waitCursor = std::move(hook); }

  // Formats the selection of buffer, or its whole text when nothing is
  // selected, and puts the result in its place. A selection is formatted as if
  // it began at its column, and the formatted part is selected afterwards; a
  // whole run leaves nothing selected. On failure a message is shown and the
  // text is unchanged. The option starting_indent has its former value again
  // afterwards, and no exchange file remains.
  void onBeautify(EditBuffer& buffer);

  // Beautify, then copies the formatted part (or the whole text when nothing
  // was selected, which leaves nothing selected) to the clipboard and says so.
  // Does nothing on an empty text.
  void onBeautifyNCopy(EditBuffer& buffer);

  // Formats the clipboard's text from column 0, puts the result on the
  // clipboard and pastes it at the caret. Shows nothing; after a failure the
  // clipboard and the text are as they were. starting_indent is put back.
  void onPasteBeautified(EditBuffer& buffer);

  // Whether Beautify and Beautify N Copy are enabled: the text is not empty.
  bool updateBeautify(const EditBuffer& buffer) const { return buffer.textLength() > 0; }

 private:
  Clipboard& m_clipboard;
  Prompter& m_prompter;
  WaitCursorHook m_waitCursor;
};

}  // namespace vemo
