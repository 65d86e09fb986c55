#!/usr/bin/env python3
"""The learner's journeys across days and machines: a passage graded today
comes back on "Today" when it is due, the practice log survives a program
killed outright and a full disk, and progress exported on one machine is
imported from the "Today" panel of another. Run as journeys.py is, with one
of these journeys' names."""

import math
import os
import signal
import sqlite3
import subprocess
import sys
import time

import harness
import journeys
from harness import check, wait_until
from journeys import (allowance, choose_range, expect_clean_exit, first_chapter, journey,
                      range_chapter, read_verse, shortest_verse, tones)

# The grade strip's and the "Today" panel's cream, near their top corners
# (src/app/pictures/grade_strip.svg, today_panel.svg).
CREAM = (0xfb, 0xf6, 0xe6)


def database(program):
    return os.path.join(program.env["XDG_DATA_HOME"], "hifz", "progress.sqlite")


def corner(program, name):
    x, y, _, _ = program.layout.rect(name)
    return (x + 8, y + 8)


@journey
def review_today(program):
    """A range graded "جيدة" is listed on "Today" once the program starts with
    its clock moved on by the interval the grade gave, and one click on it
    reads it again, heard on the sink."""
    verses = [2, 3]
    chapter = range_chapter(program, verses)
    program.choose_chapter(chapter)
    expected = [harness.Layout.verse_seconds(chapter, v)[0] for v in verses]
    choose_range(program, chapter, 2, 3, "once")
    program.read(chapter, lambda: program.click_verse(chapter, 3), allowance(expected))
    program.wait_for_colour("the grade strip", corner(program, "GradeStrip"), CREAM, timeout=5)
    program.click("GradeGood")
    wait_until("the grade strip to go", lambda: not harness.colour_near(
        program.colour_at(corner(program, "GradeStrip")), CREAM), 5)
    with sqlite3.connect(database(program)) as db:
        cards = db.execute("SELECT chapter, first_verse, last_verse, due - last_review"
                           " FROM cards").fetchall()
    number = chapter["number"]
    check(len(cards) == 1 and cards[0][:3] == (number, 2, 3), f"the cards kept: {cards}")
    interval = math.ceil(cards[0][3] / 1000)
    print(f"graded good: due again in {interval} s")

    # Not due yet: the panel lists it nowhere.
    program.click("TodayButton")
    panel = corner(program, "TodayPanel")
    program.wait_for_colour("the Today panel", panel, CREAM, timeout=10)
    due_entry = program.layout.rect("TodayEntry(1)")
    nothing_due = program.region(due_entry)
    program.click("TodayClose")
    wait_until("the Today panel to close",
               lambda: not harness.colour_near(program.colour_at(panel), CREAM), 5)
    harness.run(program.tools.close_window, program.window)
    expect_clean_exit(program)

    program.env["HIFZ_TEST_CLOCK_OFFSET"] = str(interval + 60)
    program.start()
    program.click("TodayButton")
    program.wait_for_colour("the Today panel", panel, CREAM, timeout=10)
    wait_until("the passage listed as due", lambda: harness.changed(
        program.region(due_entry), nothing_due) > 3, 10)
    print("the passage is listed on Today")
    segments = program.read(chapter, lambda: program.click("TodayEntry(1)"), allowance(expected))
    # The plays' sound, whatever pieces a busy machine cuts it into; the log
    # says which plays ran to their end.
    heard = sum(piece.length for piece in tones(program, segments))
    print(f"heard {heard:.2f} s of the verses' tone; the passage lasts {sum(expected):.2f} s")
    check(heard >= 0.7 * sum(expected), "the passage was not heard")
    with sqlite3.connect(database(program)) as db:
        last = db.execute("SELECT chapter, first_verse, last_verse, way, plays_heard"
                          " FROM readings ORDER BY id DESC LIMIT 1").fetchone()
    check(last == (number, 2, 3, "range once", 2), f"the last reading kept: {last}")


@journey
def killed_while_reading(program):
    """Killed with SIGKILL in the middle of a reading, the program leaves a
    sound log holding every reading that ended before."""
    chapter = first_chapter(program)
    program.choose_chapter(chapter)
    verse = shortest_verse(chapter)["verse"]
    for _ in range(2):
        read_verse(program, chapter, verse, 1)
    since = program.recorder.now()
    program.click_verse(chapter, verse)
    program.recorder.wait_for_sound("the third reading", since, 20)
    program.process.send_signal(signal.SIGKILL)
    program.process.wait()
    print("killed during the third reading")
    with sqlite3.connect(database(program)) as db:
        integrity = db.execute("PRAGMA integrity_check").fetchone()[0]
        readings = db.execute("SELECT chapter, first_verse, last_verse, way, plays_heard"
                              " FROM readings ORDER BY id").fetchall()
    print(f"integrity: {integrity}; readings: {readings}")
    check(integrity == "ok", f"the log's integrity check says {integrity}")
    number = chapter["number"]
    check(readings == [(number, verse, verse, "one verse", 1)] * 2,
          f"the readings kept: {readings}")


# The status by which a journey says it cannot run here (ctest's SKIP_RETURN_CODE).
SKIPPED = 77


def close(program):
    harness.run(program.tools.close_window, program.window)
    expect_clean_exit(program)


def close_notice(program):
    """Presses OK on the notice the program shows, once it shows."""
    notice = wait_until("the notice", lambda: program.find_window("^MsgForm$"), 60, 0.1)
    _, _, width, height = program.geometry(notice)
    ok = program.layout.notice_ok
    program.click_at((width / 2 + ok["fromCentre"], height + ok["fromBottom"]), window=notice)
    wait_until("the notice to close", lambda: not program.find_window("^MsgForm$"), 10, 0.1)


@journey
def import_on_today(program):
    """Progress exported by the program from another data folder, where a
    passage was graded days ago and is due, is chosen in the file chooser of
    the "Today" panel's import: the notice says it was added, and the panel
    lists the passage and its button counts it."""
    number = first_chapter(program)["number"]
    other = dict(program.env, XDG_DATA_HOME=os.path.join(program.work, "other-machine"))
    binary = os.path.join(program.app, os.path.basename(program.tools.program))
    # The other machine's log, made by the program, then practised on.
    harness.run(binary, "--export-progress", os.path.join(program.work, "empty.hifz"), env=other)
    day = 86_400_000
    graded = int(time.time() * 1000) - 5 * day
    with sqlite3.connect(os.path.join(other["XDG_DATA_HOME"], "hifz", "progress.sqlite")) as db:
        db.execute("INSERT INTO readings (chapter, first_verse, last_verse, way, plays_heard,"
                   " turns_given, started_at, length_ms) VALUES (?, 1, 2, 'range once', 3, 0,"
                   " ?, 60000)", (number, graded))
        db.execute("INSERT INTO cards VALUES (?, 1, 2, 'review', ?, ?, 3.2, 5.1, 3, 0, 1, 0, 0)",
                   (number, graded + 3 * day, graded))
        db.execute("INSERT INTO reviews (chapter, first_verse, last_verse, grade, reviewed_at,"
                   " state, due) VALUES (?, 1, 2, 'good', ?, 'review', ?)",
                   (number, graded, graded + 3 * day))
    moved = os.path.join(program.work, "moved.hifz")
    harness.run(binary, "--export-progress", moved, env=other)

    program.click("TodayButton")
    panel = corner(program, "TodayPanel")
    program.wait_for_colour("the Today panel", panel, CREAM, timeout=10)
    lists = [program.layout.rect(f"TodayEntry({slot})") for slot in (1, 4)]
    button = program.layout.rect("TodayButton")
    before = [program.region(rect) for rect in lists + [button]]
    program.click("TodayImport")
    choose_file(program, moved)
    close_notice(program)
    check("is not imported" not in program.log(), f"the import was refused: {program.log()}")
    program.wait_for_colour("the Today panel", panel, CREAM, timeout=10)
    wait_until("the lists to change", lambda: any(
        harness.changed(program.region(rect), was) > 3 for rect, was in zip(lists, before)), 10)
    wait_until("the button to count the passage due", lambda: harness.changed(
        program.region(button), before[-1]) > 3, 10)
    with sqlite3.connect(database(program)) as db:
        cards = db.execute("SELECT chapter, first_verse, last_verse FROM cards").fetchall()
        readings = db.execute("SELECT count(*) FROM readings").fetchone()[0]
    check(cards == [(number, 1, 2)] and readings == 1,
          f"the log holds cards {cards} and {readings} readings")
    print(f"imported {number}:1-2 from the other machine; the Today panel lists it")


def kept(program):
    """Every row of the program's practice log."""
    with sqlite3.connect(database(program)) as db:
        return [db.execute(f"SELECT * FROM {table} ORDER BY 1").fetchall()
                for table in ("readings", "cards", "reviews")]


def choose_file(program, path):
    """Picks `path` in the file chooser the import opens."""
    chooser = wait_until("the file chooser", lambda: program.find_window("^افتح"), 10, 0.1)
    program.xdotool("windowfocus", "--sync", chooser)
    program.xdotool("type", "--delay", "20", path)
    program.xdotool("windowfocus", "--sync", chooser, "key", "Return")


@journey
def import_refused_in_time(program):
    """A file whose every row takes long to read is imported from the
    "Today" panel: while it is read, a window shows the import going on;
    within seconds the file is refused, byte for byte as it was, with
    nothing made beside it, and the practice log is as it was."""
    hostile = os.path.join(program.work, "slow.hifz")
    harness.run(os.path.join(program.app, os.path.basename(program.tools.program)),
                "--export-progress", hostile, env=program.env)
    with sqlite3.connect(hostile) as db:
        db.executescript(
            "DROP TABLE readings;"
            "CREATE TABLE readings (id INTEGER PRIMARY KEY, chapter, first_verse, last_verse,"
            " plays_heard, turns_given, started_at, length_ms);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
            " INSERT INTO readings SELECT i, 78, 1, 5, 1, 0, i, 1000 FROM n;"
            "ALTER TABLE readings ADD COLUMN way TEXT GENERATED ALWAYS AS"
            " (substr(printf('%.*c', 1000000 + id, 'x'), 1, 0) || 'one verse') VIRTUAL;")
    with open(hostile, "rb") as file:
        bytes_before = file.read()
    log_before = kept(program)

    program.click("TodayButton")
    program.wait_for_colour("the Today panel", corner(program, "TodayPanel"), CREAM, timeout=10)
    program.click("TodayImport")
    choose_file(program, hostile)
    chosen = time.monotonic()
    wait_until("the import's window", lambda: program.find_window("^نقل التقدم"), 10, 0.05)
    check("is not imported" not in program.log(), "the window showed only once the file was read")
    print("the import's window shows while the file is read")
    close_notice(program)
    took = time.monotonic() - chosen
    log = program.log()
    check("takes longer than a progress file's" in log, f"the import was not refused in time: {log}")
    check(took < 10, f"the refusal took {took:.1f} s")
    with open(hostile, "rb") as file:
        check(file.read() == bytes_before, "the refused file changed")
    beside = sorted(name for name in os.listdir(program.work) if name.startswith("slow.hifz"))
    check(beside == ["slow.hifz"], f"files beside the refused one: {beside}")
    check(kept(program) == log_before, "the practice log changed")
    print(f"refused after {took:.1f} s; the file and the log are as they were")


def fill(path):
    """Writes into `path` until the file system has no room left."""
    with open(path, "wb", buffering=0) as f:
        try:
            while True:
                f.write(b"\0" * 65536)
        except OSError:
            pass


def readings_kept(program):
    with sqlite3.connect(database(program)) as db:
        return db.execute("SELECT chapter, first_verse, last_verse, way FROM readings"
                          " ORDER BY id").fetchall()


@journey
def full_disk(program):
    """The practice log's disk full at start: the log stays where it is, the
    learner is told the readings are not kept, and a verse still plays. With
    room again, the next start finds every earlier reading and keeps new ones."""
    folder = os.path.dirname(database(program))
    os.makedirs(folder)
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=4m", "tmpfs", folder]).returncode:
        print("full-disk: skipped: a small file system cannot be mounted here")
        sys.exit(SKIPPED)
    try:
        program.start()
        chapter = first_chapter(program)
        program.choose_chapter(chapter)
        verse = shortest_verse(chapter)["verse"]
        for _ in range(2):
            read_verse(program, chapter, verse, 1)
        close(program)
        earlier = readings_kept(program)
        number = chapter["number"]
        check(earlier == [(number, verse, verse, "one verse")] * 2,
              f"the readings kept before the disk filled: {earlier}")

        # Without its shared-memory file, only an index that SQLite builds again
        # when it is absent, the log's very opening needs room.
        shared = database(program) + "-shm"
        if os.path.exists(shared):
            os.remove(shared)
        filler = os.path.join(folder, "filler")
        fill(filler)
        print(f"the log's disk is full: {sorted(os.listdir(folder))}")
        # The notice comes over the window as it shows, before its menu can be seen.
        program.launch()
        close_notice(program)
        program.wait_for_menu()
        program.choose_chapter(chapter)
        read_verse(program, chapter, verse, 1)
        close(program)
        log = program.log()
        check("set aside" not in log, f"the log was set aside on a full disk:\n{log[-1500:]}")
        check("cannot be opened" in log, f"the full disk was not told:\n{log[-1500:]}")
        aside = [name for name in os.listdir(folder) if name.startswith("progress.sqlite.")]
        check(not aside, f"files set aside: {aside}")

        os.remove(filler)
        print("room again")
        program.start()
        program.choose_chapter(chapter)
        read_verse(program, chapter, verse, 1)
        close(program)
        kept = readings_kept(program)
        print(f"readings kept: {kept}")
        check(kept == earlier + [(number, verse, verse, "one verse")],
              f"the readings kept after the disk had room again: {kept}")
    finally:
        if program.process and program.process.poll() is None:
            program.process.kill()
            program.process.wait()
        harness.unmount(folder)


# Started here, on the log's own small file system.
journeys.OWN_START["full-disk"] = {}


if __name__ == "__main__":
    sys.exit(journeys.main())
