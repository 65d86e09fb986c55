#pragma once

#include <functional>

namespace hifz {

class MsgFormHolder;

/// Tells the learner, in the program's own dialog, that the window's player
/// stopped working twice within a minute and the program will close; the
/// main window takes no input meanwhile. `close` runs once the dialog is
/// closed, by whichever of its buttons.
void tellPlayerLostTwice(MsgFormHolder& msgForm, std::function<void()> close);

}  // namespace hifz
