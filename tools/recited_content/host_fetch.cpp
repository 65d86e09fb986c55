/*
 * Fetches every verse of the chosen chapters through a VerseFetcher, then runs a local Qt event
 * loop until the fetcher goes idle, a disk failure ends it, or the shared stop flag is seen. All
 * chapters are queued before the loop starts. A per-chapter countdown in `left` is lowered by both
 * fetched and failed verses, so each chapter is reported once all its verses are settled. The
 * outcome counts verses asked and failed and whether a stop cut the fetch short.
 */
#include "recited_content/host_fetch.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <map>

#include "fetch/verse_fetcher.h"
#include "progress/chapter_lengths.h"
#include "reciters/reciter_list.h"

namespace hifz::content {

std::filesystem::path userContentFolder() {
  QString home = qEnvironmentVariable("XDG_DATA_HOME");
  // An unset or empty XDG_DATA_HOME falls back to ~/.local/share, so the result is always a `hifz`
  // folder under one of the two.
  if (home.isEmpty()) home = QDir::homePath() + "/.local/share";
  return std::filesystem::path(home.toStdString()) / "hifz";
}

HostFetchOutcome fetchFromHost(const HostFetch& fetch, std::FILE* out, std::FILE* errors) {
  HostFetchOutcome outcome;
  VerseFetcher fetcher(hostsFor(shippedReciterList()), fetch.subfolder, fetch.folder);
  std::map<int, int> left;
  for (const int surah : fetch.surahs) {
    const int verses = versesInChapter(surah);
    left[surah] = verses;
    outcome.asked += verses;
    QList<VerseId> chapter;
    for (int verse = 1; verse <= verses; ++verse) chapter.push_back({surah, verse});
    fetcher.fetch(chapter);
  }
  // Used by both success and failure, so a chapter of 6 verses is reported on its sixth settled
  // verse, whichever way each went.
  const auto settled = [&](VerseId verse) {
    if (--left[verse.surah] == 0) {
      std::fprintf(out, "hifz-build-content: chapter %d fetched\n", verse.surah);
      std::fflush(out);
    }
  };
  QEventLoop loop;
  QObject::connect(&fetcher, &VerseFetcher::fetched, &loop, settled);
  QObject::connect(&fetcher, &VerseFetcher::failed, &loop,
                   [&](VerseId verse, FetchProblem, const QString& why) {
                     ++outcome.failed;
                     std::fprintf(errors, "hifz-build-content: %s cannot be fetched: %s\n",
                                  qPrintable(VerseFetcher::fileName(verse)), qPrintable(why));
                     settled(verse);
                   });
  QObject::connect(&fetcher, &VerseFetcher::diskFailed, &loop, [&](const QString& why) {
    std::fprintf(errors, "hifz-build-content: %s: %s\n", fetch.folder.c_str(), qPrintable(why));
    // A disk failure may come before any verse failed; forcing at least 1 makes the caller treat
    // the fetch as failed.
    outcome.failed = std::max(outcome.failed, 1);
    fetcher.stop();
    loop.quit();
  });
  QObject::connect(&fetcher, &VerseFetcher::idle, &loop, &QEventLoop::quit);
  QTimer stopWatch;
  // The signal handler only sets an atomic flag; this timer polls it every 100 ms, because nothing
  // else wakes the loop for it.
  QObject::connect(&stopWatch, &QTimer::timeout, &loop, [&] {
    if (fetch.stop && *fetch.stop) {
      outcome.stopped = true;
      fetcher.stop();
      loop.quit();
    }
  });
  stopWatch.start(100);
  // The loop is entered only when there is work; otherwise the empty outcome is returned at once.
  if (fetcher.waiting() > 0 || outcome.asked > 0) loop.exec();
  return outcome;
}

}  // namespace hifz::content
