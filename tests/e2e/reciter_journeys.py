#!/usr/bin/env python3
"""The learner's journeys with content of their own: a reciter added from the
program, a build cancelled midway or ended by a signal, and the one-time word
on the sample sound.

Usage: reciter_journeys.py NAME --program P --make-content M --layout L
Run inside scripts/headless. Prints what it observed; exits 0 when the journey
went as the learner expects, 1 with the reason otherwise.
"""

import argparse
import hashlib
import json
import os
import shutil
import signal
import subprocess
import sys
import time
import zipfile

import harness
from harness import check, JourneyFailed, wait_until

JOURNEYS = {}
# The exit status CTest takes for a journey that cannot run here.
SKIPPED = 77
# The Quran text package the program is built with.
CHAPTERS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "node_modules",
                        "quran-json", "dist", "chapters")
TITLE = "إضافة قارئ"
# A chapter's tile in a list before its verses are here.
PALE_GOLD = (0xe9, 0xd6, 0x9c)
# The recitation's pitch, far from the sample content's tone.
RECITER_PITCH = 660
# The recitation host of the tests, on loopback.
HOST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fetch",
                    "recitation_host.py")


def verses_in(surah):
    with open(os.path.join(CHAPTERS, f"{surah}.json"), encoding="utf-8") as chapter:
        return json.load(chapter)["total_verses"]


def journey(function):
    JOURNEYS[function.__name__.replace("_", "-")] = function
    return function


def make_recitation(folder, surahs, seconds):
    """A reciter's files as they are published: one MP3 per verse, SSSAAA.mp3,
    zipped with the files in a folder of their own."""
    files = os.path.join(folder, "reciter")
    os.makedirs(files)
    wave = os.path.join(folder, "verse.wav")
    verse = os.path.join(folder, "verse.mp3")
    harness.run("sox", "-n", "-r", "44100", "-c", "1", wave, "synth", str(seconds), "sine",
                str(RECITER_PITCH), "vol", "0.5")
    harness.run("lame", "--quiet", "-b", "64", wave, verse)
    with open(verse, "rb") as source:
        sound = source.read()
    for surah, verses in surahs.items():
        for number in range(1, verses + 1):
            with open(os.path.join(files, f"{surah:03d}{number:03d}.mp3"), "wb") as out:
                out.write(sound)
    archive = os.path.join(folder, "reciter.zip")
    subprocess.run(["zip", "-q", "-r", archive, "reciter"], cwd=folder, check=True)
    return archive


def press(program, window, key):
    """A key pressed in the dialog, as the learner's keyboard sends it."""
    program.xdotool("windowfocus", "--sync", window)
    program.xdotool("key", key)


def user_content(program):
    return os.path.join(program.env["XDG_DATA_HOME"], "hifz")


def content_in_place(program):
    """Whether the learner's folder holds content (the practice log that the
    running program keeps there is not content)."""
    return os.path.exists(os.path.join(user_content(program), "data"))


def fingerprint(folder):
    """Every file of the content under the folder with a digest of its bytes;
    the practice log beside the content is the learner's, not the content's."""
    found = {}
    for parent, _, files in os.walk(folder):
        for name in files:
            if name.startswith("progress.sqlite"):
                continue
            path = os.path.join(parent, name)
            with open(path, "rb") as data:
                found[os.path.relpath(path, folder)] = hashlib.sha1(data.read()).hexdigest()
    return found


def staging_left(program):
    home = program.env["XDG_DATA_HOME"]
    return [name for name in os.listdir(home) if name.startswith(".hifz-reciter")]


def learn_user_layout(program):
    """The layout of the content in the learner's folder, as the program
    shows it: a fetched reciter's menus list every chapter."""
    program.layout = harness.Layout(json.loads(harness.run(
        program.tools.layout, "--content", os.path.join(user_content(program), "data"))))


def times_told(program, line):
    return program.log().count(line + "\n")


def started_again_on(program, surah):
    """The chapter the program started again on, once its menu shows."""
    program.recorder.stop()
    learn_user_layout(program)
    chapter = next(c for c in program.layout.chapters if c["number"] == surah)
    program.window = wait_until("the main window", program.find_window, 60, interval=0.1)
    program.recorder = harness.Recorder()
    program.wait_for_menu_page(chapter, chapter["pages"][0])
    return chapter


def open_reciters_from_notice(program, notice):
    """The sample notice's "القرّاء" clicked; the reciters' window it opens."""
    _, _, width, height = program.geometry(notice)
    action = program.layout.notice_action
    program.click_at((width / 2 + action["fromCentre"], height + action["fromBottom"]),
                     window=notice)
    return wait_until("the reciters' window", lambda: program.find_window(f"^{TITLE}$"), 30, 0.1)


def first_verse_heard(program):
    """The reciter's pitch heard when the learner opens the first chapter and
    clicks its verse 1."""
    chapter = program.layout.chapters[0]
    program.choose_chapter(chapter)
    segments = program.read(chapter, lambda: program.click_verse(chapter, 1), 60)
    heard = [s for s in segments if s.length >= 0.5 and abs(s.frequency - RECITER_PITCH) < 20]
    check(heard, f"the reciter's verse was not heard: {harness.describe(segments)}")
    return heard


@journey
def add_reciter(program):
    """A zip of a reciter's files added from the program: its progress and its
    summary are shown, and once the learner agrees the program opens on the
    new content and a verse sounds as the reciter recorded it."""
    surahs = {114: 6, 113: 5}
    archive = make_recitation(program.work, surahs, 1.5)
    program.launch("--add-reciter", archive)
    summary = wait_until("the summary", lambda: program.find_window(f"^{TITLE}: تم البناء$"),
                         120, 0.1)
    log = program.log()
    check("building 1-1/An Nas (114)" in log, "the progress did not name An Nas")
    check("built: chapters built: 2 of 37, verses: 11, verses missing: 0" in log,
          f"the summary is not the build's: {log}")
    check(not content_in_place(program),
          "the content was put in place before the learner agreed")
    print("progress and summary shown; nothing in place yet")
    press(program, summary, "Return")
    program.wait_for_menu()
    wait_until("the content folder in use to be told",
               lambda: f"content from {user_content(program)}\n" in program.log(), 10)
    check(os.path.isfile(os.path.join(user_content(program), "data", "1-1", "An Nas",
                                      "1-001.gif")), "An Nas verse 1 is not in the user's folder")
    check(not staging_left(program), "a staging folder was left behind")
    check(not os.path.exists(os.path.join(user_content(program), "reciters", "in-use")),
          "content from a zip is marked as a fetched recitation")
    chapter = program.layout.chapters[0]
    check(chapter["folder"] == "1-1/An Nas", f"the first chapter is {chapter['folder']}")
    heard = first_verse_heard(program)
    length = max(s.end for s in heard) - min(s.start for s in heard)
    print(f"the new reciter's verse 1 heard at {heard[0].frequency:.0f} Hz for {length:.2f} s")
    check(abs(length - 1.5) < 0.4, "the verse was not heard whole")


@journey
def add_reciter_chosen(program):
    """A zip chosen in the file chooser: the chooser speaks Arabic (its title
    is Qt's own word for "Open", from Qt's translations), and the progress
    names each chapter by its Arabic name."""
    archive = make_recitation(program.work, {114: 6}, 1.5)
    program.launch("--add-reciter")
    first = wait_until("the first window", lambda: program.find_window(f"^{TITLE}$"), 60, 0.1)
    # The list of reciters has the focus; the zip button comes next.
    press(program, first, "Tab")
    press(program, first, "space")
    chooser = wait_until("the file chooser, titled in Arabic", lambda: program.find_window("^افتح$"),
                         10, 0.1)
    program.xdotool("windowfocus", "--sync", chooser)
    program.xdotool("type", "--delay", "20", archive)
    press(program, chooser, "Return")
    summary = wait_until("the summary", lambda: program.find_window(f"^{TITLE}: تم البناء$"),
                         120, 0.1)
    log = program.log()
    check("building 1-1/An Nas (114), سورة الناس (" in log,
          f"the progress did not name An Nas in Arabic: {log}")
    print("the chooser's title is Arabic; the progress names سورة الناس")
    press(program, summary, "Escape")
    program.wait_for_menu()
    check(not content_in_place(program), "the content was put in place unasked")


class TestVoiceHost:
    """The tests' recitation host on loopback, serving one voice the list
    shipped with the program does not have: An Nas and Al Falaq (or the
    chapters asked for), at the reciter's pitch. Named to the program by
    HIFZ_RECITER_HOST."""

    SUBFOLDER = "Test_Voice_64kbps"

    def __init__(self, program, faults=None, name="host", rate=None, surahs=None, seconds=1.5):
        self.program = program
        work = os.path.join(program.work, name)
        os.makedirs(work)
        surahs = surahs or {114: 6, 113: 5}
        archive = make_recitation(work, surahs, seconds)
        # Fetched from the list: the original course's chapters the host has;
        # when it has them all, the content is taken with nothing asked.
        course = [s for s in surahs if s == 1 or s >= 79]
        self.complete = len(course) == 37
        self.summary = (f"built: chapters built: {len(course)} of 37, "
                        f"verses: {sum(surahs[s] for s in course)}, verses missing: 0")
        with zipfile.ZipFile(archive) as files:
            files.extractall(work)
        root = os.path.join(work, "root")
        os.makedirs(os.path.join(root, "data"))
        os.rename(os.path.join(work, "reciter"), os.path.join(root, "data", self.SUBFOLDER))
        self.listed = json.dumps({"1": {"subfolder": self.SUBFOLDER, "name": "Test Voice",
                                        "bitrate": "64kbps"}}).encode()
        with open(os.path.join(root, "data", "recitations.js"), "wb") as out:
            out.write(self.listed)
        self.log = os.path.join(work, "host.log")
        port_file = os.path.join(work, "host.port")
        self.root = root
        command = [sys.executable, HOST, "--root", root, "--log", self.log,
                   "--port-file", port_file]
        if faults:
            table = os.path.join(work, "faults.json")
            with open(table, "w") as out:
                json.dump(faults, out)
            command += ["--faults", table]
        if rate:
            command += ["--rate", str(rate)]
        self.process = subprocess.Popen(command)
        wait_until("the host", lambda: os.path.exists(port_file), 10, 0.1)
        with open(port_file) as port:
            program.env["HIFZ_RECITER_HOST"] = f"http://127.0.0.1:{port.read()}/"

    def stop(self):
        self.process.kill()
        self.process.wait()

    def choose_in_list(self, window):
        """The list opened from the dialog's first page, the host's own list
        kept, its first reciter taken; returns the summary's window once the
        chapters are fetched and built, or None when all came and the content
        was taken with nothing asked."""
        self.start_fetch(window)
        return self.wait_for_summary()

    def start_fetch(self, window):
        """The list opened from the dialog's first page, the host's own list
        kept, and its first reciter's fetch begun."""
        program = self.program
        kept_list = os.path.join(user_content(program), "reciters", "recitations.js")
        press(program, window, "space")
        wait_until("the host's list kept", lambda: os.path.exists(kept_list), 30, 0.1)
        with open(kept_list, "rb") as kept:
            check(kept.read() == self.listed, "the list kept is not the host's")
        # The list's first reciter is chosen already: Return takes it.
        press(program, window, "Return")

    def wait_for_summary(self):
        program = self.program
        if self.complete:
            summary = None
            wait_until("the new reciter to be taken",
                       lambda: "the new reciter is in " in program.log(), 180, 0.1)
        else:
            summary = wait_until("the summary",
                                 lambda: program.find_window(f"^{TITLE}: تم البناء$"), 180, 0.1)
        text = program.log()
        check(f"fetching {self.SUBFOLDER} from the recitation host" in text,
              f"the fetch was not told: {text}")
        check(self.summary in text, f"the summary is not the build's: {text}")
        return summary

    def add_from_dialog(self):
        """`hifz --add-reciter`, its first reciter chosen in the list, fetched,
        built and taken; the host stops once the main window shows it."""
        try:
            self.add_from_dialog_keeping_host()
        finally:
            self.stop()

    def add_from_dialog_keeping_host(self):
        program = self.program
        program.launch("--add-reciter")
        first = wait_until("the first window", lambda: program.find_window(f"^{TITLE}$"), 60, 0.1)
        summary = self.choose_in_list(first)
        if summary:
            press(program, summary, "Return")
        wait_until("the new content to be taken",
                   lambda: f"content from {user_content(program)}\n" in program.log(), 60, 0.1)
        learn_user_layout(program)
        program.wait_for_menu()

    def check_kept(self, most=1):
        """Each verse fetched is kept whole, and none was sent more than
        `most` times (a file failing once is asked for again). The hidden
        parts are those the fetch behind the window works on; the files the
        host lacks it asks for again."""
        kept = os.path.join(user_content(self.program), "reciters", self.SUBFOLDER, "sound")
        files = sorted(name for name in os.listdir(kept) if not name.startswith("."))
        check(files == sorted([f"114{v:03d}.mp3" for v in range(1, 7)] +
                              [f"113{v:03d}.mp3" for v in range(1, 6)]),
              f"the files kept are not the verses fetched whole: {files}")
        with open(self.log) as lines:
            entries = [json.loads(line) for line in lines]
        asked = [e["file"] for e in entries if e["status"] != 404]
        asked.remove("recitations.js")
        over = {name for name in asked if asked.count(name) > most}
        check(not over, f"asked for more than {most} times: {sorted(over)}: "
                        f"{[e for e in entries if e['file'] in over]}")
        print(f"{len(files)} verses fetched and kept; {len(asked)} files asked for, "
              f"each at most {most} times")
        with open(os.path.join(user_content(self.program), "reciters", "in-use")) as mark:
            check(mark.read().strip() == self.SUBFOLDER,
                  "the recitation in use is not marked as the one fetched")


@journey
def add_reciter_from_list(program):
    """A reciter chosen in the host's list, as the host lists it when the
    list is opened: the original course's chapters are fetched from the
    recitation host, built and put in place, and a verse sounds as the
    reciter recorded it; the host's list and the files fetched are kept, each
    whole, and nothing is asked for twice."""
    host = TestVoiceHost(program)
    host.add_from_dialog()
    host.check_kept()
    heard = first_verse_heard(program)
    print(f"the fetched reciter's verse 1 heard at {heard[0].frequency:.0f} Hz")


@journey
def reciters_button(program):
    """From the running program on its sample tone: "القرّاء" on the bar opens
    the dialog over the window, a reciter is chosen in the list and fetched,
    and once the learner agrees the program starts again, itself, on the new
    reciter, whose verse is heard."""
    host = TestVoiceHost(program)
    try:
        program.start()
        pid = program.process.pid
        program.click("RecitersButton")
        first = wait_until("the dialog", lambda: program.find_window(f"^{TITLE}$"), 30, 0.1)
        print("the reciters' button opens the dialog")
        press(program, host.choose_in_list(first), "Return")
        wait_until("the program to start again",
                   lambda: "starting again on the new reciter\n" in program.log(), 30, 0.1)
        wait_until("the new content to be taken",
                   lambda: f"content from {user_content(program)}\n" in program.log(), 60, 0.1)
        check(program.process.poll() is None, "the program ended instead of starting again")
        program.recorder.stop()
        learn_user_layout(program)
        program.wait_for_menu()
    finally:
        host.stop()
    check(program.process.pid == pid, "another program took the window")
    host.check_kept()
    heard = first_verse_heard(program)
    print(f"after starting again, the fetched reciter's verse 1 heard at "
          f"{heard[0].frequency:.0f} Hz")


@journey
def reciter_chapter_fetched(program):
    """A reciter fetched from the list lists every chapter of the Quran. An
    Naba, not yet here, is marked in its list; opened, its verses are fetched
    (and nothing else), and the program starts again on its menu, where its
    verse 1 sounds as the reciter recorded it."""
    host = TestVoiceHost(program, surahs={114: 6, 113: 5, 78: 40})
    content = f"content from {user_content(program)}"
    try:
        host.add_from_dialog_keeping_host()
        lists = program.layout.content["chapterLists"]
        check("6" in lists.get("2-2", {}), f"An Naba is not listed in its group: {lists.keys()}")
        check(len(lists) == 31, f"not every group is listed: {sorted(lists)}")
        check(not any(c["number"] == 78 for c in program.layout.chapters),
              "An Naba was built before it was asked for")
        slot = program.layout.list_slot("2-2")
        # None of the group's chapters is here: the host has none of them.
        program.open_group("2-2", lists["2-2"]["6"], colour=PALE_GOLD)
        print("every chapter listed; An Naba marked as not yet here")
        with open(host.log) as lines:
            before = len(lines.readlines())
        program.click_stage(slot, "chapterList", lists["2-2"]["6"])
        wait_until("An Naba's fetch", lambda: program.find_window(f"^{TITLE}: جارٍ الجلب$"),
                   30, 0.05)
        wait_until("the program to start again on An Naba",
                   lambda: times_told(program, content) == 2, 120, 0.1)
        check(program.process.poll() is None, "the program ended instead of starting again")
    finally:
        host.stop()
    log = program.log()
    check("built: chapters built: 3 of 3, verses: 51, verses missing: 0" in log,
          f"the build is not of the chapters fetched: {log}")
    with open(host.log) as lines:
        asked = [json.loads(line)["file"] for line in lines.readlines()[before:]]
    check(sorted(asked) == [f"078{v:03d}.mp3" for v in range(1, 41)],
          f"not An Naba's verses, each once: {sorted(asked)}")
    print(f"An Naba's {len(asked)} verses fetched, each once, and nothing else")
    naba = started_again_on(program, 78)
    print("the program started again on An Naba's menu")
    segments = program.read(naba, lambda: program.click_verse(naba, 1), 60)
    heard = [s for s in segments if s.length >= 0.5 and abs(s.frequency - RECITER_PITCH) < 20]
    check(heard, f"An Naba's verse 1 was not heard: {harness.describe(segments)}")
    print(f"An Naba's verse 1 heard at {heard[0].frequency:.0f} Hz")


@journey
def five_clicks_to_an_naba(program):
    """From the first start on the sample tone to An Naba heard in a reciter
    of the list in five clicks, no file chosen by hand: the notice's
    "القرّاء", "جلب" (Return) on the list it opens, the fourth group, An Naba
    and its verse 1."""
    course = {surah: verses_in(surah) for surah in [1, *range(79, 115)]}
    host = TestVoiceHost(program, surahs={**course, 78: 40}, seconds=0.4)
    settings = os.path.join(program.env["XDG_CONFIG_HOME"], "hifz", "hifz.conf")
    os.remove(settings)
    content = f"content from {user_content(program)}"
    try:
        program.launch()
        notice = wait_until("the word on the sample sound",
                            lambda: program.find_window("^MsgForm$"), 60, 0.1)
        reciters = open_reciters_from_notice(program, notice)
        host.start_fetch(reciters)
        host.wait_for_summary()
        wait_until("the program to start again on the reciter",
                   lambda: times_told(program, content) == 1, 60, 0.1)
        learn_user_layout(program)
        program.wait_for_menu()
        lists = program.layout.content["chapterLists"]
        slot = program.layout.list_slot("2-2")
        program.open_group("2-2", lists["2-2"]["6"], colour=PALE_GOLD)
        program.click_stage(slot, "chapterList", lists["2-2"]["6"])
        wait_until("the program to start again on An Naba",
                   lambda: times_told(program, content) == 2, 120, 0.1)
    finally:
        host.stop()
    naba = started_again_on(program, 78)
    segments = program.read(naba, lambda: program.click_verse(naba, 1), 60)
    heard = [s for s in segments if s.length >= 0.3 and abs(s.frequency - RECITER_PITCH) < 20]
    check(heard, f"An Naba's verse 1 was not heard: {harness.describe(segments)}")
    print(f"five clicks from the first start: An Naba's verse 1 heard at "
          f"{heard[0].frequency:.0f} Hz")


@journey
def reciter_rest_behind(program):
    """Once a reciter's original course is here, the rest of the Quran is
    fetched behind the window, from its end to its start, each file once, until
    the host has no more (it stops after a few failures in a row and says so);
    a chapter fetched behind is then opened with nothing more asked of the
    host."""
    # The original course: Al Fatiha and the 30th part from An Naziat on.
    course = {surah: verses_in(surah) for surah in [1, *range(79, 115)]}
    host = TestVoiceHost(program, surahs={**course, 78: 40, 77: 50}, seconds=0.4)
    kept = os.path.join(user_content(program), "reciters", host.SUBFOLDER, "sound")
    behind = [f"{surah:03d}{verse:03d}.mp3" for surah, verses in ((78, 40), (77, 50))
              for verse in range(1, verses + 1)]
    try:
        host.add_from_dialog_keeping_host()
        wait_until("An Naba and Al Mursalat fetched behind the window",
                   lambda: set(behind) <= set(os.listdir(kept)), 60, 0.2)
        wait_until("the fetch behind to stop where the host has no more",
                   lambda: "fetching the rest of Test_Voice_64kbps stopped for now (8 files in "
                           "a row could not be fetched, the last 076" in program.log(),
                   30, 0.2)
        with open(host.log) as lines:
            asked = [json.loads(line)["file"] for line in lines]
        twice = sorted({name for name in asked if asked.count(name) > 1})
        check(not twice, f"asked for more than once: {twice}")
        # Eight failures, and those under way beside them on four connections.
        lacking = [name for name in asked if name.startswith("076")]
        known = {f"{surah:03d}" for surah in [*course, 78, 77, 76]}
        beyond = [name for name in asked if name != "recitations.js" and name[:3] not in known]
        check(8 <= len(lacking) <= 12 and not beyond,
              f"the fetch behind did not stop after eight failures in a row: {lacking}, "
              f"then {beyond}")
        print(f"{len(behind)} verses of An Naba and Al Mursalat fetched behind the window, "
              f"each once; stopped at Al Insan, which the host lacks")
        lists = program.layout.content["chapterLists"]
        slot = program.layout.list_slot("2-2")
        program.open_group("2-2", lists["2-2"]["1"])
        program.click_stage(slot, "chapterList", lists["2-2"]["6"])
        wait_until("the program to start again on An Naba",
                   lambda: times_told(program, f"content from {user_content(program)}") == 2,
                   120, 0.1)
    finally:
        host.stop()
    with open(host.log) as lines:
        check(len(lines.readlines()) == len(asked), "opening An Naba asked the host again")
    naba = started_again_on(program, 78)
    print("An Naba opened from what was kept, with nothing asked of the host")


@journey
def reciter_rest_disk(program):
    """The fetch behind the window leaves the disk room for the content built
    from the files and a gigabyte more: on a small disk it fetches nothing
    and says why; the files kept there stay as they were."""
    course = {surah: verses_in(surah) for surah in [1, *range(79, 115)]}
    host = TestVoiceHost(program, surahs={**course, 78: 40}, seconds=0.4)
    kept = os.path.join(user_content(program), "reciters", host.SUBFOLDER, "sound")
    aside = os.path.join(program.work, "kept-aside")
    mounted = False
    try:
        host.add_from_dialog_keeping_host()
        program.process.kill()
        program.process.wait()
        os.rename(kept, aside)
        os.makedirs(kept)
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=32m", "tmpfs", kept]).returncode:
            print("reciter-rest-disk: skipped: a small file system cannot be mounted here")
            sys.exit(SKIPPED)
        mounted = True
        for name in os.listdir(aside):
            shutil.move(os.path.join(aside, name), os.path.join(kept, name))
        before = fingerprint(kept)
        with open(host.log) as lines:
            asked = len(lines.readlines())
        program.start()
        wait_until("the word on the disk",
                   lambda: "the rest of Test_Voice_64kbps is not fetched: " in program.log(),
                   30, 0.2)
        time.sleep(2)
        with open(host.log) as lines:
            check(len(lines.readlines()) == asked, "the host was asked for files on a small disk")
        check(fingerprint(kept) == before, "the files kept changed")
        told = next(line for line in program.log().splitlines() if "is not fetched" in line)
        print(told)
    finally:
        host.stop()
        if mounted:
            program.process.kill()
            program.process.wait()
            harness.unmount(kept)


@journey
def reciter_host_faults(program):
    """A host that has none of the files (each missing, or a web page in its
    place) ends the fetch with the learner's word and nothing changed; one
    whose files fail once each (cut off, a 500, a 429 or 503 with its wait)
    ends with every verse whole, byte for byte the host's, and nothing
    half-written left."""
    verses = [f"114{v:03d}.mp3" for v in range(1, 7)] + [f"113{v:03d}.mp3" for v in range(1, 6)]
    host = TestVoiceHost(program, {name: ["404*" if i % 2 else "html*"]
                                   for i, name in enumerate(verses)})
    try:
        program.launch("--add-reciter")
        first = wait_until("the first window", lambda: program.find_window(f"^{TITLE}$"), 60, 0.1)
        press(program, first, "space")
        time.sleep(1)
        press(program, first, "Return")
        word = wait_until("the word on the fetch",
                          lambda: program.find_window(f"^{TITLE}: تعذّر الجلب$"), 60, 0.1)
        check(not content_in_place(program), "content was put in place from nothing")
        kept = os.path.join(user_content(program), "reciters", host.SUBFOLDER, "sound")
        check(not os.path.exists(kept) or not os.listdir(kept),
              f"files were kept from a host that had none: {os.listdir(kept)}")
        print("no file on the host: the word on screen, nothing in place, nothing kept")
        press(program, word, "Return")
        wait_until("the main window on the sample", program.find_window, 60, 0.1)
    finally:
        host.stop()
    program.process.kill()
    program.process.wait()

    once = ["cut:3000", "500", "429:1", "503:1"]
    host = TestVoiceHost(program, {name: [once[i % len(once)]] for i, name in enumerate(verses)},
                         "flaky-host")
    host.add_from_dialog()
    host.check_kept(most=2)
    kept = os.path.join(user_content(program), "reciters", host.SUBFOLDER, "sound")
    for name in verses:
        with open(os.path.join(kept, name), "rb") as got, \
                open(os.path.join(host.root, "data", host.SUBFOLDER, name), "rb") as sent:
            check(got.read() == sent.read(), f"{name} is not the host's file")
    print("each file failing once: every verse whole, byte for byte, none twice whole")


@journey
def reciter_fetch_killed(program):
    """A fetch ended by SIGKILL midway goes on at the next start where it
    stopped: no file that was whole is asked for again, and each part left
    is asked for from where it ends."""
    host = TestVoiceHost(program, rate=4096)
    kept = os.path.join(user_content(program), "reciters", host.SUBFOLDER, "sound")

    def files():
        names = os.listdir(kept) if os.path.isdir(kept) else []
        whole = {n for n in names if not n.startswith(".")}
        parts = {n[1:-len(".part")]: os.path.getsize(os.path.join(kept, n))
                 for n in names if n.endswith(".part")}
        return whole, parts

    try:
        program.launch("--add-reciter")
        first = wait_until("the first window", lambda: program.find_window(f"^{TITLE}$"), 60, 0.1)
        host.start_fetch(first)
        wait_until("verses whole and others under way",
                   lambda: len(files()[0]) >= 2 and any(files()[1].values()), 60, 0.05)
        program.process.kill()
        program.process.wait()
        whole, parts = files()
        print(f"killed with {len(whole)} verses whole and {len(parts)} parts: {parts}")
        # The host tells of a request as it ends: a whole file's after its
        # last pause, one cut by the kill once a write finds no one. Every
        # file that had bytes sent is told before the program starts again.
        sent = whole | {name for name, size in parts.items() if size}

        def told():
            with open(host.log) as lines:
                return [json.loads(line)["file"] for line in lines]
        wait_until("the host to tell of every request the kill ended",
                   lambda: sent <= set(told()), 30, 0.1)
        before = len(told())
        host.add_from_dialog()
    finally:
        host.stop()
    with open(host.log) as lines:
        after = [json.loads(line) for line in lines.readlines()[before:]]
    again = sorted({e["file"] for e in after if e["file"] in whole})
    check(not again, f"files whole before the kill were asked for again: {again}")
    for name, size in parts.items():
        asked = [e["range"] for e in after if e["file"] == name]
        check(asked and asked[0] == (f"bytes={size}-" if size else asked[0]),
              f"{name}, {size} bytes here, was asked for as {asked}")
    print(f"after the start again: nothing whole asked for again, "
          f"{len(parts)} parts resumed where they ended")
    host.check_kept(most=2)


@journey
def add_reciter_cancelled(program):
    """A build cancelled midway leaves the content in use exactly as it was,
    with nothing left beside it, and the program opens on it."""
    old = user_content(program)
    harness.run(program.tools.make_content, old)
    before = fingerprint(old)
    # Every chapter, in verses long enough that the build takes a while.
    surahs = {1: 7, **{surah: 50 for surah in range(79, 115)}}
    archive = make_recitation(program.work, surahs, 6)
    program.launch("--add-reciter", archive)
    building = wait_until("the progress", lambda: program.find_window(f"^{TITLE}: جارٍ البناء$"),
                          60, 0.05)
    wait_until("a chapter being built", lambda: "building " in program.log(), 30)
    press(program, building, "Escape")
    program.wait_for_menu()
    log = program.log()
    check("adding the reciter was cancelled; nothing changed" in log,
          f"the cancel was not told: {log}")
    check("built:" not in log, "the build ran to its end before the cancel")
    check(f"content from {old}\n" in log, "the program did not open on the content it had")
    check(fingerprint(old) == before, "the content in use changed")
    check(not staging_left(program), "a staging folder was left behind")
    print(f"cancelled midway; {len(before)} files of the content in use unchanged")


@journey
def add_reciter_signalled(program):
    """Asked to end while a reciter's content is being built (a logout, a
    closed terminal, Ctrl+C), the program stops the build, removes its folder
    and ends as a close does, with the content in use as it was; a build folder
    that an earlier run left is removed when the program starts."""
    old = user_content(program)
    harness.run(program.tools.make_content, old)
    before = fingerprint(old)
    surahs = {1: 7, **{surah: 50 for surah in range(79, 115)}}
    archive = make_recitation(program.work, surahs, 6)
    earlier = ".hifz-reciter-oldrun"
    for name, status in (("SIGTERM", 0), ("SIGHUP", 0), ("SIGINT", 130)):
        # As a run ended outright left it, before builds held a lock.
        os.makedirs(os.path.join(program.env["XDG_DATA_HOME"], earlier, "content", "data"))
        program.launch("--add-reciter", archive)
        wait_until("a chapter being built", lambda: "building " in program.log(), 60)
        building = [folder for folder in staging_left(program) if folder != earlier]
        check(len(building) == 1, f"{name}: the build has no folder of its own: {building}")
        program.process.send_signal(getattr(signal, name))
        try:
            code = program.process.wait(30)
        except subprocess.TimeoutExpired:
            raise JourneyFailed(f"{name}: the program did not end")
        log = program.log()
        check(code == status, f"{name}: the program ended with {code}, not {status}")
        check("built:" not in log, f"{name}: the build ran to its end")
        check("content from" not in log, f"{name}: the program went on to its main window")
        check(not staging_left(program), f"{name}: build folders were left: {staging_left(program)}")
        check(f"{earlier}, left by a reciter build that did not end" in log,
              f"{name}: the earlier run's folder was not told of")
        check(fingerprint(old) == before, f"{name}: the content in use changed")
        print(f"{name} mid-build: ended with {code}, no build folder left")


@journey
def sample_notice(program):
    """On the sample content the learner is told once that its sound is a
    tone, with a button that opens the reciters' window; the next start says
    nothing."""
    settings = os.path.join(program.env["XDG_CONFIG_HOME"], "hifz", "hifz.conf")
    os.remove(settings)
    # The notice may come before the top menu is drawn, and lie over it.
    program.launch()
    notice = wait_until("the word on the sample sound", lambda: program.find_window("^MsgForm$"),
                        60, 0.1)
    with open(settings) as kept:
        check("sampleContentShown=true" in kept.read(), "the notice was not remembered")
    print("the notice shows, and is remembered")
    reciters = open_reciters_from_notice(program, notice)
    check(not program.find_window("^MsgForm$"), "the notice stayed over the reciters' window")
    print("its button opens the reciters' window")
    press(program, reciters, "Escape")
    wait_until("the reciters' window to close", lambda: not program.find_window(f"^{TITLE}$"),
               10, 0.1)
    program.process.terminate()
    program.process.wait()
    program.start()
    time.sleep(3)
    check(not program.find_window("^MsgForm$"), "the notice came back")
    print("the next start says nothing")


@journey
def installed_reciter(program):
    """The installed content builder makes content of a reciter's zip with the
    text installed beside it, and the installed program plays it: a learner
    who installed the package needs nothing of the source tree."""
    prefix = os.path.join(program.work, "prefix")
    harness.run("cmake", "--install", program.tools.build_dir, "--prefix", prefix)
    builder = os.path.join(prefix, "bin", "hifz-build-content")
    manual = subprocess.run(["man", "-l", os.path.join(prefix, "share", "man", "man1",
                                                       "hifz-build-content.1.gz")],
                            capture_output=True, text=True, env={**program.env, "MANPAGER": "cat"})
    check(manual.returncode == 0 and "--force" in manual.stdout,
          f"the manual page does not read: {manual.stderr}")
    archive = make_recitation(program.work, {114: 6}, 1.5)
    os.makedirs(program.env["XDG_DATA_HOME"])
    # Far from the source tree, as a learner would run it.
    built = subprocess.run([builder, "--chapters", "114", archive, user_content(program)],
                           capture_output=True, text=True, env=program.env, cwd=prefix)
    check(built.returncode == 0, f"the installed builder failed: {built.stderr}")
    print(built.stdout.strip().splitlines()[-1])
    program.app = os.path.join(prefix, "bin")
    program.start()
    check(f"content from {user_content(program)}\n" in program.log(),
          "the installed program did not open on the built content")
    heard = first_verse_heard(program)
    print(f"verse 1 of the installed builder's content heard at {heard[0].frequency:.0f} Hz")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("journey", choices=sorted(JOURNEYS))
    for option in ("program", "make-content", "layout", "build-dir"):
        parser.add_argument("--" + option, required=True)
    tools = parser.parse_args()
    program = harness.Program(tools)
    try:
        JOURNEYS[tools.journey](program)
        print(f"{tools.journey}: passed")
        return 0
    except JourneyFailed as failure:
        print(f"{tools.journey}: FAILED: {failure}", file=sys.stderr)
        if program.process:
            print("--- program's output (last lines) ---\n" + program.log()[-2500:],
                  file=sys.stderr)
        return 1
    finally:
        program.close()


if __name__ == "__main__":
    sys.exit(main())
