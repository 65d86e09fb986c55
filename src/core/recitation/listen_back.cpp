/*
 * Plays the last recorded take back, then the reciter's movie of the same verse in the main
 * display, and then reloads the chapter's menu movie, while a loudness picture of both sounds is
 * shown. Two clock tickets are the shared state: `watch_` checks the display every 250 ms until
 * its movie stops, and `takeOverdue_` takes the picture away if the take's end callback never
 * arrives. `silence()` stops the player and cancels both tickets. It runs when a reading begins
 * and before each new `listen()`. `keep()` saves the last take as a file and reports the outcome
 * in the turn note.
 */
#include "recitation/listen_back.h"

#include <algorithm>
#include <string>

#include "recitation/listening_picture.h"
#include "shell/form1.h"

namespace hifz {
namespace {

constexpr std::int64_t kWatchMs = 250;
// Past the take's own length: the sound server drains it well within this.
constexpr std::int64_t kTakeOverdueMs = 3000;

}  // namespace

ListenBack::ListenBack(Form1& form, const TakeShelf& takes, TurnNote& note)
    : form_(form), takes_(takes), note_(note) {
  // Watches the stop button's visibility, which tells whether a reading is going on.
  form[form1::playing].addObserver(this);
}

// Both timer callbacks capture `this`, so both tickets are cancelled here before the object goes.
ListenBack::~ListenBack() {
  form_.platform().clock.cancel(watch_);
  form_.platform().clock.cancel(takeOverdue_);
}

void ListenBack::controlChanged(const Control& control, Property property) {
  if (property != Property::Visible) return;
  const bool reading = control.visible();
  if (reading) silence();
  // The two buttons are offered only while no reading goes on and a take exists.
  const bool offered = !reading && takes_.last() != nullptr;
  form_[form1::ListenBack].setVisible(offered);
  form_[form1::KeepTake].setVisible(offered);
}

void ListenBack::listen() {
  const Take* take = takes_.last();
  if (take == nullptr) return;
  // Stops any earlier playback and its timers so two listens never overlap.
  silence();
  Platform& platform = form_.platform();
  // Made before the take sounds, so that the picture comes with it.
  const ListeningPicture picture = listeningPicture(take->samples, take->sampleRate,
                                                    platform.verseSounds.soundOf(take->moviePath));
  const bool playing = platform.takePlayer.play(
      take->samples, take->sampleRate, [this, path = take->moviePath] { reciterAfterTake(path); });
  if (!playing) {
    note_.show("تعذّر إسماعك");
    return;
  }
  platform.listeningView.show(picture);
  // A take whose end never comes (the sound server went away) leaves no
  // picture behind.
  const std::int64_t takeMs =
      static_cast<std::int64_t>(take->samples.size()) * 1000 / std::max(1, take->sampleRate);
  takeOverdue_ = platform.clock.callAfter(takeMs + kTakeOverdueMs, [this] {
    // Zeroed first, so a later cancel does not aim at a spent ticket.
    takeOverdue_ = 0;
    form_.platform().listeningView.hide();
  });
}

void ListenBack::reciterAfterTake(const std::string& moviePath) {
  // The take ended on its own, so the overdue hide is no longer needed.
  form_.platform().clock.cancel(takeOverdue_);
  takeOverdue_ = 0;
  MovieSlot& display = form_[form1::flash1];
  form_.reloadMovie(display, moviePath);
  display.play();
  watchTheVerse();
}

// The verse heard, the chapter's menu page comes back, as after a reading.
void ListenBack::watchTheVerse() {
  // Reschedules itself every 250 ms for as long as the reciter's movie is still playing.
  watch_ = form_.platform().clock.callAfter(kWatchMs, [this] {
    watch_ = 0;
    MovieSlot& display = form_[form1::flash1];
    if (display.isPlaying()) {
      watchTheVerse();
      return;
    }
    form_.platform().listeningView.hide();
    form_.reloadMovie(display, form_.chapterFilePath(form_.state().MenuMovie));
  });
}

void ListenBack::silence() {
  form_.platform().takePlayer.stop();
  form_.platform().listeningView.hide();
  form_.platform().clock.cancel(watch_);
  watch_ = 0;
  form_.platform().clock.cancel(takeOverdue_);
  takeOverdue_ = 0;
}

void ListenBack::keep() {
  const Take* take = takes_.last();
  if (take == nullptr) return;
  const KeptTake kept = form_.platform().takeFiles.keep(*take);
  if (kept.kept) {
    note_.show("حُفظ تسجيلك");
    return;
  }
  note_.show("تعذّر حفظ تسجيلك");
  form_.platform().diagnostics.report("the take could not be kept: " + kept.pathOrWhy);
}

}  // namespace hifz
