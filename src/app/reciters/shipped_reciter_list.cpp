/*
 * Builds the reciter list bundled in the program's resources. Each row goes through the same
 * checks as a row of the host's list, and then the entry's own fields set the Arabic name, style,
 * kind and riwaya.
 */
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "reciters/listed_recitation.h"
#include "reciters/reciter_grouping.h"
#include "reciters/reciter_list.h"

namespace hifz {

ReciterList shippedReciterList() {
  QFile file(QStringLiteral(":/reciters/reciters.json"));
  // A resource that cannot be opened gives an empty list. Malformed JSON gives an empty object, so
  // it also yields no hosts and no reciters.
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
  ReciterList list;
  for (const QJsonValue& host : root[QLatin1String("hosts")].toArray()) {
    list.hosts.append(QUrl(host.toString()));
  }
  QList<ListedRecitation> rows;
  for (const QJsonValue& value : root[QLatin1String("reciters")].toArray()) {
    std::optional<ListedRecitation> row = readListedRecitation(value);
    if (!row) continue;
    row->arabicName = value[QLatin1String("arabic")].toString();
    // A missing style keeps the one guessed from the name. A missing arabic or riwaya field leaves
    // the value empty, replacing any riwaya taken from the folder.
    row->style = value[QLatin1String("style")].toString(row->style);
    row->translation = value[QLatin1String("kind")].toString() == u"translation";
    row->riwaya = value[QLatin1String("riwaya")].toString();
    rows.append(*row);
  }
  list.reciters = groupRecitations(rows);
  return list;
}

}  // namespace hifz
