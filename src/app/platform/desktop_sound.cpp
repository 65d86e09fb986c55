#include "platform/desktop_sound.h"

#include <QApplication>

namespace hifz {

namespace {

// The end of a play is told as the page has its last sound out, while the
// sound server may still hold a little of it: the beep waits for that, so it
// follows the verse instead of sounding over its last syllable.
constexpr int kAfterTheVerseMs = 150;

}  // namespace

PulseCue& DesktopSound::cue() {
  if (!cue_)
    cue_.emplace(afterSilence(desktopBell(), kAfterTheVerseMs), [] { QApplication::beep(); });
  return *cue_;
}

void DesktopSound::prepare() { cue().prepare(); }

void DesktopSound::beep() { cue().ring(); }

}  // namespace hifz
