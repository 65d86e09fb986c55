#include "reciter/qt_reciter_windows.h"

#include <QTimer>
#include <cstdio>
#include <utility>

#include "reciter/reciter_dialog.h"

namespace hifz {

QtReciterWindows::QtReciterWindows(std::filesystem::path userFolder,
                                   std::function<void()> installed)
    : userFolder_(std::move(userFolder)), installed_(std::move(installed)) {}

void QtReciterWindows::open() {
  if (open_) return;
  if (userFolder_.empty()) {
    std::fprintf(stderr, "hifz: neither HOME nor XDG_DATA_HOME names a folder for content\n");
    return;
  }
  open_ = true;
  // Out of the click's own handling: the dialog runs an event loop of its own.
  QTimer::singleShot(0, [this] {
    ReciterDialog dialog(QString(), userFolder_, mainWindow_);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.exec();
    open_ = false;
    if (dialog.installed()) installed_();
  });
}

}  // namespace hifz
