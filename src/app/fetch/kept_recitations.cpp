/*
 * Lists the recitations fetched into the user's content folder, measures each one from its verse
 * files, and keeps a mark of which one the content in use was built from. keptRecitations walks
 * the folders under "reciters" and turns each folder name back into the host's subfolder. It then
 * counts that folder's whole verse files through measure. removeKeptRecitation reads the mark, so
 * the recitation in use is not deleted, and setRecitationInUse writes or drops that mark.
 */
#include "fetch/kept_recitations.h"

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <set>

#include "fetch/fetched_folder.h"
#include "progress/chapter_lengths.h"
#include "reciters/safe_subfolder.h"

namespace hifz {
namespace {

namespace fs = std::filesystem;

// The mark of the recitation in use, beside the kept ones.
fs::path inUseFile(const fs::path& userFolder) { return userFolder / "reciters" / "in-use"; }

// "114001.mp3" gives 114; anything else, hidden parts included, 0.
int surahOfVerseFile(const std::string& name) {
  // Only six digits and ".mp3" pass, so a hidden part such as ".001001.mp3.part" fails on its size
  // alone.
  if (name.size() != 10 || name.substr(6) != ".mp3") return 0;
  for (std::size_t i = 0; i < 6; ++i)
    if (name[i] < '0' || name[i] > '9') return 0;
  // The first three digits are the chapter: "002255.mp3" gives 2, while "000001.mp3" and
  // "115001.mp3" fall outside 1 to 114 and give 0.
  const int surah = std::stoi(name.substr(0, 3));
  return surah >= 1 && surah <= 114 ? surah : 0;
}

// Counts one sound folder; a missing folder sets the error code and ends the loop at once, so
// every count stays 0.
KeptRecitation measure(const fs::path& sound) {
  KeptRecitation kept;
  std::map<int, int> versesOf;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(sound, error)) {
    const int surah = surahOfVerseFile(entry.path().filename().string());
    // The name is tested first; a folder that happens to carry a verse's name is skipped as not a
    // regular file.
    if (surah == 0 || !entry.is_regular_file(error)) continue;
    ++versesOf[surah];
    ++kept.verses;
    kept.bytes += qint64(entry.file_size(error));
  }
  // A chapter counts only once as many of its files are here as versesInChapter gives; three files
  // of a longer chapter add verses and bytes but no chapter.
  for (const auto& [surah, verses] : versesOf)
    if (verses >= versesInChapter(surah)) ++kept.chapters;
  return kept;
}

}  // namespace

// Keyed by the host's subfolder; a std::map keeps the keys in order.
std::map<QString, KeptRecitation> keptRecitations(const fs::path& userFolder) {
  std::map<QString, KeptRecitation> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(userFolder / "reciters", error)) {
    if (!entry.is_directory(error)) continue;
    // The folder of "warsh/x" is "warsh+x", as the fetch names it.
    QString subfolder = QString::fromStdString(entry.path().filename().string());
    // This undoes the '+' that fetchedSoundFolder puts for '/', so the key is the host's name and
    // measure finds the same folder again.
    subfolder.replace('+', '/');
    // A folder whose name isSafeSubfolder refuses is not counted, and so is never offered for
    // removal.
    if (!isSafeSubfolder(subfolder)) continue;
    const KeptRecitation kept = measure(fetchedSoundFolder(userFolder, subfolder));
    // A folder with no whole verse file, only hidden parts or nothing, is left out.
    if (kept.verses > 0) found[subfolder] = kept;
  }
  return found;
}

// Empty when the mark cannot be opened, as when none was ever set.
QString recitationInUse(const fs::path& userFolder) {
  QFile mark(QString::fromStdString(inUseFile(userFolder).string()));
  if (!mark.open(QIODevice::ReadOnly)) return {};
  // A host's folder name is short: a larger file is not the program's.
  return QString::fromUtf8(mark.read(512)).trimmed();
}

void setRecitationInUse(const fs::path& userFolder, const QString& subfolder) {
  const QString path = QString::fromStdString(inUseFile(userFolder).string());
  // Dropping the mark makes recitationInUse answer empty afterwards.
  if (subfolder.isEmpty()) {
    QFile::remove(path);
    return;
  }
  std::error_code error;
  // The "reciters" folder may not exist yet; a failure here is left to the open below, which then
  // writes nothing.
  fs::create_directories(inUseFile(userFolder).parent_path(), error);
  // QSaveFile writes aside and renames on commit, so a reader sees the old mark or the new one,
  // never half of one.
  QSaveFile mark(path);
  if (mark.open(QIODevice::WriteOnly)) {
    // The newline is taken off again by the trimming in recitationInUse.
    mark.write(subfolder.toUtf8() + '\n');
    mark.commit();
  }
}

bool removeKeptRecitation(const fs::path& userFolder, const QString& subfolder) {
  // Only a folder of its own under "reciters" is ever removed.
  if (!isSafeSubfolder(subfolder) || subfolder == recitationInUse(userFolder)) return false;
  // The parent of "reciters/<own>/sound" is "reciters/<own>", so the reciter's whole folder goes,
  // not only its sound.
  const fs::path folder = fetchedSoundFolder(userFolder, subfolder).parent_path();
  std::error_code error;
  fs::remove_all(folder, error);
  // True only when removal reported no error and the folder is not there afterwards; a folder that
  // never existed also gives true.
  return !error && !fs::exists(folder, error);
}

}  // namespace hifz
