#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>

namespace hifz {

/// One row of a list of recitations, as the host lists them: one subfolder at
/// one bitrate.
struct ListedRecitation {
  QString subfolder;
  QString name;
  int kbps = 0;
  QString arabicName;
  QString style;
  bool translation = false;
  QString riwaya;
};

/// A row from untrusted JSON, or nothing when its subfolder, name or bitrate
/// is not sound. Style comes from the name, kind and riwaya from the folder.
std::optional<ListedRecitation> readListedRecitation(const QJsonValue& row);

}  // namespace hifz
