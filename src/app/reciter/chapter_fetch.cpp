/*
 * Turns a list of chapter numbers into per-verse requests to one VerseFetcher and counts the
 * settled verses of each chapter for progress. It reports the end once: finished with the failure
 * count when the fetcher goes idle, or diskFailed when files cannot be written. The over_ flag
 * lets whichever comes first, or stop(), silence everything after it.
 */
#include "reciter/chapter_fetch.h"

#include <cstdio>
#include <utility>

#include "fetch/verse_fetcher.h"
#include "progress/chapter_lengths.h"
#include "reciters/reciter_list.h"

namespace hifz {

ChapterFetch::ChapterFetch(QString subfolder, std::vector<int> surahs, std::filesystem::path folder,
                           QObject* parent)
    : QObject(parent),
      surahs_(std::move(surahs)),
      folder_(std::move(folder)),
      fetcher_(std::make_unique<VerseFetcher>(hostsFor(shippedReciterList()), std::move(subfolder),
                                              folder_)),
      done_(115, 0) {
  // A failed verse also counts as settled, so a chapter's count still reaches its total: a chapter
  // of 7 verses with 2 failures ends at 7 of 7.
  const auto settled = [this](VerseId verse) {
    // Out-of-range chapters are dropped before done_ is indexed; it has 115 slots so that a
    // chapter number indexes it directly.
    if (over_ || verse.surah < 1 || verse.surah > 114) return;
    const int verses = versesInChapter(verse.surah);
    emit chapterProgress(verse.surah, ++done_[std::size_t(verse.surah)], verses);
  };
  connect(fetcher_.get(), &VerseFetcher::fetched, this, settled);
  connect(fetcher_.get(), &VerseFetcher::failed, this,
          [this, settled](VerseId verse, FetchProblem, const QString& why) {
            ++failed_;
            std::fprintf(stderr, "hifz: %s cannot be fetched: %s\n",
                         qPrintable(VerseFetcher::fileName(verse)), qPrintable(why));
            settled(verse);
          });
  connect(fetcher_.get(), &VerseFetcher::diskFailed, this, [this](const QString& why) {
    if (over_) return;
    over_ = true;
    // The fetcher is stopped so that no more files are tried once the disk refuses writes.
    fetcher_->stop();
    emit diskFailed(why);
  });
  connect(fetcher_.get(), &VerseFetcher::idle, this, [this] {
    if (over_) return;
    over_ = true;
    emit finished(failed_);
  });
}

ChapterFetch::~ChapterFetch() = default;

void ChapterFetch::start() {
  for (const int surah : surahs_) {
    QList<VerseId> chapter;
    // Each chapter is queued whole, in the order given.
    for (int verse = 1; verse <= versesInChapter(surah); ++verse) chapter.push_back({surah, verse});
    fetcher_->fetch(chapter);
  }
}

void ChapterFetch::pause() { fetcher_->pause(); }

void ChapterFetch::resume() { fetcher_->resume(); }

bool ChapterFetch::paused() const { return fetcher_->paused(); }

void ChapterFetch::stop() {
  over_ = true;
  fetcher_->stop();
}

}  // namespace hifz
