/*
 * Opens a fetched file, refuses one past the byte limit, and decodes it whole with a cap on its
 * samples. It then judges the sound by its length in seconds. The first reason found is returned.
 */
#include "fetch/verse_sound_check.h"

#include <QFile>
#include <vector>

#include "platform/mp3_samples.h"

namespace hifz {
namespace {

// The shortest verse, one or two letters, is recited in a second or so; the
// longest in a few minutes.
constexpr double kShortestSeconds = 0.3;
// Twenty minutes at 48,000 Hz gives a cap of 57,600,000 samples for decodeMp3.
constexpr double kLongestSeconds = 20 * 60;
constexpr std::size_t kMostRate = 48000;

}  // namespace

std::optional<QString> whyNotAVerseSound(const std::filesystem::path& file) {
  QFile in(QString::fromStdString(file.string()));
  if (!in.open(QIODevice::ReadOnly)) return in.errorString();
  if (std::uint64_t(in.size()) > kMostVerseFileBytes)
    return QStringLiteral("larger than any verse's sound");
  const QByteArray bytes = in.readAll();
  const std::optional<Mp3Samples> sound =
      decodeMp3(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                          std::size_t(bytes.size())),
                std::size_t(kLongestSeconds) * kMostRate);
  if (!sound || sound->sampleRate <= 0) return QStringLiteral("not an MP3 file");
  // E.g. 24,000 samples at 48,000 Hz is 0.5 s, which passes.
  const double seconds = double(sound->samples.size()) / sound->sampleRate;
  // A decode that came out cut is refused with the same message as one too short.
  if (seconds < kShortestSeconds || sound->cut)
    return QStringLiteral("lasts %1 s, which no verse does").arg(seconds, 0, 'f', 1);
  return std::nullopt;
}

}  // namespace hifz
