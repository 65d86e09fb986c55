#include "fetch/fetched_folder.h"

namespace hifz {

std::filesystem::path fetchedSoundFolder(const std::filesystem::path& userFolder,
                                         const QString& subfolder) {
  // The host's folders may nest ("warsh/..."): one folder each here.
  QString own = subfolder;
  own.replace('/', '+');
  return userFolder / "reciters" / own.toStdString() / "sound";
}

}  // namespace hifz
