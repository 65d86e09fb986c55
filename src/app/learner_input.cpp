/*
 * Presses, movement, keys, the wheel and touch count as the learner's input; releases and every
 * other event do not.
 */
#include "learner_input.h"

namespace hifz {

bool isLearnerInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
      return true;
    default:
      return false;
  }
}

}  // namespace hifz
