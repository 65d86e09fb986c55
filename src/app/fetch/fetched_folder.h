#pragma once

#include <QString>
#include <filesystem>

namespace hifz {

/// Where a reciter's fetched files are kept: a folder of its own under
/// "reciters" in the user's content folder, beside the content in use and
/// never part of it.
std::filesystem::path fetchedSoundFolder(const std::filesystem::path& userFolder,
                                         const QString& subfolder);

}  // namespace hifz
