#pragma once

#include <QString>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace hifz::content {

struct HostFetch {
  QString subfolder;  // of the host's list
  std::vector<int> surahs;
  std::filesystem::path folder;  // the fetched files are kept here
  const std::atomic<bool>* stop = nullptr;
};

/// How a fetch went: the verses asked for and those that could not be had.
struct HostFetchOutcome {
  int asked = 0;
  int failed = 0;
  bool stopped = false;
};

/// Fetches every verse of the chosen chapters from the hosts of the shipped
/// list (or HIFZ_RECITER_HOST) into the folder, which keeps what was fetched
/// whole for the next time; tells each chapter as it goes on `out`, each
/// verse that could not be had on `errors`.
HostFetchOutcome fetchFromHost(const HostFetch& fetch, std::FILE* out, std::FILE* errors);

/// The program's content folder of the learner: `hifz` in $XDG_DATA_HOME
/// (~/.local/share when unset).
std::filesystem::path userContentFolder();

}  // namespace hifz::content
