// Copy, paste and loading of the in-memory edit buffer, and the recording
// prompter's scripted answers.
#include "editor/core/editor_core_test_support.h"

namespace vemo {

// Gives the in-memory buffer its clipboard and loading behaviour, and the prompter its answers.
// Copying an empty selection leaves the clipboard as it was.
void FakeEditBuffer::copy() {
  if (!m_selection.empty())
    m_clipboard.setText(m_text.substr(m_selection.start, m_selection.end - m_selection.start));
}

void FakeEditBuffer::paste() {
  if (!m_clipboard.hasText()) return;
  const std::string pasted = m_clipboard.text();
  // With "abcd", the selection [1, 3) and "X" on the clipboard, the text becomes "aXd" and the
  // caret 2. A bare caret makes this a plain insertion.
  m_text.replace(m_selection.start, m_selection.end - m_selection.start, pasted);
  const std::size_t caret = m_selection.start + pasted.size();
  m_selection = {caret, caret};
  modified = true;
}

void FakeEditBuffer::loadText(std::string_view bytes) {
  m_text = bytes;
  m_selection = {0, 0};
  // The modified flag is left alone here, unlike in paste.
  ++loads;
}

PromptAnswer RecordingPrompter::ask(const Prompt& prompt) {
  m_prompts.push_back(prompt);
  // A scripted answer wins over the default for the buttons, even one that the box does not offer.
  if (auto it = m_answers.find(prompt.id); it != m_answers.end()) return it->second;
  switch (prompt.buttons) {
    case PromptButtons::Ok:
    case PromptButtons::OkCancel: return PromptAnswer::Ok;
    case PromptButtons::YesNo: return PromptAnswer::No;
    case PromptButtons::YesNoCancel: return PromptAnswer::Cancel;
  }
  return PromptAnswer::Cancel;
}

std::vector<std::string> RecordingPrompter::ids() const {
  std::vector<std::string> ids;
  for (const Prompt& prompt : m_prompts) ids.push_back(prompt.id);
  return ids;
}

}  // namespace vemo
