// hifz-build-content: the program's content from a reciter's per-verse MP3 files.
#include <unistd.h>

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "content/catalog.h"
#include "content/quran_text.h"
#include "content/recited/recited_build.h"
#include "fetch/fetched_folder.h"
#include "recited_content/chapter_choice.h"
#include "recited_content/host_fetch.h"
#include "recited_content/progress.h"
#include "recited_content/quiet_runtime_folder.h"
#include "reciters/reciter_list.h"

namespace {

// Set by the signal handler and read through `request.stop` and `fetch.stop`, so both the fetch
// and the build can see a stop request; atomic so the handler's write is seen by them.
std::atomic<bool> stopAsked = false;

// Only records the request; the fetch's timer and the build check the flag and end their own work.
void askToStop(int) { stopAsked = true; }

constexpr const char* kAbout =
    "Builds the program's content from a reciter's files. AUDIO is a folder or a zip file\n"
    "with one MP3 per verse named SSSAAA.mp3 (chapter and verse, \"114001.mp3\" for An Nas 1).\n"
    "OUT receives \"2 blank.gif\" and the data folder; put both beside the program.\n"
    "Each verse movie carries its MP3 as it is and shows the verse's text; the whole-chapter\n"
    "movie joins them (a verse of another rate or channel count is converted for it) while it\n"
    "stays under 20 MB. Chapters of the original course keep its four groups; any other\n"
    "chapter joins the group of the part it begins in, and data/catalog.txt lists them all.\n"
    "Missing verses are named and left out of their chapter's menu; files that cannot be read\n"
    "or are not MP3 are named and skipped. OUT is made beside itself and appears whole or not\n"
    "at all; one that is there is left alone unless --force is given, which replaces only an\n"
    "empty folder or one holding just \"data\" and \"2 blank.gif\".\n"
    "With --from-host, the reciter's files are fetched from the recitation host first.\n"
    "Exit status: 0 when OUT was made, 1 when nothing was or some verses could not be\n"
    "fetched, 2 for a wrong command line.";

// The chapters --chapters and --parts chose together; false, with the
// problem told, when either is wrong.
bool readChoice(const QCommandLineParser& parser, const QCommandLineOption& option,
                hifz::content::ChapterChoice (*read)(std::string_view), std::vector<int>& surahs) {
  // An option not given leaves `surahs` as it is and is no error.
  if (!parser.isSet(option)) return true;
  const hifz::content::ChapterChoice choice = read(parser.value(option).toStdString());
  if (!choice.problem.empty()) {
    std::fprintf(stderr, "hifz-build-content: --%s: %s\n", qPrintable(option.names().front()),
                 choice.problem.c_str());
    return false;
  }
  // Merges without duplicates in order of first mention, so a chapter named by --chapters and also
  // inside a --parts part is built once, in its --chapters place.
  for (const int surah : choice.surahs) {
    if (std::find(surahs.begin(), surahs.end(), surah) == surahs.end()) surahs.push_back(surah);
  }
  return true;
}

// "1 chapter", "2 chapters".
std::string counted(int count, const std::string& noun) {
  // counted(1, "verse") gives "1 verse"; counted(0, "verse") gives "0 verses".
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace

int main(int argc, char* argv[]) {
  // Declared first, so it is destroyed last on every return from main, after the application.
  const hifz::content::QuietRuntimeFolder runtimeFolder;
  // Pictures are painted off screen; no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  QGuiApplication::setApplicationName("hifz-build-content");
  QGuiApplication::setApplicationVersion(HIFZ_VERSION);

  QCommandLineParser parser;
  parser.setApplicationDescription(kAbout);
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  const QCommandLineOption force(
      "force",
      "Replace OUT when it is there and empty or holds only \"data\" and \"2 blank.gif\".");
  const QCommandLineOption chaptersOption(
      "chapters",
      "Build only these chapters, by number from 1 to 114, with ranges: 78-114,1 (the others "
      "are left out). Without it or --parts: the 37 chapters of the original course (1 and 79 "
      "to 114) and every other chapter AUDIO has a file of.",
      "list");
  const QCommandLineOption partsOption(
      "parts",
      "Build only whole parts (juz'), by number from 1 to 30, with ranges: 30,29 builds every "
      "chapter that has a verse in them. With --chapters, both are built.",
      "list");
  const QCommandLineOption quranJson(
      "quran-json", "The chapters folder of the npm package quran-json.", "folder",
      QString::fromStdString(hifz::content::defaultChaptersFolder().string()));
  const QCommandLineOption fromHost(
      "from-host",
      "Fetch the reciter's files from the recitation host instead of reading AUDIO: FOLDER is "
      "the reciter's folder there, as the program's list of reciters names it "
      "(Alafasy_64kbps). They are kept under $XDG_DATA_HOME/hifz/reciters, so a fetch broken "
      "off goes on where it stopped and nothing whole is fetched again.",
      "folder");
  parser.addOptions({force, chaptersOption, partsOption, quranJson, fromHost});
  parser.addPositionalArgument("AUDIO",
                               "Folder or zip file of SSSAAA.mp3 files (not with "
                               "--from-host).");
  parser.addPositionalArgument("OUT", "The folder to make.");
  // Parsed rather than processed: process() leaves by exit(), past the
  // runtime folder's removal.
  const bool parsed = parser.parse(QCoreApplication::arguments());
  if (parsed && parser.isSet(help)) {
    std::printf("%s", qPrintable(parser.helpText()));
    return 0;
  }
  if (parsed && parser.isSet(version)) {
    std::printf("hifz-build-content %s\n", HIFZ_VERSION);
    return 0;
  }

  hifz::content::BuildRequest request;
  // With --from-host only OUT is given, otherwise AUDIO and OUT; fromHost is read only after a
  // successful parse.
  const qsizetype positionals = parsed && parser.isSet(fromHost) ? 1 : 2;
  // A parse error or a wrong number of arguments prints the error, if any, and the help, and exits
  // 2.
  if (!parsed || parser.positionalArguments().size() != positionals) {
    if (!parsed) std::fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
    std::fprintf(stderr, "%s\n", qPrintable(parser.helpText()));
    return 2;
  }
  // --chapters is read first, so its chapters lead the list; both empty leaves `request.surahs`
  // empty, the default choice.
  if (!readChoice(parser, chaptersOption, hifz::content::chaptersNamed, request.surahs) ||
      !readChoice(parser, partsOption, hifz::content::chaptersOfParts, request.surahs)) {
    return 2;
  }
  // The folder is checked against the shipped list before anything is fetched, so a misspelt name
  // fails with 2 and no network work.
  if (parser.isSet(fromHost) &&
      !hifz::findOffer(hifz::shippedReciterList(), parser.value(fromHost))) {
    std::fprintf(stderr,
                 "hifz-build-content: --from-host: no reciter of the list has the folder %s\n",
                 qPrintable(parser.value(fromHost)));
    return 2;
  }
  // OUT is the last positional argument in both forms of the command line.
  request.out = parser.positionalArguments().back().toStdString();
  request.force = parser.isSet(force);
  request.quranChapters = parser.value(quranJson).toStdString();
  request.stop = &stopAsked;
  // A closed terminal stops the build as Ctrl-C does, so nothing is left
  // half made; a reader of the output that went away does not.
  for (const int stopSignal : {SIGINT, SIGTERM, SIGHUP}) std::signal(stopSignal, askToStop);
  std::signal(SIGPIPE, SIG_IGN);

  int fetchFailed = 0;
  if (parser.isSet(fromHost)) {
    hifz::content::HostFetch fetch;
    fetch.subfolder = parser.value(fromHost);
    fetch.surahs = request.surahs;
    // Only the fetch gets every catalog chapter; `request.surahs` stays empty, so the build still
    // applies its own default choice to what was fetched.
    if (fetch.surahs.empty()) {
      for (const hifz::content::CatalogChapter& chapter : hifz::content::catalog())
        fetch.surahs.push_back(chapter.surah);
    }
    fetch.folder = hifz::fetchedSoundFolder(hifz::content::userContentFolder(), fetch.subfolder);
    fetch.stop = &stopAsked;
    const hifz::content::HostFetchOutcome fetched =
        hifz::content::fetchFromHost(fetch, stdout, stderr);
    // A stopped fetch exits 1 without building; the verse files already fetched stay in the
    // folder.
    if (fetched.stopped) {
      std::fprintf(stderr, "hifz-build-content: stopped; what was fetched whole is kept in %s\n",
                   fetch.folder.c_str());
      return 1;
    }
    // Failed verses do not stop the build; the count is kept so the exit status becomes 1 after
    // OUT is made.
    fetchFailed = fetched.failed;
    request.audio = fetch.folder;
  } else {
    request.audio = parser.positionalArguments()[0].toStdString();
  }

  // Progress output is drawn with the knowledge of whether stdout is a terminal.
  hifz::content::Progress progress(stdout, stderr, isatty(STDOUT_FILENO) != 0);
  try {
    QElapsedTimer clock;
    clock.start();
    const hifz::content::BuildSummary summary =
        hifz::content::buildRecitedContent(request, progress.listener());
    // Progress is finished before the summary line, and also in the catch, so its output is closed
    // before the last message.
    progress.finish();
    int chapters = 0;
    int verses = 0;
    int converted = 0;
    for (const hifz::content::ChapterOutcome& chapter : summary.chapters) {
      // A chapter with no verse built is still in `summary.chapters` but is not counted as a
      // chapter.
      chapters += chapter.built > 0 ? 1 : 0;
      verses += chapter.built;
      converted += chapter.converted;
    }
    // Bytes are shown in millions: 12,345,678 bytes prints as 12.3 MB; elapsed milliseconds are
    // shown as seconds.
    std::printf(
        "hifz-build-content: %s, %s (%d converted to join their chapter), %s, %.1f MB in "
        "%s, built in %.1f s\n",
        counted(chapters, "chapter").c_str(), counted(verses, "verse").c_str(), converted,
        counted(summary.written.files, "file").c_str(),
        static_cast<double>(summary.written.bytes) / 1e6, request.out.c_str(),
        static_cast<double>(clock.elapsed()) / 1000);
    // OUT was made, yet the exit is 1 because some verses were missing from the fetch.
    if (fetchFailed > 0) {
      std::fprintf(stderr, "hifz-build-content: %d verses could not be fetched\n", fetchFailed);
      return 1;
    }
    return 0;
  } catch (const std::exception& error) {
    progress.finish();
    std::fprintf(stderr, "hifz-build-content: %s\n", error.what());
    return 1;
  }
}
