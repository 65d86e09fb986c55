#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/listening_view.h"
#include "platform/verse_sound.h"
#include "recitation/listening_picture.h"

namespace hifz::testing {

/// Gives `sound` for every movie, and keeps the paths it was asked for.
class FakeVerseSounds final : public VerseSounds {
 public:
  std::optional<VerseSound> soundOf(const std::string& moviePath) override {
    asked.push_back(moviePath);
    return sound;
  }

  std::optional<VerseSound> sound;
  std::vector<std::string> asked;
};

/// Keeps the picture showing, if any.
class FakeListeningView final : public ListeningView {
 public:
  void show(const ListeningPicture& picture) override { shown = picture; }
  void hide() override { shown.reset(); }

  std::optional<ListeningPicture> shown;
};

}  // namespace hifz::testing
