#pragma once

#include <QStringView>

namespace hifz {

/// Whether a subfolder named by the host can go into a URL and a local path
/// as it is: 1 to 3 segments of ASCII letters, digits, '_', '.' and '-',
/// 100 characters at most, none empty, "." or "..".
bool isSafeSubfolder(QStringView subfolder);

}  // namespace hifz
