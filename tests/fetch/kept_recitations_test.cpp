/*
 * Checks the functions over recitations kept under a user folder: counting kept verses, bytes and
 * complete chapters, remembering which recitation is in use, and removing one. Each test fills a
 * temporary user folder through keep() and keepChapter(), which place files where
 * fetchedSoundFolder puts a subfolder's sound, then calls the functions on that folder.
 */
#include "fetch/kept_recitations.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>

#include "fetch/fetched_folder.h"

namespace hifz::testing {
namespace {

namespace fs = std::filesystem;

class KeptRecitationsTest : public ::testing::Test {
 protected:
  fs::path user() const { return fs::path(dir_.path().toStdString()); }
  // A file of `bytes` bytes in a recitation's kept folder.
  void keep(const QString& subfolder, const std::string& name, std::size_t bytes = 1000) {
    // Creates the folder as needed; the contents are only 'x' characters, so the size is known but
    // the file is no sound.
    const fs::path folder = fetchedSoundFolder(user(), subfolder);
    fs::create_directories(folder);
    std::ofstream(folder / name) << std::string(bytes, 'x');
  }
  void keepChapter(const QString& subfolder, int surah, int verses) {
    for (int verse = 1; verse <= verses; ++verse) {
      char name[16];
      // Three digits each for chapter and verse: chapter 114, verse 6 gives 114006.mp3, ten
      // characters plus the terminator within 16 bytes.
      std::snprintf(name, sizeof name, "%03d%03d.mp3", surah, verse);
      keep(subfolder, name);
    }
  }
  QTemporaryDir dir_;
};

TEST_F(KeptRecitationsTest, CountsWholeFilesAndTheChaptersTheyComplete) {
  keepChapter("Voice_64kbps", 114, 6);
  keepChapter("Voice_64kbps", 113, 4);  // one of Al Falaq's five missing
  keep("Voice_64kbps", ".113005.mp3.part", 500);
  keep("Voice_64kbps", "notes.txt");
  keepChapter("warsh/Other_32kbps", 1, 7);
  keep("Empty_128kbps", ".001001.mp3.part");

  const auto kept = keptRecitations(user());
  // Expected: Voice has 6 + 4 = 10 whole files of 1000 bytes, so 10000 bytes, and only 114
  // complete; the hidden part and notes.txt are not counted, Empty (only a part) is not listed,
  // and the nested warsh subfolder is listed by its whole path.
  ASSERT_EQ(kept.size(), 2u);
  const KeptRecitation& voice = kept.at("Voice_64kbps");
  EXPECT_EQ(voice.chapters, 1);
  EXPECT_EQ(voice.verses, 10);
  EXPECT_EQ(voice.bytes, 10000);
  EXPECT_EQ(kept.at("warsh/Other_32kbps").chapters, 1);
}

TEST_F(KeptRecitationsTest, NothingKeptIsAnEmptyList) {
  EXPECT_TRUE(keptRecitations(user()).empty());
  // A user folder that does not exist also gives an empty list rather than an error.
  EXPECT_TRUE(keptRecitations(user() / "absent").empty());
  EXPECT_TRUE(recitationInUse(user()).isEmpty());
}

TEST_F(KeptRecitationsTest, TheOneInUseIsRememberedAndNeverDeleted) {
  keepChapter("Voice_64kbps", 114, 6);
  keepChapter("Other_32kbps", 114, 6);
  setRecitationInUse(user(), "Voice_64kbps");
  EXPECT_EQ(recitationInUse(user()), "Voice_64kbps");
  // Removing the recitation in use is refused with false, while the other one is removed.
  EXPECT_FALSE(removeKeptRecitation(user(), "Voice_64kbps"));
  EXPECT_TRUE(removeKeptRecitation(user(), "Other_32kbps"));
  const auto kept = keptRecitations(user());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept.begin()->first, "Voice_64kbps");
  // Content from files chosen by hand: no recitation is in use any more.
  setRecitationInUse(user(), {});
  EXPECT_TRUE(recitationInUse(user()).isEmpty());
  EXPECT_TRUE(removeKeptRecitation(user(), "Voice_64kbps"));
}

TEST_F(KeptRecitationsTest, ANameThatLeavesTheFolderIsNeverRemoved) {
  fs::create_directories(user() / "reciters" / "keep-me");
  fs::create_directories(user() / "keep-me");
  // Each name resolves outside the reciters folder, to it, or to nothing; all must be refused, and
  // both keep-me folders, inside and beside reciters, must remain.
  for (const char* name : {"..", "../keep-me", "a/../..", ".", "", "/keep-me"})
    EXPECT_FALSE(removeKeptRecitation(user(), name)) << name;
  EXPECT_TRUE(fs::exists(user() / "keep-me"));
  EXPECT_TRUE(fs::exists(user() / "reciters" / "keep-me"));
}

}  // namespace
}  // namespace hifz::testing
