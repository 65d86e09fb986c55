/*
 * Creates the loudness picture as a hidden child of the window, at a fixed twip rectangle
 * converted to pixels. show and hide forward to it, and they do nothing before placeOver or once
 * the window has destroyed it, which the QPointer then reports as null.
 */
#include "view/listening_panel.h"

#include <cmath>

namespace hifz {
namespace {

// In the window's twips: across the verse's card, above the verse's number.
constexpr float kLeft = 1050;
constexpr float kTop = 6120;
constexpr float kWidth = 7515;
constexpr float kHeight = 1320;

int pixels(float twips, float twipsPerPixel) {
  return static_cast<int>(std::lround(twips / twipsPerPixel));
}

}  // namespace

void ListeningPanel::placeOver(QWidget& window, float twipsPerPixel) {
  picture_ = new LoudnessPicture(&window);
  picture_->setGeometry(pixels(kLeft, twipsPerPixel), pixels(kTop, twipsPerPixel),
                        pixels(kWidth, twipsPerPixel), pixels(kHeight, twipsPerPixel));
  picture_->hide();
}

void ListeningPanel::show(const ListeningPicture& picture) {
  if (!picture_) return;
  picture_->setPicture(picture);
  picture_->raise();
  picture_->show();
}

void ListeningPanel::hide() {
  if (picture_) picture_->hide();
}

}  // namespace hifz
