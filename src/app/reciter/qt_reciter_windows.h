#pragma once

#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <functional>

#include "platform/reciter_windows.h"

namespace hifz {

class RestOfRecitation;

/// The reciters' window of the running program: the dialog that adds a
/// reciter, or fetches a chapter of the one in use, over the main window.
/// Content it puts in place is taken by starting the program again, as
/// `hifz --add-reciter` starts on it.
class QtReciterWindows final : public ReciterWindows {
 public:
  /// `userFolder` is the learner's own content folder; `installed` runs once
  /// new content is in place there, with the chapter to open (0 for none).
  QtReciterWindows(std::filesystem::path userFolder, std::function<void(int surah)> installed);

  /// The window the dialog stands over.
  void setMainWindow(QWidget* window) { mainWindow_ = window; }
  /// The fetch behind the window, stopped while the dialog is open: the two
  /// would write the same files.
  void setRestOfRecitation(RestOfRecitation* rest) { rest_ = rest; }
  void open() override;
  bool fetchChapter(int surah) override;

 private:
  // The dialog, over the main window, once the click's handling is done.
  void show(int surah);

  std::filesystem::path userFolder_;
  std::function<void(int surah)> installed_;
  QPointer<QWidget> mainWindow_;
  RestOfRecitation* rest_ = nullptr;
  bool open_ = false;
};

}  // namespace hifz
