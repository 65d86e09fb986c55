/*
 * Reports whether a file has changed since construction. It combines an inotify watch with a
 * comparison of the stat taken at construction against a fresh stat at each call. Once changed_ is
 * set, it stays set.
 */
#include "platform/file_change_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <array>

namespace hifz {
namespace {

bool sameStatus(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

}  // namespace

FileChangeWatch::FileChangeWatch(const std::string& path) : path_(path) {
  // A file that cannot be stat'ed at the start counts as changed from the outset.
  if (::stat(path.c_str(), &before_) != 0) changed_ = true;
  watch_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch_ >= 0 && inotify_add_watch(watch_, path.c_str(),
                                       IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVE_SELF |
                                           IN_DELETE_SELF) < 0) {
    ::close(watch_);
    // Without a watch, the stat comparison alone decides.
    watch_ = -1;
  }
}

FileChangeWatch::~FileChangeWatch() {
  if (watch_ >= 0) ::close(watch_);
}

bool FileChangeWatch::changed() {
  if (watch_ >= 0) {
    std::array<char, 4096> events{};
    // The descriptor is nonblocking, so with no event pending read fails and nothing is set. Any
    // event at all marks a change.
    if (::read(watch_, events.data(), events.size()) > 0) changed_ = true;
  }
  struct stat now {};
  // Device, inode, size and both times to the nanosecond are compared, so a replaced file or a
  // second write within the same second still shows.
  if (::stat(path_.c_str(), &now) != 0 || !sameStatus(before_, now)) changed_ = true;
  return changed_;
}

}  // namespace hifz
