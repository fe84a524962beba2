// The operations the format commands need of an editor view's text, in the
// terms of the exchange files: the text as bytes with CR LF line ends, and
// offsets into those bytes (a CR and an LF count one each).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/base/edit_buffer_limit.h"

namespace vemo {

// Shown when a text above an edit buffer's capacity is to be loaded into it.
inline constexpr std::string_view kFileTooLargeText = "The file is too large to open.";

// The bytes a file's text takes in an edit buffer: the file's own bytes with
// every line break (CR LF, a lone LF or a lone CR) counted as CR LF. A file
// fits an editor window when this is at most kEditBufferLimit; the window and
// the embedding server both judge by it.
inline std::size_t editBufferLength(std::string_view fileBytes) {
  std::size_t length = fileBytes.size();
  for (std::size_t i = 0; i < fileBytes.size(); ++i) {
    const bool loneLf = fileBytes[i] == '\n' && (i == 0 || fileBytes[i - 1] != '\r');
    const bool loneCr =
        fileBytes[i] == '\r' && (i + 1 == fileBytes.size() || fileBytes[i + 1] != '\n');
    if (loneLf || loneCr) ++length;
  }
  return length;
}

// A byte range [start, end) of the buffer's text; a selection exists when
// end > start.
struct TextRange {
  std::size_t start = 0;
  std::size_t end = 0;
  bool empty() const { return end <= start; }
};

class EditBuffer {
 public:
  virtual ~EditBuffer() = default;

  // The selection as offsets into text(); start == end for a bare caret.
  virtual TextRange selection() const = 0;

  // The whole text as bytes in the document's encoding, lines ending in CR LF.
  virtual std::string text() const = 0;

  // The number of bytes text() returns.
  virtual std::size_t textLength() const = 0;

  // Selects [start, end) of text() and scrolls it into view.
  virtual void setSelection(std::size_t start, std::size_t end) = 0;

  virtual void selectAll() = 0;

  // Leaves the caret where it is and removes the selection.
  virtual void clearSelection() = 0;

  // Puts the selection on the clipboard as text.
  virtual void copy() = 0;

  // The standard, undoable paste of the clipboard's text at the caret,
  // replacing any selection.
  virtual void paste() = 0;

  // Sets the modified flag of the buffer's document.
  virtual void markModified() = 0;

  // The name of the document's file as the user knows it, which a run reads
  // the dialect from; empty for a document never saved.
  virtual std::string sourceName() const { return {}; }

  // The most bytes the buffer accepts; kEditBufferLimit unless a test says less.
  virtual std::size_t capacity() const { return kEditBufferLimit; }

  // Replaces the whole text with bytes (CR LF line ends) unless they exceed
  // capacity(). Returns false, leaving the text as it was, when they do.
  // Nothing is selected afterwards and the caret is at the start; the undo
  // history is emptied.
  bool replaceText(std::string_view bytes) {
    if (bytes.size() > capacity()) return false;
    loadText(bytes);
    return true;
  }

 protected:
  // Loads bytes that fit as the whole new text (see replaceText).
  virtual void loadText(std::string_view bytes) = 0;
};

}  // namespace vemo
