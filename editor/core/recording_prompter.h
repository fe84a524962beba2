// A Prompter for tests: it records every prompt instead of showing it and
// answers each from a table keyed by the prompt's identifier.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "editor/core/prompter.h"

namespace vemo {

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
