#pragma once

// What the fuzz targets share: the check that stops the run on a broken
// promise, and the seeds a target writes itself at start, from the program's
// own writers, into the folder HIFZ_FUZZ_SEEDS names (run.sh names its corpus).

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace hifz::fuzz {

/// Stops the run, as a crash does, when what the code promises does not hold.
inline void check(bool condition) {
  if (!condition) std::abort();
}

/// A seed's file name and bytes.
using Seed = std::pair<const char*, std::vector<std::uint8_t>>;

/// Writes what `seeds()` returns when HIFZ_FUZZ_SEEDS names a folder.
template <typename MakeSeeds>
void writeSeeds(MakeSeeds seeds) {
  const char* folder = std::getenv("HIFZ_FUZZ_SEEDS");
  if (folder == nullptr) return;
  for (const auto& [name, bytes] : seeds()) {
    std::ofstream(std::string(folder) + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
}

}  // namespace hifz::fuzz
