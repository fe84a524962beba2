// The "PRO" bar of the progress dialog: a framed bar whose filled part grows
// with the position, with the percentage in the middle changing colour exactly
// where the filled part ends.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <cstdint>

namespace vemo::setup {

// Where the bar's parts and text fall for a range and a position inside an
// inner rectangle whose right and bottom coordinates (exclusive) are right
// and bottom, with a percentage text of text_width x text_height pixels.
struct ProgressBarGeometry {
  std::uint32_t split = 0;  // first column of the unfilled part
  int text_x = 0;
  int text_y = 0;
};

// The percentage text, position * 100 / range in unsigned 32-bit arithmetic
// as "%3d%%" (four characters); measured before the geometry is worked out.
QString progressBarText(std::uint16_t range, std::uint16_t position);

// A range of 0 counts as 1 and a position above the range as the range;
// split = position * right / range + 1 in unsigned 32-bit arithmetic; the
// text sits at ((right - width) / 2, (bottom - height) / 2), never left of
// or above 0.
ProgressBarGeometry progressBarGeometry(std::uint16_t range, std::uint16_t position, int right,
                                        int bottom, int text_width, int text_height);

class ProgressBar : public QWidget {
 public:
  // A bar with range 100 and position 0, blue or, on a two-colour screen,
  // black.
  explicit ProgressBar(bool monochrome, QWidget* parent = nullptr);

  std::uint16_t range() const { return m_range; }
  std::uint16_t position() const { return m_position; }

  // Each setter stores its value (16-bit, wrapping) and repaints at once.
  void setRange(std::uint16_t range);
  void setPos(std::uint16_t position);
  void deltaPos(int step);

  // The colour of the filled part and of the text over the unfilled part.
  QColor barColour() const { return m_barColour; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor m_barColour;
  std::uint16_t m_range = 100;
  std::uint16_t m_position = 0;
};

}  // namespace vemo::setup
