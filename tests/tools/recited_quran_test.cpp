#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/quran_text.h"
#include "movie_facts.h"
#include "navigation/catalog_text.h"
#include "navigation/windows_1256.h"
#include "recitation_files.h"
#include "recited_fixture.h"

namespace hifz::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;

// Built from all it has files of, the tone recitation holds four chapters of
// the original course and Al Baqarah's first verse: content beyond the course.
TEST_F(RecitedBuildTest, ContentBeyondTheOriginalCourseShowsTheGroupsItHolds) {
  const fs::path data = everyChapter().out / "data";
  EXPECT_THAT(namesIn(data), ElementsAre("1", "1-1", "catalog.txt", "ding.gif", "exit.gif",
                                         "part1.gif", "startUp.gif", "topmenu.gif", "verses1.gif"));
  const auto top = factsOf(data / "topmenu.gif");
  ASSERT_TRUE(top);
  EXPECT_THAT(clickKeys(*top), ElementsAre("1-1", "1"));
  const auto list = factsOf(data / "verses1.gif");
  ASSERT_TRUE(list);
  EXPECT_THAT(clickKeys(*list), ElementsAre("1", "2", "3", "4"));
  const auto part = factsOf(data / "part1.gif");
  ASSERT_TRUE(part);
  EXPECT_THAT(clickKeys(*part), ElementsAre("1"));

  const auto& chapters = everyChapter().summary.chapters;
  const auto baqarah = std::find_if(chapters.begin(), chapters.end(),
                                    [](const content::ChapterOutcome& c) { return c.surah == 2; });
  ASSERT_NE(baqarah, chapters.end());
  EXPECT_EQ(baqarah->name, "1/002 Al-Baqarah (2)");
  EXPECT_EQ(baqarah->built, 1);
  EXPECT_EQ(baqarah->missing.size(), 285u);
  EXPECT_TRUE(everyChapter().summary.notes.empty()) << "no file was left aside";
  EXPECT_THAT(everyChapter().problems,
              Contains("1/002 Al-Baqarah (2): verses 2-286 missing; its menu offers the others"));
}

TEST_F(RecitedBuildTest, TheCatalogReadsBackAsTheContentIsLaidOut) {
  const fs::path data = everyChapter().out / "data";
  const std::vector<std::uint8_t> bytes = readBytes(data / "catalog.txt");
  const CatalogReading reading = parseCatalog(std::string(bytes.begin(), bytes.end()));
  ASSERT_TRUE(reading.catalog) << reading.problem;
  const Catalog& catalog = *reading.catalog;
  ASSERT_EQ(catalog.groups.size(), 2u);
  EXPECT_EQ(catalog.groups[0].key, "1-1");
  EXPECT_EQ(catalog.groups[0].listMovie, "verses1.gif");
  EXPECT_EQ(catalog.groups[1].key, "1");
  EXPECT_EQ(catalog.groups[1].listMovie, "part1.gif");
  EXPECT_EQ(catalog.groups[1].title, "الجزء ١");
  std::vector<int> numbers;
  for (const ChapterRow& chapter : catalog.chapters) {
    numbers.push_back(chapter.number);
    EXPECT_TRUE(fs::is_regular_file(data / chapter.group / chapter.folder / "menu.gif"))
        << chapter.folder;
  }
  EXPECT_THAT(numbers, ElementsAre(114, 113, 112, 111, 2));
  const ChapterRow& baqarah = catalog.chapters.back();
  EXPECT_EQ(baqarah.key, "1");
  EXPECT_EQ(baqarah.folder, "002 Al-Baqarah");
  EXPECT_EQ(baqarah.arabicName, "البقرة");
  EXPECT_EQ(baqarah.verses, 286);
}

// Al Baqarah's menu has a page for every twenty verses, each reaching the
// others by number; only verse 1, which has a file, has a button.
TEST_F(RecitedBuildTest, ALongChapterHasAMenuPageForEveryTwentyVerses) {
  const fs::path folder = chapterFolder(everyChapter(), 2);
  std::vector<std::string> pages = {"page2",  "page3",  "page4",  "page5",  "page6",
                                    "page7",  "page8",  "page9",  "page10", "page11",
                                    "page12", "page13", "page14", "page15"};
  const auto first = factsOf(folder / "menu.gif");
  ASSERT_TRUE(first);
  std::vector<std::string> keys = {"1"};
  keys.insert(keys.end(), pages.begin(), pages.end());
  EXPECT_EQ(clickKeys(*first), keys);
  const auto last = factsOf(folder / "Menu15.gif");
  ASSERT_TRUE(last);
  std::vector<std::string> others = {"page1"};
  others.insert(others.end(), pages.begin(), pages.end() - 1);
  EXPECT_EQ(clickKeys(*last), others);
  EXPECT_FALSE(fs::exists(folder / "Menu16.gif"));
  EXPECT_FALSE(fs::exists(folder / "Othmani.gif")) << "the whole chapter does not fit one page";
  for (const char* page : {"words.gif", "TFS.txt", "1-001.gif", "0-all.gif"})
    EXPECT_TRUE(fs::is_regular_file(folder / page)) << page;
}

// A reciter fetched from the host lists every chapter from the start: those
// not yet here are in their menus, marked, their folders holding only their
// cards until fetched.
TEST_F(RecitedBuildTest, ContentListingEveryChapterHasAllInItsCatalogAndOnlyTheBuiltInFolders) {
  content::BuildRequest request;
  request.audio = recitation();
  request.out = root() / "listing every chapter";
  // An Naba, asked for, has no file here.
  request.surahs = {114, 113, 78};
  request.quranChapters = content::defaultChaptersFolder();
  request.listEveryChapter = true;
  std::vector<std::string> told;
  content::BuildListener listener;
  listener.problem = [&](const std::string& problem) { told.push_back(problem); };
  content::buildRecitedContent(request, listener);

  const fs::path data = request.out / "data";
  const std::vector<std::uint8_t> bytes = readBytes(data / "catalog.txt");
  const CatalogReading reading = parseCatalog(std::string(bytes.begin(), bytes.end()));
  ASSERT_TRUE(reading.catalog) << reading.problem;
  const Catalog& catalog = *reading.catalog;
  EXPECT_EQ(catalog.chapters.size(), 114u);
  EXPECT_EQ(catalog.groups.size(), 31u)
      << "the original four and a group for each part from 29 to 1 that a chapter begins in";
  std::vector<int> here;
  for (const ChapterRow& chapter : catalog.chapters) {
    const fs::path folder = data / chapter.group / chapter.folder;
    if (fs::exists(folder / "menu.gif")) {
      here.push_back(chapter.number);
    } else {
      EXPECT_THAT(namesIn(folder), ElementsAre("TFS.txt")) << "only its card: " << folder;
    }
  }
  EXPECT_THAT(here, ElementsAre(114, 113));
  for (const ChapterGroup& group : catalog.groups)
    EXPECT_TRUE(fs::is_regular_file(data / group.listMovie)) << group.listMovie;
  const ChapterRow* naba = catalog.findChapter("2-2", "6");
  ASSERT_NE(naba, nullptr) << "An Naba is not in the last group of the original four";
  EXPECT_EQ(naba->number, 78);
  const auto list = factsOf(data / "verses4.gif");
  ASSERT_TRUE(list);
  EXPECT_THAT(clickKeys(*list), Contains("6"));
  EXPECT_THAT(told,
              Contains("no usable verse of chapter 78; left out (listed, fetched when opened)"));
}

// A chapter fetched on its own is built with those built before, which are
// taken as they are when their verses are the same, and made again when
// more of them have come.
TEST_F(RecitedBuildTest, AChapterAddedTakesTheChaptersBuiltBeforeFromTheSameVerses) {
  // The first content: An Nas without its verse 6, and Al Masad.
  const fs::path partial = root() / "partial recitation";
  fs::create_directories(partial);
  for (const auto& entry : fs::directory_iterator(recitation())) {
    const std::string name = entry.path().filename().string();
    if (name != "114006.mp3") fs::copy_file(entry.path(), partial / name);
  }
  const auto buildOf = [](const fs::path& audio, const fs::path& out, std::vector<int> surahs,
                          const fs::path& reuse) {
    content::BuildRequest request;
    request.audio = audio;
    request.out = out;
    request.surahs = std::move(surahs);
    request.quranChapters = content::defaultChaptersFolder();
    request.listEveryChapter = true;
    request.reuse = reuse;
    return content::buildRecitedContent(request, {});
  };
  const fs::path before = root() / "before the chapter" / "data";
  buildOf(partial, before.parent_path(), {114, 111}, {});
  ASSERT_FALSE(fs::exists(before / "1-1/An Nas/6-001.gif"));

  // Al Falaq asked for, with every file of An Nas here now.
  const fs::path after = root() / "with the chapter" / "data";
  const content::BuildSummary summary = buildOf(recitation(), after.parent_path(), {113}, before);
  std::vector<int> built;
  for (const content::ChapterOutcome& outcome : summary.chapters) built.push_back(outcome.surah);
  EXPECT_THAT(built, ElementsAre(114, 113, 111));
  EXPECT_TRUE(fs::equivalent(before / "1-1/al masad/menu.gif", after / "1-1/al masad/menu.gif"))
      << "Al Masad, built from the same verses, was not taken as it was";
  EXPECT_FALSE(fs::equivalent(before / "1-1/An Nas/menu.gif", after / "1-1/An Nas/menu.gif"))
      << "An Nas, whose verse 6 came since, was taken as it was";
  EXPECT_TRUE(fs::is_regular_file(after / "1-1/An Nas/6-001.gif"));
  EXPECT_TRUE(fs::is_regular_file(after / "1-1/Al Falaq/menu.gif"));
  EXPECT_THAT(namesIn(after / "1-1/Iklas"), ElementsAre("TFS.txt"));
}

// Its objectives page is the chapter's card, saying so, in the code page the
// program reads it in.
TEST_F(RecitedBuildTest, AChapterBeyondTheCourseSaysItsObjectivesAreNotWritten) {
  const std::vector<std::uint8_t> bytes = readBytes(chapterFolder(everyChapter(), 2) / "TFS.txt");
  EXPECT_EQ(windows1256ToUtf8(bytes),
            "سورة البقرة\r\n"
            "عدد آياتها 286، وهي سورة مدنية، أولها في الجزء 1.\r\n"
            "لم تُكتب أهداف هذه السورة في هذا المحتوى؛ هذه بطاقتها فقط.\r\n");
}

}  // namespace
}  // namespace hifz::testing
