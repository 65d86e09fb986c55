#pragma once

namespace hifz {

/// The learner's reciters: the window where one is fetched from the list or
/// added from its files.
class ReciterWindows {
 public:
  virtual ~ReciterWindows() = default;
  /// Opens the window over the main one. Content put in place there is what
  /// the program starts again with.
  virtual void open() = 0;
  /// For a chapter whose verses are not yet here: when the reciter in use is
  /// fetched from the recitation host, its verses are fetched, the content
  /// built again and the program started again on that chapter, and this
  /// says true. False when the content's reciter has no host to fetch from.
  virtual bool fetchChapter(int surah) = 0;
};

class NullReciterWindows final : public ReciterWindows {
 public:
  void open() override {}
  bool fetchChapter(int) override { return false; }
};

inline ReciterWindows& noReciterWindows() {
  static NullReciterWindows none;
  return none;
}

}  // namespace hifz
