// The "PRO" bar: its percentage text and split by range and position, and
// its drawing rendered offscreen: the filled and unfilled parts, the frame and
// the text over both parts.
#include <QImage>
#include <QTest>

#include "installer/ui/progress_bar.h"

using namespace vemo::setup;

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 40;
constexpr int kRight = kWidth - 1;  // the inner rectangle's right edge
const QColor kBlue(0, 0, 255);

QImage render(ProgressBar& bar) {
  QImage image(bar.size(), QImage::Format_RGB32);
  image.fill(Qt::red);
  bar.render(&image);
  return image;
}

// How many pixels of the column range [from, to) in the bar's text rows
// differ from colour: the text drawn over a part.
int pixelsOtherThan(const QImage& image, const QColor& colour, int from, int to) {
  int count = 0;
  for (int y = 1; y < image.height() - 1; ++y) {
    for (int x = from; x < to; ++x) count += image.pixelColor(x, y) != colour;
  }
  return count;
}

}  // namespace

class TestProgressBar : public QObject {
  Q_OBJECT

 private slots:
  void textAndSplitFollowRangeAndPosition() {
    struct Case {
      std::uint16_t range, position;
      const char* text;
      std::uint32_t split;
    };
    const Case cases[] = {
        {100, 0, "  0%", 1},
        {3, 1, " 33%", 1 * kRight / 3 + 1},
        {3, 2, " 66%", 2 * kRight / 3 + 1},
        {3, 3, "100%", kRight + 1},
        {100, 150, "100%", kRight + 1},  // past the range: full
        {0, 0, "  0%", 1},               // range 0 counts as 1
        {0, 7, "100%", kRight + 1},
        // position * right does not fit 16 bits; it is taken in 32.
        {65535, 65535, "100%", kRight + 1},
    };
    for (const Case& c : cases) {
      const QString where = QStringLiteral("%1 of %2").arg(c.position).arg(c.range);
      QVERIFY2(progressBarText(c.range, c.position) == QLatin1String(c.text), qPrintable(where));
      const ProgressBarGeometry geometry =
          progressBarGeometry(c.range, c.position, kRight, kHeight - 1, 30, 12);
      QVERIFY2(geometry.split == c.split, qPrintable(where));
      QCOMPARE(geometry.text_x, (kRight - 30) / 2);
      QCOMPARE(geometry.text_y, (kHeight - 1 - 12) / 2);
    }
  }

  void paintsTheFilledPartUpToTheSplit() {
    ProgressBar bar(false);
    bar.resize(kWidth, kHeight);
    QCOMPARE(bar.barColour(), kBlue);
    QCOMPARE(bar.range(), std::uint16_t{100});
    QCOMPARE(bar.position(), std::uint16_t{0});

    const std::pair<std::uint16_t, std::uint16_t> positions[] = {{3, 1}, {3, 2}};
    for (const auto& [range, position] : positions) {
      bar.setRange(range);
      bar.setPos(position);
      const QImage image = render(bar);
      const int split = static_cast<int>(position * kRight / range + 1);
      QCOMPARE(image.pixelColor(2, 2), kBlue);
      QCOMPARE(image.pixelColor(split - 1, 2), kBlue);
      QCOMPARE(image.pixelColor(split, 2), QColor(Qt::white));
      QCOMPARE(image.pixelColor(kRight - 1, 2), QColor(Qt::white));
      QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));
      QCOMPARE(image.pixelColor(kWidth - 1, kHeight - 1), QColor(Qt::black));
    }
  }

  void textChangesColourWhereTheFillEnds() {
    ProgressBar bar(false);
    bar.resize(kWidth, kHeight);
    bar.setRange(2);
    bar.setPos(1);  // the split falls in the middle of " 50%"
    const QImage image = render(bar);
    const int split = kRight / 2 + 1;
    QVERIFY(pixelsOtherThan(image, kBlue, split - 20, split) > 0);
    QVERIFY(pixelsOtherThan(image, Qt::white, split, split + 20) > 0);

    bar.setPos(0);
    const QImage empty = render(bar);
    QCOMPARE(pixelsOtherThan(empty, Qt::white, 1, 40), 0);
    QVERIFY(pixelsOtherThan(empty, Qt::white, 1, kRight) > 0);  // "  0%" in blue
  }

  void fullBarKeepsItsFrame() {
    ProgressBar bar(false);
    bar.resize(kWidth, kHeight);
    bar.setRange(10);
    bar.setPos(4);
    bar.deltaPos(20);  // past the range: drawn full
    QCOMPARE(bar.position(), std::uint16_t{24});
    const QImage image = render(bar);
    QCOMPARE(image.pixelColor(kRight - 1, 2), kBlue);
    QCOMPARE(image.pixelColor(kWidth - 1, 2), QColor(Qt::black));
    QCOMPARE(pixelsOtherThan(image, kBlue, 1, 40), 0);
  }

  void monochromeBarIsBlack() {
    ProgressBar bar(true);
    bar.resize(kWidth, kHeight);
    bar.setPos(50);
    const QImage image = render(bar);
    QCOMPARE(image.pixelColor(2, 2), QColor(Qt::black));
    QCOMPARE(image.pixelColor(kRight - 1, 2), QColor(Qt::white));
  }
};

QTEST_MAIN(TestProgressBar)
#include "tst_setup_progress_bar.moc"
