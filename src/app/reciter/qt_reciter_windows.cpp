#include "reciter/qt_reciter_windows.h"

#include <QTimer>
#include <cstdio>
#include <utility>

#include "fetch/kept_recitations.h"
#include "reciter/reciter_dialog.h"
#include "reciter/rest_of_recitation.h"

namespace hifz {

QtReciterWindows::QtReciterWindows(std::filesystem::path userFolder,
                                   std::function<void(int surah)> installed)
    : userFolder_(std::move(userFolder)), installed_(std::move(installed)) {}

void QtReciterWindows::open() {
  if (userFolder_.empty()) {
    std::fprintf(stderr, "hifz: neither HOME nor XDG_DATA_HOME names a folder for content\n");
    return;
  }
  show(0);
}

bool QtReciterWindows::fetchChapter(int surah) {
  if (userFolder_.empty() || recitationInUse(userFolder_).isEmpty()) return false;
  show(surah);
  return true;
}

void QtReciterWindows::show(int surah) {
  if (open_) return;
  open_ = true;
  if (rest_) rest_->stop();
  // Out of the click's own handling: the dialog runs an event loop of its own.
  QTimer::singleShot(0, [this, surah] {
    ReciterDialog dialog(QString(), userFolder_, mainWindow_);
    // From the running program the learner has come for a reciter to fetch;
    // files of their own are a button away.
    if (surah > 0) {
      dialog.fetchChapter(recitationInUse(userFolder_), surah);
    } else {
      dialog.openOnList();
    }
    dialog.setWindowModality(Qt::WindowModal);
    dialog.exec();
    open_ = false;
    if (dialog.installed()) {
      installed_(surah);
    } else if (rest_) {
      rest_->startAfter(std::chrono::milliseconds(0));
    }
  });
}

}  // namespace hifz
