/*
 * Drives a movie slot whose player lives in the page. load reads the file, and handOver rewrites
 * it to the slot's settings, publishes the bytes under a fresh URL and asks the bridge to load it.
 * The bridge's signals then feed SlotTimeline back. Each handOver bumps load_, and every signal is
 * checked against the slot id and that counter, so reports from an earlier load are dropped.
 * published_ holds the one URL currently published. isPlaying needs both toldToPlay_ and the
 * timeline, so only play makes a loaded movie count as playing.
 */
#include "movie/web_movie_slot.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "movie/page_bridge.h"
#include "movie/page_scheme.h"
#include "movie/page_view.h"
#include "swf/rewrite.h"

namespace hifz {
namespace {

QString fileNameOf(const std::string& path) {
  const QString full = QString::fromStdString(path);
  // Cuts after the last slash of either kind. With none, lastIndexOf gives -1 and the whole path
  // stays; "a/b\\c.swf" gives "c.swf".
  return full.mid(std::max(full.lastIndexOf('\\'), full.lastIndexOf('/')) + 1);
}

}  // namespace

WebMovieSlot::WebMovieSlot(std::string name, SlotSettings settings, PageView& page,
                           const FileSystem& files)
    : MovieSlot(std::move(name), settings),
      page_(&page),
      files_(files),
      id_(QString::fromStdString(this->name())) {
  PageBridge& bridge = page.bridge();
  // These come from outside Ruffle's lock too: the end's handler may load
  // the next movie into this slot.
  QObject::connect(&bridge, &PageBridge::frameReached, &receiver_,
                   [this](const QString& id, int load, int frame, bool soundGoesOn) {
                     // A report from a superseded load carries an older load number and is
                     // ignored.
                     if (!current(id, load)) return;
                     const bool wasPlaying = isPlaying();
                     timeline_.frameReached(frame, soundGoesOn);
                     // Only the step from playing to not playing raises the end, so a later report
                     // that leaves the movie stopped does not raise it again.
                     if (wasPlaying && !isPlaying()) raiseEnded();
                   });
  QObject::connect(&bridge, &PageBridge::timelineStopped, &receiver_,
                   [this](const QString& id, int load, int frame) {
                     if (!current(id, load)) return;
                     const bool wasPlaying = isPlaying();
                     timeline_.stopped(frame);
                     if (wasPlaying && !isPlaying()) raiseEnded();
                   });
  QObject::connect(&bridge, &PageBridge::movieFailed, &receiver_,
                   [this](const QString& id, int load, const QString&) {
                     // A failed movie empties the timeline without raising an end.
                     if (current(id, load)) timeline_.unloaded();
                   });
  // The page sends these from outside Ruffle's lock, so a handler may call
  // back into this slot or any other.
  QObject::connect(
      &bridge, &PageBridge::fsCommand, &receiver_,
      [this](const QString& id, int load, const QString& command, const QString& args) {
        if (current(id, load)) raiseFSCommand(command.toStdString(), args.toStdString());
      });
}

WebMovieSlot::~WebMovieSlot() {
  // page_ is a QPointer, so a page already destroyed is skipped.
  if (page_ && !published_.isEmpty()) page_->files().withdraw(published_);
}

void WebMovieSlot::load(const std::string& path) {
  auto bytes = files_.readFile(path);
  // An unreadable file becomes an empty movie rather than keeping the previous movie's bytes.
  original_ = bytes ? std::move(*bytes) : std::vector<std::uint8_t>();
  fileName_ = fileNameOf(path);
  // A newly loaded movie is not playing until play is called, whatever its timeline does by
  // itself.
  toldToPlay_ = false;
  // A slot that does not start by itself holds the new movie on its first frame. A movie the
  // rewrite rejects leaves the slot showing nothing.
  if (!handOver(!settings().startsByItself)) showNothing();
}

bool WebMovieSlot::handOver(bool holdFirstFrame, std::optional<std::uint16_t> restOn) {
  // The counter is bumped before the rewrite, so even a failed hand-over makes signals from
  // earlier loads stale.
  ++load_;
  swf::RewriteOptions options;
  options.stopOnLastFrame = settings().playsOnce;
  options.stopOnFirstFrame = holdFirstFrame;
  options.restOnFrame = restOn;
  const auto rewriteStart = std::chrono::steady_clock::now();
  auto movie = swf::rewriteForSlot(original_, options);
  if (!movie) return false;
  const std::chrono::duration<double, std::milli> rewriteTime =
      std::chrono::steady_clock::now() - rewriteStart;

  SlotTimeline::Movie timeline;
  timeline.frameCount = movie->frameCount;
  timeline.reportsFrames = movie->rewritten;
  timeline.stopsOnFirstFrame = holdFirstFrame;
  timeline.stopsOnLastFrame = settings().playsOnce;
  timeline.restsOnFrame = restOn ? *restOn : -1;
  // A movie the rewrite could not touch cannot be held on its first frame;
  // the player is halted instead.
  const bool paused = holdFirstFrame && !movie->rewritten;
  timeline_.loaded(timeline, paused);

  PageSchemeHandler& files = page_->files();
  // The old URL is withdrawn before the next is published, so the slot keeps one movie published.
  // The load number in the path makes each URL new.
  files.withdraw(published_);
  published_ = QStringLiteral("movie/%1/%2.swf").arg(id_).arg(load_);
  const auto& bytes = movie->bytes;
  MovieLoad load;
  load.load = load_;
  load.url = files.publish(
      published_, QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
  load.fileName = fileName_;
  load.noScale = settings().scale == ScaleMode::NoScale;
  // A movie that declares no positive frame rate is given 12 frames a second.
  load.frameRate = movie->framesPerSecond() > 0 ? movie->framesPerSecond() : 12;
  load.frameCount = movie->frameCount;
  load.endsOnLastFrame = settings().playsOnce;
  load.paused = paused;
  load.rewriteMs = rewriteTime.count();
  page_->bridge().loadMovie(id_, load);
  return true;
}

void WebMovieSlot::republish() {
  if (original_.empty()) return;
  toldToPlay_ = false;
  // A movie that reports frames and is halted or no longer advancing is shown again on the frame
  // it rested on. Any other movie is given again as a fresh load.
  const bool rests = timeline_.hasMovie() && timeline_.reportsFrames() &&
                     (timeline_.halted() || !timeline_.advances());
  if (rests) {
    handOver(false, static_cast<std::uint16_t>(timeline_.frameNum()));
  } else {
    handOver(!settings().startsByItself);
  }
}

void WebMovieSlot::showNothing() {
  original_.clear();
  timeline_.unloaded();
  // exchange empties published_, so the destructor does not withdraw the same URL again.
  page_->files().withdraw(std::exchange(published_, {}));
  page_->bridge().unloadMovie(id_);
}

void WebMovieSlot::play() {
  if (!timeline_.hasMovie()) return;
  toldToPlay_ = true;
  // A timeline that stopped by itself is given again from its first frame, unheld. A halted one
  // just resumes, and one already playing is left as it is.
  if (!timeline_.advances()) {
    handOver(false);
  } else if (timeline_.halted()) {
    timeline_.resume();
    page_->bridge().playMovie(id_);
  }
}

void WebMovieSlot::stop() {
  // Stop on an empty or already halted slot does nothing, so the bridge never gets a second stop.
  if (!timeline_.hasMovie() || timeline_.halted()) return;
  timeline_.halt();
  page_->bridge().stopMovie(id_);
}

}  // namespace hifz
