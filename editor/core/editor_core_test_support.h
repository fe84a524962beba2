// Stand-ins for tests of the editor: an edit buffer and a clipboard in
// memory, so the format commands run without a display, and a prompter that
// records every prompt instead of showing it and answers from a table keyed by
// the prompt's identifier.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "editor/core/clipboard.h"
#include "editor/core/edit_buffer.h"
#include "editor/core/prompter.h"

namespace vemo {

class FakeClipboard : public Clipboard {
 public:
  bool hasText() const override { return m_hasText; }
  std::string text() const override { return m_text; }
  void empty() override {
    m_text.clear();
    m_hasText = false;
  }
  void setText(std::string_view text) override {
    m_text = text;
    m_hasText = true;
  }

 private:
  std::string m_text;
  bool m_hasText = false;
};

// Text, selection and modified flag in memory; copy and paste go through a
// FakeClipboard. loads counts whole-text replacements.
class FakeEditBuffer : public EditBuffer {
 public:
  FakeEditBuffer(FakeClipboard& clipboard, std::string text)
      : m_clipboard(clipboard), m_text(std::move(text)) {}

  TextRange selection() const override { return m_selection; }
  std::string text() const override { return m_text; }
  std::size_t textLength() const override { return m_text.size(); }
  void setSelection(std::size_t start, std::size_t end) override { m_selection = {start, end}; }
  void selectAll() override { m_selection = {0, m_text.size()}; }
  void clearSelection() override { m_selection = {m_selection.end, m_selection.end}; }
  void copy() override;
  void paste() override;
  void markModified() override { modified = true; }
  std::string sourceName() const override { return sourceFile; }
  std::size_t capacity() const override { return m_capacity; }

  void setCapacity(std::size_t capacity) { m_capacity = capacity; }

  bool modified = false;
  int loads = 0;
  std::string sourceFile;  // the document's file name; empty for a new one

 protected:
  void loadText(std::string_view bytes) override;

 private:
  FakeClipboard& m_clipboard;
  std::string m_text;
  TextRange m_selection;
  std::size_t m_capacity = kEditBufferLimit;
};

// Records every prompt and answers each from a table.
class RecordingPrompter : public Prompter {
 public:
  // Answers prompts with this identifier with answer from now on.
  void setAnswer(const std::string& id, PromptAnswer answer) { m_answers[id] = answer; }

  // Records the prompt; answers from the table, else Ok when the box has an OK
  // button, No for Yes/No and Cancel for Yes/No/Cancel.
  PromptAnswer ask(const Prompt& prompt) override;

  const std::vector<Prompt>& prompts() const { return m_prompts; }

  // The identifiers of the recorded prompts, in order.
  std::vector<std::string> ids() const;

  void clear() { m_prompts.clear(); }

 private:
  std::map<std::string, PromptAnswer> m_answers;
  std::vector<Prompt> m_prompts;
};

}  // namespace vemo
