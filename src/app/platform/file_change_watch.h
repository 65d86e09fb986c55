#pragma once

#include <sys/stat.h>

#include <string>

namespace hifz {

/// Tells whether a file was written to, moved or removed since the watch
/// began: by inotify, which misses no write however quick; by the file's
/// status times where inotify is not to be had.
class FileChangeWatch {
 public:
  explicit FileChangeWatch(const std::string& path);
  ~FileChangeWatch();
  FileChangeWatch(const FileChangeWatch&) = delete;
  FileChangeWatch& operator=(const FileChangeWatch&) = delete;

  bool changed();

 private:
  std::string path_;
  int watch_ = -1;
  bool changed_ = false;
  struct stat before_ {};
};

}  // namespace hifz
