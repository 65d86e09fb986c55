/*
 * Implements `RecitationTest`. `SetUp` loads the program, chooses the chapter, points `File1` at
 * its folder, and observes both the main display and `File1`. `controlChanged` records every
 * pattern and movie load, and schedules each known movie's end on the fake clock, which `advance`
 * then runs. `TearDown` removes both observers.
 */
#include "recitation_fixture.h"

namespace hifz::testing {

void RecitationTest::SetUp() {
  program.load();
  state().CurrentChapter = "1-1\\An Nas\\";
  chapterFolder_ = form().chapterFilePath("");
  program.files.addFolder(chapterFolder_);
  form()[form1::File1].setPath(chapterFolder_);
  // The observers are added only after the path is set, so setup's own changes never reach
  // `patterns` or `loads`.
  flash1().addObserver(this);
  form()[form1::File1].addObserver(this);
}

void RecitationTest::TearDown() {
  flash1().removeObserver(this);
  form()[form1::File1].removeObserver(this);
}

void RecitationTest::addMovies(std::initializer_list<std::string> names, MovieLength length) {
  for (const std::string& name : names) {
    program.files.addFile(chapterFolder_ + name);
    lengths_[name] = length;
  }
  // The folder is read when the list is told its pattern; read it again.
  FileListBox& files = form()[form1::File1];
  const std::string pattern = files.pattern();
  files.setPattern(pattern);
}

void RecitationTest::countMenuRuns() {
  CommandButton& menu = form()[form1::Menu];
  // The original handler is captured by value, so each run counts first and then does what the
  // button did before.
  menu.onClick = [this, original = menu.onClick] {
    ++menuRuns;
    original();
  };
}

void RecitationTest::controlChanged(const Control& control, Property property) {
  if (property == Property::Pattern) {
    patterns.push_back(form()[form1::File1].pattern());
    return;
  }
  // Only a new movie on the main display is scripted; other changes are ignored.
  if (&control != &flash1() || property != Property::Movie) return;
  const std::string& path = flash1().movie();
  // With no backslash, `find_last_of` returns npos, and npos + 1 wraps to 0, so the whole path is
  // used as the name.
  const std::string name = path.substr(path.find_last_of('\\') + 1);
  loads.emplace_back(program.clock.now(), name);
  // Any pending end is cancelled, so a movie replaced before its time never reports an end.
  if (pendingEnd_) program.clock.cancel(*pendingEnd_);
  pendingEnd_.reset();
  const auto length = lengths_.find(name);
  // Names never added, such as the menu movies, get no scheduled end and play on.
  if (length == lengths_.end()) return;
  // `pendingEnd_` is cleared before `raiseEnded` runs. A movie loaded from inside that handler
  // then schedules its own end without having it wiped afterwards.
  pendingEnd_ = program.clock.callAfter(length->second.lengthMs, [this, movie = length->second] {
    flash1().playing = false;
    flash1().frame = movie.lastFrame;
    pendingEnd_.reset();
    if (movie.toldEnd) flash1().raiseEnded();
  });
}

}  // namespace hifz::testing
