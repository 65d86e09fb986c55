#pragma once

#include <QString>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace hifz {

/// The most bytes a fetched verse's file may have.
inline constexpr std::uint64_t kMostVerseFileBytes = 50'000'000;

/// Why the file is not a verse's sound ("not an MP3 file", "lasts 0.1 s"),
/// or nothing when it decodes as MP3 (libmpg123) for a plausible time.
std::optional<QString> whyNotAVerseSound(const std::filesystem::path& file);

}  // namespace hifz
