#include "recitation/listening_picture.h"

#include <algorithm>
#include <cmath>

#include "controls/countdown.h"

namespace hifz {
namespace {

constexpr int kWindowsPerSecond = 50;
constexpr double kFullScale = 32768.0;

double secondsOf(std::span<const std::int16_t> samples, int rate) {
  return rate > 0 ? static_cast<double>(samples.size()) / rate : 0;
}

// The RMS level of each 20 ms window; the last may be shorter.
std::vector<float> windowLevels(std::span<const std::int16_t> samples, std::size_t window) {
  std::vector<float> levels;
  for (std::size_t at = 0; at < samples.size(); at += window) {
    const std::span<const std::int16_t> part =
        samples.subspan(at, std::min(window, samples.size() - at));
    double energy = 0;
    for (const std::int16_t sample : part) energy += (sample / kFullScale) * (sample / kFullScale);
    const double meanSquare = energy / static_cast<double>(part.size());
    levels.push_back(meanSquare > 0 ? std::max(ListeningPicture::kQuietestDb,
                                               static_cast<float>(10 * std::log10(meanSquare)))
                                    : ListeningPicture::kQuietestDb);
  }
  return levels;
}

// The sound's columns on an axis `span` seconds wide: each the loudest window
// it touches, so that a short word is not averaged away in a long column, and
// a column narrower than a window shows the window it lies in.
std::vector<float> columns(std::span<const std::int16_t> samples, int rate, double span) {
  if (rate <= 0 || samples.empty() || !(span > 0)) return {};
  const auto window = static_cast<std::size_t>(std::max(1, rate / kWindowsPerSecond));
  const std::vector<float> windows = windowLevels(samples, window);
  // In samples of this sound, what the whole width stands for.
  const double width = span * rate;
  const auto count = static_cast<int>(std::min<double>(
      ListeningPicture::kColumns,
      std::ceil(static_cast<double>(samples.size()) * ListeningPicture::kColumns / width)));
  auto at = [&](int column) {
    return static_cast<std::size_t>(std::floor(column * width / ListeningPicture::kColumns));
  };
  std::vector<float> levels;
  for (int column = 0; column < count; ++column) {
    const std::size_t begin = at(column);
    const std::size_t end = std::max(begin + 1, std::min(samples.size(), at(column + 1)));
    const std::size_t first = std::min(begin / window, windows.size() - 1);
    const std::size_t last = std::min((end - 1) / window, windows.size() - 1);
    levels.push_back(*std::max_element(windows.begin() + static_cast<std::ptrdiff_t>(first),
                                       windows.begin() + static_cast<std::ptrdiff_t>(last) + 1));
  }
  return levels;
}

}  // namespace

ListeningPicture listeningPicture(std::span<const std::int16_t> take, int takeRate,
                                  const std::optional<VerseSound>& verse) {
  const double takeSeconds = secondsOf(take, takeRate);
  double verseSeconds = 0;
  if (verse) {
    verseSeconds =
        verse->seconds > 0 ? verse->seconds : secondsOf(verse->samples, verse->sampleRate);
  }
  const double span = std::max(takeSeconds, verseSeconds);
  ListeningPicture picture;
  picture.take = {"تسجيلك", secondsText(takeSeconds), takeSeconds, columns(take, takeRate, span)};
  picture.hasVerse = verseSeconds > 0;
  if (picture.hasVerse) {
    picture.verse = {"القارئ", secondsText(verseSeconds), verseSeconds,
                     columns(verse->samples, verse->sampleRate, span)};
  }
  return picture;
}

std::string secondsText(double seconds) {
  const std::int64_t tenths = std::llround(std::max(0.0, seconds) * 10);
  return arabicIndicDigits(tenths / 10) + "٫" + arabicIndicDigits(tenths % 10) + " ث";
}

}  // namespace hifz
