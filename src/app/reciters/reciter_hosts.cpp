/*
 * Chooses the hosts recitations come from: those of the given list, or, when HIFZ_RECITER_HOST
 * holds an http or https URL with a host, that URL alone.
 */
#include <QtGlobal>
#include <optional>

#include "reciters/reciter_list.h"

namespace hifz {
namespace {

constexpr const char* kHostVariable = "HIFZ_RECITER_HOST";

// Subfolders are resolved against the host, so its path ends in '/'.
std::optional<QUrl> httpBase(const QString& text) {
  QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() ||
      (url.scheme() != u"http" && url.scheme() != u"https")) {
    return std::nullopt;
  }
  // A path "/audio" becomes "/audio/", so a relative subfolder resolves beneath it instead of
  // replacing its last segment.
  if (!url.path().endsWith(u'/')) url.setPath(url.path() + u'/');
  return url;
}

}  // namespace

QList<QUrl> hostsFor(const ReciterList& list) {
  if (qEnvironmentVariableIsEmpty(kHostVariable)) return list.hosts;
  const QString value = qEnvironmentVariable(kHostVariable);
  if (const std::optional<QUrl> host = httpBase(value)) return {*host};
  // Newlines in the value are shown as spaces, so the warning stays on one line.
  qWarning("%s is not an http or https address, so it is ignored: %s", kHostVariable,
           qPrintable(QString(value).replace(u'\n', u' ')));
  return list.hosts;
}

}  // namespace hifz
