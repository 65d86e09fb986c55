/*
 * Builds a reciter's content folder from the Quran texts and a recitation source. All 114 chapter
 * texts are read first, the chapters to build are chosen in menu order, and the source's verse
 * files are sorted by chapter before any writing starts. The chapters are then built in parallel
 * into a staging folder; after that come the top data files, the cards of chapters listed but not
 * built, and the blank movie. The staging folder is put in place only at the end. BuildReport and
 * BuildSummary are shared by the worker threads under one mutex, and summary.chapters is sized
 * beforehand so each job fills its own slot.
 */
#include "content/recited/recited_build.h"

#include <algorithm>
#include <exception>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "content/catalog.h"
#include "content/catalog_file.h"
#include "content/chapter_plan.h"
#include "content/content_groups.h"
#include "content/content_writer.h"
#include "content/groups_menu.h"
#include "content/page_movies.h"
#include "content/quran_text.h"
#include "content/recited/build_report.h"
#include "content/recited/out_folder.h"
#include "content/recited/recitation_source.h"
#include "content/recited/recited_chapter.h"
#include "content/windows_1256.h"

namespace hifz::content {
namespace {

namespace fs = std::filesystem;

// Chapter numbers serve as indexes into `texts` (surah - 1), so every number is checked against 1
// to kChapters before it is used that way.
constexpr int kChapters = 114;

// The chapters asked for, in menu order; by default the original course and
// every chapter AUDIO has a file of.
std::vector<CatalogChapter> chosenChapters(const std::vector<ContentGroup>& groups,
                                           const std::vector<int>& surahs,
                                           const RecitationSource& source) {
  // Any number out of range fails the whole request before anything is read from the source.
  for (const int surah : surahs) {
    if (surah < 1 || surah > kChapters) {
      throw ContentError("there is no chapter " + std::to_string(surah) +
                         " (the Quran's are 1 to 114)");
    }
  }
  // A set, so a chapter asked for twice is chosen once. With no numbers asked for, the default is
  // the fixed catalog's chapters plus every in-range chapter the source has a file of.
  std::set<int> wanted(surahs.begin(), surahs.end());
  if (surahs.empty()) {
    for (const CatalogChapter& chapter : catalog()) wanted.insert(chapter.surah);
    for (const VerseFile& file : source.verses()) {
      if (file.surah >= 1 && file.surah <= kChapters) wanted.insert(file.surah);
    }
  }
  // The result follows the groups' order, not the request's: asking for 1 and 114 yields them in
  // the order the groups list them. A wanted chapter that no group holds is never chosen.
  std::vector<CatalogChapter> chosen;
  for (const ContentGroup& group : groups) {
    for (const CatalogChapter& chapter : group.chapters) {
      if (wanted.contains(chapter.surah)) chosen.push_back(chapter);
    }
  }
  return chosen;
}

// Joins with commas, e.g. {3, 7, 9} gives "3, 7, 9"; an empty vector gives "".
std::string numberList(const std::vector<int>& numbers) {
  std::string list;
  for (const int number : numbers) list += (list.empty() ? "" : ", ") + std::to_string(number);
  return list;
}

// The verse files of each chosen chapter; the rest is told of.
std::map<int, VerseFiles> filesByChapter(const RecitationSource& source,
                                         const std::vector<ChapterText>& texts,
                                         const std::vector<CatalogChapter>& chosen,
                                         BuildReport& report) {
  std::map<int, VerseFiles> byChapter;
  // Files of valid chapters that were not chosen are only counted, then told of once as a total
  // rather than by name.
  int elsewhere = 0;
  for (const VerseFile& file : source.verses()) {
    if (file.surah < 1 || file.surah > kChapters) {
      report.skipped(file.name, "there is no chapter " + std::to_string(file.surah));
      continue;
    }
    const ChapterText& text = texts[static_cast<std::size_t>(file.surah - 1)];
    if (std::none_of(chosen.begin(), chosen.end(),
                     [&](const CatalogChapter& c) { return c.surah == file.surah; })) {
      ++elsewhere;
    } else if (file.verse < 1 || file.verse > text.verses.size()) {
      report.skipped(file.name, "chapter " + std::to_string(file.surah) + " has no verse " +
                                    std::to_string(file.verse));
    } else {
      // Only files of chosen chapters, with a verse the chapter has, reach the map; chapters
      // without any such file have no entry.
      byChapter[file.surah].emplace(file.verse, file);
    }
  }
  // Files the source itself set aside as duplicates are reported as skipped, with the source's
  // reason.
  for (const DuplicateFile& duplicate : source.duplicates()) {
    report.skipped(duplicate.name, duplicate.why);
  }
  if (elsewhere > 0) {
    // E.g. 3 gives "3 files of chapters not chosen left aside"; 1 gives "1 file ...".
    report.note(std::to_string(elsewhere) + (elsewhere > 1 ? " files" : " file") +
                " of chapters not chosen left aside");
  }
  return byChapter;
}

// An empty `data` means no reuse folder. The error_code overload makes a failed check count as not
// built instead of throwing.
bool builtIn(const fs::path& data, const CatalogChapter& chapter) {
  std::error_code error;
  return !data.empty() && fs::is_regular_file(data / relativeFolder(chapter) / "menu.gif", error);
}

// Whether the chapter's folder in `data` was built from these very verses:
// a movie for each verse that has a file, and none for the others (a file
// that could not be used has the chapter built again, to be sure).
bool builtFrom(const fs::path& data, const CatalogChapter& chapter, const ChapterText& text,
               const VerseFiles& files) {
  if (!builtIn(data, chapter)) return false;
  std::map<int, int> every;
  // Planning with every verse given a file yields the full list of verse movie names. Each movie
  // must then exist exactly when `files` has its verse: with files for verses 1 to 5 of 6 and a
  // movie for verse 6 present, the chapter is rebuilt.
  for (int verse = 1; verse <= static_cast<int>(text.verses.size()); ++verse) every[verse] = 1;
  std::error_code error;
  for (const VerseMovie& movie : planRecitedChapter(chapter, text, every).verseMovies) {
    const bool built = fs::exists(data / relativeFolder(chapter) / movie.fileName, error);
    if (built != files.contains(movie.verse)) return false;
  }
  return true;
}

// A chapter built before from the same files, taken as it is: its outcome is
// what its files give.
ChapterOutcome reuseChapter(const CatalogChapter& chapter, const ChapterText& text,
                            const VerseFiles& files, const fs::path& reuse,
                            const StagingFolder& staging, ContentSummary& written) {
  // The reused chapter folder is linked into the staging folder's data folder, and what is written
  // is counted in `written`.
  staging.linkAll(fs::path("data") / relativeFolder(chapter), reuse / relativeFolder(chapter),
                  written);
  // Nothing is converted when reusing, so `converted` stays 0. `built` and `missing` are counted
  // from `files`, which builtFrom has matched against the movies on disk.
  ChapterOutcome outcome{
      chapterName(chapter), chapter.surah, static_cast<int>(text.verses.size()), 0, {}, 0};
  for (int verse = 1; verse <= outcome.verses; ++verse) {
    if (files.contains(verse)) {
      ++outcome.built;
    } else {
      outcome.missing.push_back(verse);
    }
  }
  return outcome;
}

// Builds the chosen chapters on as many threads as there are processors,
// telling of each; the first failure ends them all and is thrown. Those built
// in `reuse` are taken from it.
void buildChapters(const std::vector<CatalogChapter>& chosen, const std::vector<ChapterText>& texts,
                   const std::map<int, VerseFiles>& files, const ChapterBuilder& builder,
                   const fs::path& reuse, const StagingFolder& staging, BuildReport& report,
                   BuildSummary& summary) {
  // One mutex guards `next`, `done`, `failure`, the report and the summary.
  std::mutex queue;
  std::size_t next = 0;
  int done = 0;
  const int total = static_cast<int>(chosen.size());
  std::exception_ptr failure;
  const auto work = [&] {
    // Each thread counts what it writes on its own and adds it to the summary once, when it runs
    // out of jobs.
    ContentSummary written;
    for (;;) {
      std::size_t job = 0;
      {
        const std::lock_guard lock(queue);
        // After a failure no new chapter is started; chapters already running still finish.
        if (failure || next == chosen.size()) break;
        job = next++;
        report.started(chapterName(chosen[job]), done, total);
      }
      try {
        const CatalogChapter& chapter = chosen[job];
        const auto chapterFiles = files.find(chapter.surah);
        // A chosen chapter without any file gets an empty set and still goes to the builder or the
        // reuse check.
        const VerseFiles& verses =
            chapterFiles == files.end() ? VerseFiles{} : chapterFiles->second;
        const ChapterText& text = texts[static_cast<std::size_t>(chapter.surah - 1)];
        // With an empty `reuse`, builtFrom is always false, so every chapter is built anew.
        const ChapterOutcome outcome =
            builtFrom(reuse, chapter, text, verses)
                ? reuseChapter(chapter, text, verses, reuse, staging, written)
                : builder.build(chapter, text, verses, written);
        const std::lock_guard lock(queue);
        // Stored by job index, so summary.chapters keeps menu order whatever order the threads
        // finish in.
        summary.chapters[job] = outcome;
        report.finished(outcome, ++done, total);
      } catch (...) {
        const std::lock_guard lock(queue);
        // Only the first exception is kept; later ones are dropped.
        if (!failure) failure = std::current_exception();
      }
    }
    const std::lock_guard lock(queue);
    summary.written += written;
  };
  // hardware_concurrency() may report 0, hence the lower bound of 1. No more workers than
  // chapters: 8 processors and 3 chapters give 3 workers.
  const unsigned workers = std::clamp<unsigned>(std::thread::hardware_concurrency(), 1,
                                                static_cast<unsigned>(chosen.size()));
  std::vector<std::thread> threads;
  // The calling thread is itself a worker, so only workers - 1 threads are started.
  for (unsigned i = 1; i < workers; ++i) threads.emplace_back(work);
  work();
  for (std::thread& thread : threads) thread.join();
  // Rethrown only after every thread has joined, so nothing still uses the shared state.
  if (failure) std::rethrow_exception(failure);
}

// Every chapter number from 1 to kChapters that is not in `built`.
std::set<int> absentChapters(const std::set<int>& built) {
  std::set<int> absent;
  for (int surah = 1; surah <= kChapters; ++surah) {
    if (!built.contains(surah)) absent.insert(surah);
  }
  return absent;
}

// A chapter listed before its verses are here has its folder, with its card
// only, until it is fetched.
void writeAbsentChapterCards(const StagingFolder& staging, const std::vector<ContentGroup>& groups,
                             const std::vector<ChapterText>& texts, const std::set<int>& built,
                             ContentSummary& written) {
  const std::set<int> absent = absentChapters(built);
  for (const ContentGroup& group : groups) {
    for (const CatalogChapter& chapter : group.chapters) {
      if (!absent.contains(chapter.surah)) continue;
      // Planned with no files, only to get its objectives text, which becomes the folder's sole
      // file TFS.txt, encoded as Windows-1256.
      const ChapterPlan plan =
          planRecitedChapter(chapter, texts[static_cast<std::size_t>(chapter.surah - 1)], {});
      staging.writeAll(fs::path("data") / relativeFolder(chapter),
                       {{"TFS.txt", toWindows1256(objectivesText(plan))}}, written);
    }
  }
}

// The files at the top of the data folder for the chapters built.
std::vector<ContentFile> topFiles(const std::vector<ContentGroup>& groups,
                                  const std::vector<ChapterText>& texts, const std::set<int>& built,
                                  bool listEveryChapter) {
  // All groups are listed, and the absent chapters are passed so the menus can mark them.
  if (listEveryChapter) return groupsDataFolderFiles(groups, texts, absentChapters(built));
  const std::vector<ContentGroup> shown = shownGroups(groups, built);
  // Otherwise only the groups holding built chapters are shown. Outside the original course they
  // are laid out as those groups.
  if (!withinOriginalCourse(built)) return groupsDataFolderFiles(shown, texts);
  // Within the original course, the data files are planned from the whole fixed catalog, even when
  // only part of it was built.
  std::vector<ChapterPlan> plans;
  for (const CatalogChapter& chapter : catalog()) {
    plans.push_back(
        planRecitedChapter(chapter, texts[static_cast<std::size_t>(chapter.surah - 1)], {}));
  }
  std::vector<ContentFile> files = dataFolderFiles(plans, ContentSound::Recitation);
  // Content of the whole original course is what the fixed catalog says;
  // content of a part of it has no catalog, so the program offers the rest.
  if (built.size() == catalog().size()) files.push_back(catalogFile(shown, texts));
  return files;
}

}  // namespace

BuildSummary buildRecitedContent(const BuildRequest& request, const BuildListener& listener) {
  const fs::path out = normalOut(request.out);
  checkOut(out, request.audio, request.force);
  std::vector<ChapterText> texts;
  // Every text is read whatever was chosen: the groups, the absent cards and the top files need
  // all of them.
  for (int surah = 1; surah <= kChapters; ++surah) {
    texts.push_back(readChapterText(request.quranChapters, surah));
  }
  const std::vector<ContentGroup> groups = quranGroups(texts);
  const std::unique_ptr<RecitationSource> source = RecitationSource::open(request.audio);
  std::vector<int> surahs = request.surahs;
  if (!surahs.empty()) {
    for (const ContentGroup& group : groups) {
      for (const CatalogChapter& chapter : group.chapters) {
        // When chapters were named, those already built in `reuse` are added, so the new content
        // keeps them. Any repeats collapse in chosenChapters.
        if (builtIn(request.reuse, chapter)) surahs.push_back(chapter.surah);
      }
    }
  }
  const std::vector<CatalogChapter> chosen = chosenChapters(groups, surahs, *source);

  BuildSummary summary;
  // Sized before the threads start, so each job writes only its own index.
  summary.chapters.resize(chosen.size());
  BuildReport report(listener, summary);
  const std::map<int, VerseFiles> files = filesByChapter(*source, texts, chosen, report);
  // The stop request is honoured after the scan of the source and before any chapter is built.
  throwIfStopped(request.stop);

  StagingFolder staging(out);
  buildChapters(chosen, texts, files, ChapterBuilder(*source, staging, report, request.stop),
                request.surahs.empty() ? fs::path() : request.reuse, staging, report, summary);

  std::vector<int> empty;
  std::set<int> built;
  for (const ChapterOutcome& outcome : summary.chapters) {
    // A chapter with no verse built is left out of `built`, so the menus and the top files do not
    // treat it as built.
    if (outcome.built == 0) {
      empty.push_back(outcome.surah);
    } else {
      built.insert(outcome.surah);
    }
  }
  // Thrown before the top files are written, so no staged content is put in place.
  if (built.empty()) {
    throw ContentError(request.audio.string() +
                       " holds no usable verse of the chosen chapters; nothing was written");
  }
  if (!empty.empty()) {
    // E.g. chapters 3 and 7 empty give "no usable verse of chapters 3, 7; left out", followed by a
    // note that depends on the request.
    report.tell("no usable verse of chapter" + std::string(empty.size() > 1 ? "s " : " ") +
                numberList(empty) + "; left out" +
                (request.listEveryChapter      ? " (listed, fetched when opened)"
                 : withinOriginalCourse(built) ? " (the program offers to add missing chapters)"
                                               : ""));
  }

  throwIfStopped(request.stop);
  staging.writeAll("data", topFiles(groups, texts, built, request.listEveryChapter),
                   summary.written);
  if (request.listEveryChapter)
    writeAbsentChapterCards(staging, groups, texts, built, summary.written);
  staging.writeAll("", {{kBlankMovie, blankMovie()}}, summary.written);
  throwIfStopped(request.stop);
  std::error_code error;
  // symlink_status also counts a symlink at OUT, even a dangling one, as something there to
  // replace.
  if (request.force && fs::symlink_status(out, error).type() != fs::file_type::not_found) {
    // Looked at again: what was there may have changed while the build ran.
    checkReplaceable(out);
    staging.replaceTarget();
  } else {
    // Never over anything, even what appeared while the build ran.
    staging.moveIntoPlace();
  }
  report.sort();
  return summary;
}

}  // namespace hifz::content
