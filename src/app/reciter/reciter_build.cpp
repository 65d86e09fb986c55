/*
 * Builds content on a worker thread into a staging folder beside the user's folder and relays
 * progress and the outcome back to the object's own thread through queued calls. install() then
 * swaps the staged content in. start() comes first, and install() only after built(). The staging
 * folder is dropped on failure, cancel, install or destruction.
 */
#include "reciter/reciter_build.h"

#include <QMetaObject>
#include <exception>
#include <system_error>

#include "content/quran_text.h"
#include "reciter/build_folder.h"
#include "reciter/content_swap.h"

namespace hifz {
namespace fs = std::filesystem;

ReciterBuild::ReciterBuild(fs::path source, fs::path userFolder, FetchedContent fetched,
                           QObject* parent)
    : QObject(parent),
      source_(std::move(source)),
      userFolder_(std::move(userFolder)),
      fetched_(fetched) {}

ReciterBuild::~ReciterBuild() {
  // stop_ is set before the join; the build is handed it through request.stop, so a running build
  // is asked to wind up rather than waited out.
  stop_ = true;
  if (worker_.joinable()) worker_.join();
  removeStaging();
}

void ReciterBuild::start() {
  // Beside the user's folder, so the finished content moves into it in one step.
  const fs::path parent = userFolder_.parent_path();
  try {
    fs::create_directories(parent);
    // A failure to create either folder is reported through failed(), and no thread starts.
    staging_ = std::make_unique<BuildFolder>(parent);
  } catch (const std::system_error& error) {
    emit failed(tr("Cannot make a folder in %1: %2")
                    .arg(QString::fromStdString(parent.string()),
                         QString::fromStdString(error.code().message())));
    return;
  }
  // The thread captures this; the destructor joins it before the object goes.
  worker_ = std::thread([this] { run(); });
}

void ReciterBuild::cancel() { stop_ = true; }

void ReciterBuild::run() {
  content::BuildRequest request;
  request.audio = source_;
  request.out = staging_->path() / "content";
  request.quranChapters = content::defaultChaptersFolder();
  request.stop = &stop_;
  request.listEveryChapter = fetched_.listEveryChapter;
  // With one added chapter, only that chapter is built, and the rest are taken from the user's
  // current data folder.
  if (fetched_.addedChapter > 0) {
    request.surahs = {fetched_.addedChapter};
    request.reuse = userFolder_ / "data";
  }
  content::BuildListener listener;
  listener.started = [this](const std::string& chapter, int done, int total) {
    const QString name = QString::fromStdString(chapter);
    // Listener callbacks run on the worker thread, so each is re-posted to this object's thread,
    // where the signals must come.
    QMetaObject::invokeMethod(
        this, [this, name, done, total] { emit chapterStarted(name, done, total); },
        Qt::QueuedConnection);
  };
  listener.problem = [this](const std::string& problem) {
    const QString text = QString::fromStdString(problem);
    QMetaObject::invokeMethod(
        this, [this, text] { emit problemFound(text); }, Qt::QueuedConnection);
  };
  try {
    content::BuildSummary summary = content::buildRecitedContent(request, listener);
    QMetaObject::invokeMethod(
        this,
        [this, summary = std::move(summary)] {
          summary_ = summary;
          emit built();
        },
        Qt::QueuedConnection);
  } catch (const std::exception& error) {
    const QString reason = QString::fromStdString(error.what());
    // stop_ is read on the worker when the exception arrives, so a build broken off by cancel()
    // reports cancelled rather than failed.
    const bool stopped = stop_;
    QMetaObject::invokeMethod(
        this,
        [this, reason, stopped] {
          removeStaging();
          if (stopped)
            emit cancelled();
          else
            emit failed(reason);
        },
        Qt::QueuedConnection);
  }
}

void ReciterBuild::install() {
  // The worker may still be finishing after it posts built(), so it is joined before its folder is
  // moved.
  if (worker_.joinable()) worker_.join();
  swapInBuiltContent(staging_->path() / "content", userFolder_);
  removeStaging();
}

void ReciterBuild::removeStaging() {
  if (!staging_) return;
  // The id check keeps a thread from joining itself, which std::thread does not allow.
  if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
  staging_.reset();
}

}  // namespace hifz
