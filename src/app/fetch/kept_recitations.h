#pragma once

#include <QString>
#include <QtGlobal>
#include <filesystem>
#include <map>

namespace hifz {

/// A recitation fetched before and kept under the user's content folder.
struct KeptRecitation {
  /// Chapters whose every verse is here.
  int chapters = 0;
  int verses = 0;
  qint64 bytes = 0;
};

/// The recitations kept under `userFolder`, by the host's folder name: only
/// whole verse files count, not the hidden parts of a fetch broken off.
std::map<QString, KeptRecitation> keptRecitations(const std::filesystem::path& userFolder);

/// The host's folder of the recitation the content in use was built from;
/// empty when it came from files chosen by hand, or is the sample.
QString recitationInUse(const std::filesystem::path& userFolder);
/// Remembers it, once that content is in place; an empty one forgets it.
void setRecitationInUse(const std::filesystem::path& userFolder, const QString& subfolder);

/// Deletes a kept recitation's files, never those of the one in use.
/// Whether it is gone.
bool removeKeptRecitation(const std::filesystem::path& userFolder, const QString& subfolder);

}  // namespace hifz
