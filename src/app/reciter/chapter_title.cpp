/*
 * Gives Arabic chapter titles by reading the chapter's name from the Quran text. When the text
 * cannot be read, it falls back to the build's own name or to a numbered title.
 */
#include "reciter/chapter_title.h"

#include <QLocale>
#include <optional>

#include "content/content_error.h"
#include "content/quran_text.h"
#include "content/recited/recited_chapter.h"
#include "view/isolated.h"

namespace hifz {

namespace {

std::optional<QString> arabicSurahName(int surah) {
  try {
    return QStringLiteral("سورة ") +
           content::readChapterText(content::defaultChaptersFolder(), surah).name;
  } catch (const content::ContentError&) {
    return std::nullopt;
  }
}

}  // namespace

QString arabicChapterTitle(const std::string& builtName) {
  if (const int surah = content::chapterNumberIn(builtName); surah > 0) {
    // Where the text cannot be read, the chapter is named as the build names it.
    if (const std::optional<QString> name = arabicSurahName(surah)) return *name;
  }
  return isolatedLtr(QString::fromStdString(builtName));
}

QString arabicSurahTitle(int surah) {
  if (const std::optional<QString> name = arabicSurahName(surah)) return *name;
  // QLocale() is the default locale, so the number is written in that locale's digits.
  return QStringLiteral("السورة %1").arg(QLocale().toString(surah));
}

}  // namespace hifz
