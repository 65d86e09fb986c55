#pragma once

namespace hifz {

struct ListeningPicture;

/// Shows the picture of a take beside the reciter's verse over the window.
class ListeningView {
 public:
  virtual ~ListeningView() = default;
  /// Shows `picture` in place of any shown before.
  virtual void show(const ListeningPicture& picture) = 0;
  /// Takes the picture away; nothing when none shows.
  virtual void hide() = 0;
};

class NullListeningView final : public ListeningView {
 public:
  void show(const ListeningPicture&) override {}
  void hide() override {}
};

inline ListeningView& noListeningView() {
  static NullListeningView none;
  return none;
}

}  // namespace hifz
