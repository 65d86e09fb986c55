/*
 * Merges rows into reciters. Rows whose name, with any bitrate suffix removed, and style agree
 * become one Reciter holding one offer per subfolder. A hash from name-and-style to list index
 * finds the reciter for each row, and a set of subfolders already seen drops repeats. After
 * grouping, each reciter's offers are sorted by bitrate, keeping row order among equal bitrates.
 */
#include "reciters/reciter_grouping.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace hifz {
namespace {

// The host names some rows after their bitrate ("Parhizgar_64Kbps").
QString nameWithoutBitrate(const QString& name) {
  // Removes every "<digits>kbps" along with the spaces or underscores before it:
  // "Parhizgar_64Kbps" becomes "Parhizgar". A name that is nothing but a bitrate is kept whole.
  static const QRegularExpression bitrate("[\\s_]*[0-9]+\\s*kbps",
                                          QRegularExpression::CaseInsensitiveOption);
  const QString bare = QString(name).remove(bitrate).simplified();
  return bare.isEmpty() ? name : bare;
}

// Lowercases the name, turns each run of other characters into one '-', trims the dashes, and
// appends the style unless the key already contains it: "Abdul Basit" with "murattal" gives
// "abdul-basit-murattal".
QString keyFor(const QString& name, const QString& style) {
  static const QRegularExpression separators("[^a-z0-9]+");
  QString key = name.toLower().replace(separators, "-");
  while (key.startsWith(u'-')) key.remove(0, 1);
  while (key.endsWith(u'-')) key.chop(1);
  if (!key.contains(style)) key += (key.isEmpty() ? "" : "-") + style;
  return key;
}

}  // namespace

QList<Reciter> groupRecitations(const QList<ListedRecitation>& rows) {
  QList<Reciter> reciters;
  QHash<QString, qsizetype> indexByVoice;
  QSet<QString> subfolders;
  for (const ListedRecitation& row : rows) {
    if (subfolders.contains(row.subfolder)) continue;
    subfolders.insert(row.subfolder);
    const QString name = nameWithoutBitrate(row.name);
    // The newline keeps the name and style apart in the lookup key.
    const QString voice = name + u'\n' + row.style;
    auto found = indexByVoice.constFind(voice);
    if (found == indexByVoice.cend()) {
      found = indexByVoice.insert(voice, reciters.size());
      Reciter& reciter = reciters.emplace_back();
      reciter.key = keyFor(name, row.style);
      reciter.name = name;
      reciter.style = row.style;
      reciter.translation = row.translation;
      reciter.riwaya = row.riwaya;
    }
    Reciter& reciter = reciters[*found];
    // Only the first non-empty Arabic name among a voice's rows is kept; key, style, translation
    // and riwaya come from the voice's first row.
    if (reciter.arabicName.isEmpty()) reciter.arabicName = row.arabicName;
    reciter.offers.append({row.subfolder, row.kbps});
  }
  for (Reciter& reciter : reciters) {
    std::stable_sort(reciter.offers.begin(), reciter.offers.end(),
                     [](const ReciterOffer& a, const ReciterOffer& b) { return a.kbps < b.kbps; });
  }
  return reciters;
}

}  // namespace hifz
