/*
 * Checks one row of a recitation list read from JSON and fills a ListedRecitation from it. A row
 * is taken only when it is an object with a string subfolder and a string name, and a bitrate
 * string such as "64kbps" from 8 to 512. Its name must also be non-empty after trimming and
 * capping, and its subfolder must pass isSafeSubfolder. Style is guessed from the name; the
 * translation flag and riwaya come from the subfolder's first segment.
 */
#include "reciters/listed_recitation.h"

#include <QJsonObject>
#include <QRegularExpression>

#include "reciters/safe_subfolder.h"

namespace hifz {
namespace {

constexpr qsizetype kMaxNameLength = 200;
constexpr int kMinKbps = 8;
constexpr int kMaxKbps = 512;

// The pattern takes one to three digits and then "kbps" in any case, so "128KBPS" gives 128 and
// "1024kbps" fails. A value that is not a string fails as well.
std::optional<int> readKbps(const QJsonValue& bitrate) {
  static const QRegularExpression pattern("^([0-9]{1,3})kbps$",
                                          QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = pattern.match(bitrate.toString());
  if (!bitrate.isString() || !match.hasMatch()) return std::nullopt;
  const int kbps = match.captured(1).toInt();
  if (kbps < kMinKbps || kbps > kMaxKbps) return std::nullopt;
  return kbps;
}

// Trims, cuts to 200 UTF-16 units, and drops one more unit when the 200th is a high surrogate. It
// then trims again, so the cut leaves no trailing space.
QString cappedName(const QString& name) {
  QString trimmed = name.trimmed();
  if (trimmed.size() <= kMaxNameLength) return trimmed;
  // A cut between the halves of a surrogate pair would leave half a character.
  const qsizetype length =
      trimmed[kMaxNameLength - 1].isHighSurrogate() ? kMaxNameLength - 1 : kMaxNameLength;
  return trimmed.left(length).trimmed();
}

// The text before the first '/', or the whole subfolder when there is none: "English/Foo" gives
// "English".
QString firstSegment(const QString& subfolder) { return subfolder.section(u'/', 0, 0); }

}  // namespace

std::optional<ListedRecitation> readListedRecitation(const QJsonValue& row) {
  const QJsonValue subfolder = row[QLatin1String("subfolder")];
  const QJsonValue name = row[QLatin1String("name")];
  if (!row.isObject() || !subfolder.isString() || !name.isString()) return std::nullopt;
  const std::optional<int> kbps = readKbps(row[QLatin1String("bitrate")]);
  ListedRecitation recitation;
  recitation.subfolder = subfolder.toString();
  recitation.name = cappedName(name.toString());
  if (!kbps || recitation.name.isEmpty() || !isSafeSubfolder(recitation.subfolder)) {
    return std::nullopt;
  }
  recitation.kbps = *kbps;
  // Any name containing "mujawwad" in any case is mujawwad; every other name is murattal.
  recitation.style = recitation.name.contains(QLatin1String("mujawwad"), Qt::CaseInsensitive)
                         ? "mujawwad"
                         : "murattal";
  const QString folder = firstSegment(recitation.subfolder);
  recitation.translation =
      folder == u"English" || folder == u"MultiLanguage" || folder == u"translations";
  // Any other first segment leaves riwaya empty.
  if (folder == u"warsh") recitation.riwaya = "warsh";
  return recitation;
}

}  // namespace hifz
