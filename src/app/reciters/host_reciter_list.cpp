#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "reciters/listed_recitation.h"
#include "reciters/reciter_grouping.h"
#include "reciters/reciter_list.h"

namespace hifz {
namespace {

constexpr qsizetype kMaxRowNumberDigits = 9;

bool isRowNumber(const QString& key) {
  return !key.isEmpty() && key.size() <= kMaxRowNumberDigits &&
         std::all_of(key.begin(), key.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The host numbers its rows; other keys (the verse counts) are not reciters.
QStringList rowKeysInOrder(const QJsonObject& root) {
  QStringList keys = root.keys();
  keys.removeIf([](const QString& key) { return !isRowNumber(key); });
  std::sort(keys.begin(), keys.end(),
            [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
  return keys;
}

QHash<QString, const Reciter*> recitersBySubfolder(const ReciterList& list) {
  QHash<QString, const Reciter*> result;
  for (const Reciter& reciter : list.reciters) {
    for (const ReciterOffer& offer : reciter.offers) result.insert(offer.subfolder, &reciter);
  }
  return result;
}

}  // namespace

std::optional<ReciterList> readHostList(QByteArrayView bytes, const ReciterList& known) {
  if (bytes.size() > kMaxHostListBytes) return std::nullopt;
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(bytes.toByteArray(), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;

  const QJsonObject root = document.object();
  const QHash<QString, const Reciter*> knownReciters = recitersBySubfolder(known);
  QList<ListedRecitation> rows;
  for (const QString& key : rowKeysInOrder(root)) {
    std::optional<ListedRecitation> row = readListedRecitation(root[key]);
    if (!row) continue;
    // The host tells neither Arabic names nor kinds; what we knew of a folder stays.
    if (const Reciter* reciter = knownReciters.value(row->subfolder)) {
      row->arabicName = reciter->arabicName;
      row->style = reciter->style;
      row->translation = reciter->translation;
      row->riwaya = reciter->riwaya;
    }
    rows.append(*row);
  }
  if (rows.isEmpty()) return std::nullopt;
  return ReciterList{known.hosts, groupRecitations(rows)};
}

std::optional<ReciterList> readKeptList(const QString& path, const ReciterList& known) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxHostListBytes) return std::nullopt;
  // The size is read again: the file may grow, or be no plain file at all.
  return readHostList(file.read(kMaxHostListBytes + 1), known);
}

}  // namespace hifz
