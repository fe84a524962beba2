// Copy, paste and loading of the in-memory edit buffer.
#include "editor/core/test_fakes.h"

namespace vemo {

// Keeps text, selection and clipboard in memory; copy leaves the clipboard alone when nothing is
// selected, and paste replaces the selection.
void FakeEditBuffer::copy() {
  if (!m_selection.empty())
    m_clipboard.setText(m_text.substr(m_selection.start, m_selection.end - m_selection.start));
}

void FakeEditBuffer::paste() {
  if (!m_clipboard.hasText()) return;
  const std::string pasted = m_clipboard.text();
  m_text.replace(m_selection.start, m_selection.end - m_selection.start, pasted);
  // Pasting "XYZ" over 1 to 3 of "abcd" gives "aXYZd" with the caret at 4.
  const std::size_t caret = m_selection.start + pasted.size();
  m_selection = {caret, caret};
  modified = true;
}

void FakeEditBuffer::loadText(std::string_view bytes) {
  m_text = bytes;
  m_selection = {0, 0};
  ++loads;
}

}  // namespace vemo
