#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace hifz {

/// One bitrate of a reciter on the recitation host, whose verses lie at
/// data/<subfolder>/<SSS><VVV>.mp3 there.
struct ReciterOffer {
  QString subfolder;
  int kbps = 0;
};

/// One voice in one style; the host lists a row per bitrate, gathered here as
/// offers from the lowest bitrate up.
struct Reciter {
  QString key;
  QString name;
  QString arabicName;
  QString style;  // "murattal" or "mujawwad"
  bool translation = false;
  QString riwaya;  // empty for Hafs
  QList<ReciterOffer> offers;
};

struct ReciterList {
  QList<QUrl> hosts;
  QList<Reciter> reciters;
};

/// The host's list is read only up to this size: it is a few kilobytes.
inline constexpr qsizetype kMaxHostListBytes = qsizetype{1} << 20;

/// The list the program ships with, so it has reciters to offer offline.
ReciterList shippedReciterList();

/// The host's recitations.js, taken as untrusted: entries that are not sound
/// are left out, and nothing comes back when none is. What the host does not
/// tell (Arabic names, style, kind) comes from `known` by subfolder.
std::optional<ReciterList> readHostList(QByteArrayView bytes, const ReciterList& known);

/// A copy of the host's list kept on disk, read under the same rules.
std::optional<ReciterList> readKeptList(const QString& path, const ReciterList& known);

const ReciterOffer* findOffer(const ReciterList& list, const QString& subfolder);

/// The list's hosts, or the one HIFZ_RECITER_HOST names (a local server in
/// tests).
QList<QUrl> hostsFor(const ReciterList& list);

}  // namespace hifz
