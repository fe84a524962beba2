// The Clipboard of the running editor: the application's QClipboard, text as UTF-8.
#pragma once

#include "editor/core/clipboard.h"

namespace vemo {

class QtClipboard : public Clipboard {
 public:
  bool hasText() const override;
  std::string text() const override;
  void empty() override;
  void setText(std::string_view text) override;
};

}  // namespace vemo
