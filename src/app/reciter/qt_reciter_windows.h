#pragma once

#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <functional>

#include "platform/reciter_windows.h"

namespace hifz {

/// The reciters' window of the running program: the dialog that adds a
/// reciter, over the main window. Content it puts in place is taken by
/// starting the program again, as `hifz --add-reciter` starts on it.
class QtReciterWindows final : public ReciterWindows {
 public:
  /// `userFolder` is the learner's own content folder; `installed` runs once
  /// new content is in place there.
  QtReciterWindows(std::filesystem::path userFolder, std::function<void()> installed);

  /// The window the dialog stands over.
  void setMainWindow(QWidget* window) { mainWindow_ = window; }
  void open() override;

 private:
  std::filesystem::path userFolder_;
  std::function<void()> installed_;
  QPointer<QWidget> mainWindow_;
  bool open_ = false;
};

}  // namespace hifz
