// Cascade and tile geometry: every window inside the area, the cascade's
// size, step and wrap, and tiles that cover the area once.
#include "editor/ui/model/window_layout.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

TEST(WindowLayout, CascadeStepsOneTitleBarAndWrapsBeforeLeavingTheArea) {
  const QSize area(780, 520);
  const int step = 24;
  const QSize size = cascadeWindowSize(area);
  EXPECT_EQ(size, QSize(520, 347));
  // Down the area: 520 - 347 leaves room for 7 further steps.
  EXPECT_EQ(cascadePlaces(area, step), 8);
  for (int i = 0; i < 20; ++i) {
    const QRect rect = cascadeRect(i, area, step);
    SCOPED_TRACE(i);
    EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(rect));
    EXPECT_EQ(rect.size(), size);
    EXPECT_EQ(rect.topLeft(), QPoint(i % 8 * step, i % 8 * step));
  }
}

TEST(WindowLayout, CascadeInAnAreaTooSmallToStepStaysAtTheTopLeft) {
  for (const QSize area : {QSize(30, 20), QSize(0, 0), QSize(780, 520)}) {
    SCOPED_TRACE(area.width());
    const int step = area.width() == 780 ? 0 : 24;
    EXPECT_EQ(cascadePlaces(area, step), 1);
    EXPECT_EQ(cascadeRect(3, area, step).topLeft(), QPoint(0, 0));
  }
}

TEST(WindowLayout, TilesCoverTheAreaWithoutOverlap) {
  const QSize area(781, 523);
  for (int count = 1; count <= 12; ++count) {
    SCOPED_TRACE(count);
    const QList<QRect> rects = tileRects(count, area);
    ASSERT_EQ(rects.size(), count);
    long covered = 0;
    for (int i = 0; i < count; ++i) {
      EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(rects[i]));
      covered += long(rects[i].width()) * rects[i].height();
      for (int j = i + 1; j < count; ++j) EXPECT_FALSE(rects[i].intersects(rects[j]));
    }
    EXPECT_EQ(covered, long(area.width()) * area.height());
  }
  EXPECT_TRUE(tileRects(0, area).isEmpty());
}

}  // namespace
}  // namespace vemo
