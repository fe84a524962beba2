// Recording and scripted answers for the test prompter.
#include "editor/core/recording_prompter.h"

namespace vemo {

// Stores a copy of the prompt before choosing the answer, so prompts with a scripted answer and
// those given a default are both recorded.
PromptAnswer RecordingPrompter::ask(const Prompt& prompt) {
  m_prompts.push_back(prompt);
  // Uses find, since operator[] would insert PromptAnswer::Ok for an unknown identifier.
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
