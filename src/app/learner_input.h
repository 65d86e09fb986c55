#pragma once

#include <QEvent>

namespace hifz {

/// Whether an event is the learner's own doing (a key, the mouse, a touch),
/// which tells that they are at the program.
bool isLearnerInput(QEvent::Type type);

}  // namespace hifz
