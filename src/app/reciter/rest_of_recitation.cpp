#include "reciter/rest_of_recitation.h"

#include <QStorageInfo>
#include <cstdio>
#include <utility>

#include "content/catalog.h"
#include "fetch/fetched_folder.h"
#include "fetch/kept_recitations.h"
#include "fetch/metered_network.h"
#include "fetch/verse_fetcher.h"
#include "progress/chapter_lengths.h"
#include "reciters/reciter_list.h"

namespace hifz {
namespace {

// Files failing one after another: the host is down or the network gone,
// and asking on for every verse of the Quran would only fill the log.
constexpr int kMostFailuresInRow = 8;
// What the fetch leaves free on the disk: room for the content built from the
// files, a few times their size, and for all else the learner keeps there
// (the practice log first).
constexpr qint64 kContentPerSound = 4;
constexpr qint64 kAlwaysFree = qint64(1) << 30;

void say(const QString& line) { std::fprintf(stderr, "hifz: %s\n", qPrintable(line)); }

// The original course's chapters first, in their menus' order, then the
// others from the end of the Quran to its start.
QList<VerseId> versesInOrder() {
  std::vector<int> surahs;
  for (const content::CatalogChapter& chapter : content::catalog()) surahs.push_back(chapter.surah);
  for (int surah = 114; surah >= 1; --surah) {
    if (!content::inOriginalCourse(surah)) surahs.push_back(surah);
  }
  QList<VerseId> verses;
  for (const int surah : surahs) {
    for (int verse = 1; verse <= versesInChapter(surah); ++verse) verses.push_back({surah, verse});
  }
  return verses;
}

}  // namespace

RestOfRecitation::RestOfRecitation(std::filesystem::path userFolder, std::function<bool()> busy,
                                   QObject* parent)
    : QObject(parent), userFolder_(std::move(userFolder)), busy_(std::move(busy)) {
  startTimer_.setSingleShot(true);
  connect(&startTimer_, &QTimer::timeout, this, &RestOfRecitation::start);
  readingWatch_.setInterval(250);
  connect(&readingWatch_, &QTimer::timeout, this, &RestOfRecitation::followReading);
}

RestOfRecitation::~RestOfRecitation() = default;

void RestOfRecitation::startAfter(std::chrono::milliseconds delay) {
  if (userFolder_.empty() || fetcher_) return;
  startTimer_.start(delay);
}

void RestOfRecitation::stop() {
  startTimer_.stop();
  readingWatch_.stop();
  if (!fetcher_) return;
  fetcher_->stop();
  // Not deleted from within one of its own signals.
  fetcher_.release()->deleteLater();
}

void RestOfRecitation::start() {
  subfolder_ = recitationInUse(userFolder_);
  if (subfolder_.isEmpty()) return;
  if (onMeteredNetwork()) {
    say(QStringLiteral("the rest of %1 is not fetched: the network is metered").arg(subfolder_));
    return;
  }
  failuresInRow_ = 0;
  failed_ = 0;
  const auto kept = keptRecitations(userFolder_);
  const auto found = kept.find(subfolder_);
  keptBytes_ = found != kept.end() ? found->second.bytes : 0;
  const std::filesystem::path folder = fetchedSoundFolder(userFolder_, subfolder_);
  if (const std::optional<QString> full = tooLittleRoom()) {
    say(QStringLiteral("the rest of %1 is not fetched: %2").arg(subfolder_, *full));
    return;
  }
  fetcher_ = std::make_unique<VerseFetcher>(hostsFor(shippedReciterList()), subfolder_, folder);
  // Counted again as the fetcher tells of each file, those kept before first.
  keptBytes_ = 0;
  connect(fetcher_.get(), &VerseFetcher::fetched, this, [this, folder](VerseId verse) {
    failuresInRow_ = 0;
    std::error_code error;
    const auto size = std::filesystem::file_size(VerseFetcher::wholeFile(folder, verse), error);
    if (!error) keptBytes_ += qint64(size);
    if (const std::optional<QString> full = tooLittleRoom()) end(*full);
  });
  connect(fetcher_.get(), &VerseFetcher::failed, this,
          [this](VerseId verse, FetchProblem, const QString& why) {
            ++failed_;
            if (++failuresInRow_ < kMostFailuresInRow) return;
            end(QStringLiteral("%1 files in a row could not be fetched, the last %2: %3")
                    .arg(kMostFailuresInRow)
                    .arg(VerseFetcher::fileName(verse), why));
          });
  connect(fetcher_.get(), &VerseFetcher::diskFailed, this, [this](const QString& why) {
    end(QStringLiteral("the files cannot be written: %1").arg(why));
  });
  connect(fetcher_.get(), &VerseFetcher::idle, this, [this] {
    say(failed_ == 0 ? QStringLiteral("every verse of %1 is kept").arg(subfolder_)
                     : QStringLiteral("the rest of %1 is fetched, but for %2 verses that could "
                                      "not be; the next start asks for them again")
                           .arg(subfolder_)
                           .arg(failed_));
    stop();
  });
  say(QStringLiteral("fetching the rest of %1 behind the window").arg(subfolder_));
  fetcher_->fetch(versesInOrder());
  readingWatch_.start();
  followReading();
}

void RestOfRecitation::followReading() {
  if (!fetcher_) return;
  const bool busy = busy_();
  if (busy && !fetcher_->paused()) {
    fetcher_->pause();
  } else if (!busy && fetcher_->paused()) {
    fetcher_->resume();
  }
}

std::optional<QString> RestOfRecitation::tooLittleRoom() const {
  std::filesystem::path place = fetchedSoundFolder(userFolder_, subfolder_);
  std::error_code error;
  while (!place.empty() && !std::filesystem::exists(place, error)) place = place.parent_path();
  const QStorageInfo disk(QString::fromStdString(place.string()));
  if (!disk.isValid()) return std::nullopt;
  const qint64 leave = kAlwaysFree + kContentPerSound * keptBytes_;
  if (disk.bytesAvailable() >= leave) return std::nullopt;
  return QStringLiteral("%1 MB free on the disk, and the fetch leaves at least %2 MB")
      .arg(disk.bytesAvailable() >> 20)
      .arg(leave >> 20);
}

void RestOfRecitation::end(const QString& why) {
  say(QStringLiteral("fetching the rest of %1 stopped for now (%2); the next start goes on")
          .arg(subfolder_, why));
  stop();
}

}  // namespace hifz
