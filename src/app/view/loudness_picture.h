#pragma once

#include <QWidget>

#include "recitation/listening_picture.h"

namespace hifz {

/// Draws a ListeningPicture on a dark panel edged in gold: the reciter's
/// strip above the learner's, each named on the right and its length on the
/// left; time runs from right to left, as the program's texts do, so both
/// begin at the right edge of their strips.
class LoudnessPicture final : public QWidget {
 public:
  explicit LoudnessPicture(QWidget* parent);

  void setPicture(ListeningPicture picture);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ListeningPicture picture_;
};

}  // namespace hifz
