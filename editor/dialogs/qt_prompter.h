// The Prompter of the running editor: each prompt becomes a modal QMessageBox.
#pragma once

#include <QPointer>
#include <QWidget>

#include "editor/core/prompter.h"

namespace vemo {

class QtPrompter : public Prompter {
 public:
  // Message boxes are owned by parent (the active window when null).
  explicit QtPrompter(QWidget* parent = nullptr) : m_parent(parent) {}

  void setParent(QWidget* parent) { m_parent = parent; }

  PromptAnswer ask(const Prompt& prompt) override;

 private:
  QPointer<QWidget> m_parent;
};

}  // namespace vemo
