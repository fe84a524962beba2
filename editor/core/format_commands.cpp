// The format commands: cutting the text around the selection, the exchange
// files in their order, the messages, and the clean-up on every path.
#include "editor/core/format_commands.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "editor/core/exchange_files.h"
#include "editor/core/run_options_guard.h"
#include "engine/engine_state.h"
#include "engine/format_engine.h"
#include "engine/text_format.h"

namespace vemo {
namespace {

// Puts the wait cursor up for the life of the object.
class BusyScope {
 public:
  explicit BusyScope(const WaitCursorHook& hook) : m_hook(hook) {
    if (m_hook) m_hook(true);
  }
  ~BusyScope() {
    if (m_hook) m_hook(false);
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  const WaitCursorHook& m_hook;
};

}  // namespace

FormatCommands::FormatCommands(Clipboard& clipboard, Prompter& prompter)
    : m_clipboard(clipboard), m_prompter(prompter) {}

void FormatCommands::onBeautify(EditBuffer& buffer) {
  // Declared in this order so that the files go first, then the option comes
  // back, then the cursor: the clean-up runs on every path out.
  BusyScope busy(m_waitCursor);
  // The exchange files have fresh names; the document's is the one that tells.
  RunOptionsGuard options(buffer.sourceName());
  ExchangeFiles files;

  const TextRange range = buffer.selection();
  const bool selectionRun = !range.empty();
  const std::string text = buffer.text();
  std::string_view before, after;

  if (selectionRun) {
    const int16_t column = selection_column(text, range.start);
    process_engine().out_column = column;
    format_options().starting_indent = column;
    before = std::string_view(text).substr(0, range.start);
    after = std::string_view(text).substr(range.end);
    show_status_message("Format the selected text.");
    if (WriteStringToFile(files.input(), std::string_view(text).substr(
                                             range.start, range.end - range.start)) != 0) {
      m_prompter.message("beautify.write-selection-failed", "Formating Failed:Code=101!");
      return;
    }
  } else if (WriteStringToFile(files.input(), text) != 0) {
    m_prompter.message("beautify.write-text-failed", "Fail format: code = 1021");
    return;
  }

  if (format_file(process_engine(), files.input().c_str(), files.output().c_str()) !=
      FormatResult::kOk) {
    m_prompter.message(
        selectionRun ? "beautify.selection-failed" : "beautify.text-failed",
        selectionRun ? "Fail formatting the selected text" : "Fail formatting the text");
    return;
  }

  // The new text is assembled in the input file: Before, the engine's output, After.
  long formatted = -1;
  bool assembled;
  if (selectionRun) {
    assembled = WriteStringToFile(files.input(), before) == 0 &&
                (formatted = AppendFileToFile(files.output(), files.input())) >= 0 &&
                AppendStringToFile(files.input(), after) == 0;
  } else {
    assembled = WriteStringToFile(files.input(), "") == 0 &&
                AppendFileToFile(files.output(), files.input()) >= 0;
  }
  std::string result;
  if (!assembled || ReadFileToString(files.input(), result) != 0) {
    m_prompter.message("beautify.read-failed", "fail open file for read");
    return;
  }
  if (!buffer.replaceText(result)) {
    m_prompter.message("beautify.too-large", kFileTooLargeText);
    return;
  }
  if (selectionRun)
    buffer.setSelection(range.start, range.start + static_cast<std::size_t>(formatted));
  buffer.markModified();
}

void FormatCommands::onBeautifyNCopy(EditBuffer& buffer) {
  const bool hadSelection = !buffer.selection().empty();
  if (buffer.textLength() == 0) return;
  onBeautify(buffer);
  if (!hadSelection) buffer.selectAll();
  buffer.copy();
  m_prompter.message("beautify-copy.copied", "The formatted text is copied into the clipboard.");
  if (!hadSelection) buffer.clearSelection();
}

void FormatCommands::onPasteBeautified(EditBuffer& buffer) {
  // The pasted text becomes part of the document and is read as its text is.
  RunOptionsGuard options(buffer.sourceName());
  ExchangeFiles files;
  if (!m_clipboard.hasText()) return;

  std::string text = m_clipboard.text();
  // The clipboard's text ends at its first NUL.
  text.resize(std::min(text.size(), text.find('\0')));
  std::string formatted;
  if (WriteStringToFile(files.input(), text) != 0 ||
      format_file(process_engine(), files.input().c_str(), files.output().c_str()) !=
          FormatResult::kOk ||
      ReadFileToString(files.output(), formatted) != 0) {
    return;
  }
  // A paste the buffer would refuse must not cost the user the clipboard's text.
  const TextRange selected = buffer.selection();
  const std::size_t replaced = selected.empty() ? 0 : selected.end - selected.start;
  if (buffer.textLength() - replaced + formatted.size() > buffer.capacity()) return;
  m_clipboard.empty();
  m_clipboard.setText(formatted);
  buffer.paste();
}

}  // namespace vemo
