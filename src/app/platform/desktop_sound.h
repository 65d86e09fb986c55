#pragma once

#include <optional>

#include "platform/pulse_cue.h"
#include "platform/sound.h"

namespace hifz {

/// The system beep through the sound server, so that it is heard on desktops
/// that silence the X bell, at the default output's volume, which the
/// program's volume steps set: the desktop's own bell where its sound theme
/// has one, a short tone of the program's own otherwise, and the X bell when
/// no sound server takes it.
class DesktopSound final : public Sound {
 public:
  void beep() override;
  /// Reads the bell and opens its stream, so that the first beep is as quick
  /// as the others.
  void prepare();

 private:
  PulseCue& cue();

  std::optional<PulseCue> cue_;
};

}  // namespace hifz
