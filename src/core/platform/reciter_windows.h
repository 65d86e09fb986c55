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
};

class NullReciterWindows final : public ReciterWindows {
 public:
  void open() override {}
};

inline ReciterWindows& noReciterWindows() {
  static NullReciterWindows none;
  return none;
}

}  // namespace hifz
