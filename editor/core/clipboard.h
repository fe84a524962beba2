// The clipboard as the format commands use it: text only, as bytes.
#pragma once

#include <string>
#include <string_view>

namespace vemo {

class Clipboard {
 public:
  virtual ~Clipboard() = default;

  // True when the clipboard holds text.
  virtual bool hasText() const = 0;

  // The clipboard's text as bytes (UTF-8); empty when it holds none.
  virtual std::string text() const = 0;

  // Removes everything from the clipboard.
  virtual void empty() = 0;

  // Replaces the clipboard's content with text (UTF-8 bytes).
  virtual void setText(std::string_view text) = 0;
};

}  // namespace vemo
