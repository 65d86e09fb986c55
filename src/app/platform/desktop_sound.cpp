#include "platform/desktop_sound.h"

#include <QApplication>

namespace hifz {

PulseCue& DesktopSound::cue() {
  if (!cue_) cue_.emplace(desktopBell(), [] { QApplication::beep(); });
  return *cue_;
}

void DesktopSound::prepare() { cue().prepare(); }

void DesktopSound::beep() { cue().ring(); }

}  // namespace hifz
