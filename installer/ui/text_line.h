// The "stext" line of the progress dialog: one line of text drawn at its top
// left over the window colour, repainted at once when the text changes and
// never erased first, so a changing line does not flicker.
#pragma once

#include <QString>
#include <QWidget>

namespace vemo::setup {

// The most characters of its text a line draws.
inline constexpr int kTextLineDrawnChars = 127;

class TextLine : public QWidget {
 public:
  explicit TextLine(QWidget* parent = nullptr);

  QString text() const { return m_text; }

  // Stores the text and repaints the line at once.
  void setText(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_text;
};

}  // namespace vemo::setup
