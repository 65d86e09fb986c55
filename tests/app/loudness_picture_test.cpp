/*
 * Draws listening pictures in a LoudnessPicture widget, grabs the result as an image, and finds
 * the columns where the reciter's gold strip and the learner's green strip appear. From those
 * columns it checks that both strips end at the right and that a take half as long as the verse is
 * half as wide. It also checks that ListeningPanel puts its picture widget over a window only once
 * it is placed and shown, and keeps working after that window is gone. Colours are matched within
 * a pixel distance, so small blending at the edges still counts.
 */
#include "view/loudness_picture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "view/listening_panel.h"

namespace hifz {
namespace {

constexpr int kRate = 16000;
const QColor kReciterGold(0xe0, 0xb8, 0x4c);
const QColor kLearnerGreen(0x8f, 0xd6, 0xc1);

// A 440 Hz sine at amplitude 16000 (within int16's 32767), seconds × kRate samples long: tone(1.0)
// gives 16000 samples, tone(2.0) gives 32000.
std::vector<std::int16_t> tone(double seconds) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(
        std::lround(16000 * std::sin(2 * std::numbers::pi * 440 * i / kRate)));
  }
  return samples;
}

// The columns where a colour shows, leftmost and rightmost; -1 when it does not.
struct Extent {
  int left = -1;
  int right = -1;
  // Counts both edge columns: columns 10 to 19 are 10 wide. The tests check left >= 0 first,
  // because a colour that was never found still gives a width of 1.
  int width() const { return right - left + 1; }
};

// Scans every pixel and keeps those within a squared RGB distance of 400 of colour, that is within
// 20 in a straight line. For example, a pixel 10 off in red and 10 off in green is 200 away and
// counts.
Extent extentOf(const QImage& image, const QColor& colour) {
  Extent extent;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor seen = image.pixelColor(x, y);
      const int distance = (seen.red() - colour.red()) * (seen.red() - colour.red()) +
                           (seen.green() - colour.green()) * (seen.green() - colour.green()) +
                           (seen.blue() - colour.blue()) * (seen.blue() - colour.blue());
      if (distance > 400) continue;
      // The first match sets left. After that, only columns further left move it, because rows are
      // scanned top to bottom and a later row can match further left.
      if (extent.left < 0 || x < extent.left) extent.left = x;
      extent.right = std::max(extent.right, x);
    }
  }
  return extent;
}

// The widget has no parent and is never shown. grab renders it at 500 × 90, and the image it
// returns outlives the widget.
QImage drawn(const ListeningPicture& picture) {
  LoudnessPicture widget(nullptr);
  widget.resize(500, 90);
  widget.setPicture(picture);
  return widget.grab().toImage();
}

TEST(LoudnessPictureTest, BothBeginAtTheRightAndTheHalfAsLongTakeEndsHalfWay) {
  // A 1 s take against a 2 s verse, so the green strip should be half as wide as the gold one
  // (±0.03), and the right edges must meet within 2 pixels.
  const std::vector<std::int16_t> take = tone(1.0);
  const QImage image = drawn(listeningPicture(take, kRate, VerseSound{tone(2.0), kRate, 2.0}));
  const Extent verse = extentOf(image, kReciterGold);
  const Extent learner = extentOf(image, kLearnerGreen);
  ASSERT_GE(verse.left, 0);
  ASSERT_GE(learner.left, 0);
  EXPECT_NEAR(learner.right, verse.right, 2);
  EXPECT_NEAR(static_cast<double>(learner.width()) / verse.width(), 0.5, 0.03);
}

TEST(LoudnessPictureTest, ATakeAloneHasNoReciterStrip) {
  const std::vector<std::int16_t> take = tone(1.0);
  // With no verse sound the picture has the learner's strip only, so no pixel is near gold.
  const QImage image = drawn(listeningPicture(take, kRate, std::nullopt));
  EXPECT_LT(extentOf(image, kReciterGold).left, 0);
  EXPECT_GE(extentOf(image, kLearnerGreen).left, 0);
}

TEST(ListeningPanelTest, ShowsOverTheMainDisplayUntilHiddenAndOutlivesItsWindow) {
  ListeningPanel panel;
  const std::vector<std::int16_t> take = tone(0.5);
  const ListeningPicture picture = listeningPicture(take, kRate, std::nullopt);
  // Before placeOver there is no window to draw on, and this call must not fail.
  panel.show(picture);  // not placed yet: nothing to show on
  auto window = std::make_unique<QWidget>();
  window->resize(800, 600);
  panel.placeOver(*window, 15);
  window->show();
  // placeOver made the panel's LoudnessPicture a child of window, so findChild can reach it.
  auto* shown = window->findChild<LoudnessPicture*>();
  ASSERT_NE(shown, nullptr);
  // Being placed and shown with the window is not enough; the picture stays hidden until show is
  // called after placement.
  EXPECT_FALSE(shown->isVisible());
  panel.show(picture);
  EXPECT_TRUE(shown->isVisible());
  // The expected geometry holds for an 800 × 600 window with 15 given to placeOver.
  EXPECT_EQ(shown->geometry(), QRect(70, 408, 501, 88));
  panel.hide();
  EXPECT_FALSE(shown->isVisible());
  // Deleting the window deletes its child picture widget too. show and hide must still run once it
  // is gone.
  window.reset();
  panel.show(picture);
  panel.hide();
}

}  // namespace
}  // namespace hifz
