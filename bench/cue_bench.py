#!/usr/bin/env python3
"""The turn's beep over many learner's turns in a row: the shortest verse of
the first chapter read with the repeat count at 99 and a pause of one second,
again until the turns are counted, heard on the null sink. Prints how many
gaps between plays had their beep and how long after the play's end each
came (least, median, most, and the spread between them); with --busy, the
same with both cores kept busy by two processes that only spin. Run inside
scripts/headless.

Usage: cue_bench.py --program P --make-content M --layout L [--turns N] [--busy]
"""

import argparse
import multiprocessing
import os
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tests", "e2e"))

import harness  # noqa: E402
import journeys  # noqa: E402

# The most the repeat count takes: a reading gives one turn fewer.
REPEATS = 99


def spin():
    while True:
        pass


def beeps_in_gaps(program, segments, length, repeats):
    """For each gap between two plays, the delay of its beep after the first
    play's end, or None where none was heard. A play that stalled comes in
    pieces: they are joined as the journeys join them."""
    pieces = journeys.tones(program, segments)
    plays = harness.fitted(pieces, [length] * repeats, journeys.LENGTH_TOLERANCE)
    delays = []
    for before, after in zip(plays, plays[1:]):
        beeps = [s for s in segments if before.end - 0.05 <= s.start < after.start and
                 s not in pieces]
        delays.append(beeps[0].start - before.end if beeps else None)
    return delays


def main():
    parser = argparse.ArgumentParser()
    for option in ("program", "make-content", "layout"):
        parser.add_argument("--" + option, required=True)
    parser.add_argument("--turns", type=int, default=200)
    parser.add_argument("--busy", action="store_true")
    tools = parser.parse_args()
    spinners = [multiprocessing.Process(target=spin, daemon=True)
                for _ in range(os.cpu_count() if tools.busy else 0)]
    program = harness.Program(tools)
    try:
        program.start()
        chapter = journeys.first_chapter(program)
        program.choose_chapter(chapter)
        journeys.open_options(program)
        rect = program.layout.rect("Repeat")
        before = program.region(rect)
        program.click("Repeat")
        # Each reading gives one turn fewer than its plays.
        repeats = min(REPEATS, tools.turns + 1)
        program.type_keys("End", "BackSpace", "BackSpace", *str(repeats))
        journeys.wait_for_change(program, "the typed repeat count", rect, before)
        # The pause's figure shows 1 before any is chosen: 2 s first, then 1 s.
        journeys.click_and_see(program, "Image5(1)", "Label7", "the pause of 2 s")
        journeys.click_and_see(program, "Image5(0)", "Label7", "the pause of 1 s")
        journeys.close_options(program)
        verse = journeys.shortest_verse(chapter)["verse"]
        length = harness.Layout.verse_seconds(chapter, verse)[0]
        for spinner in spinners:
            spinner.start()
        delays = []
        while len(delays) < tools.turns:
            segments = program.read(chapter, lambda: program.click_verse(chapter, verse),
                                    journeys.allowance([length + 1] * repeats))
            delays += beeps_in_gaps(program, segments, length, repeats)
            heard = sorted(d for d in delays[:tools.turns] if d is not None)
            print(f"beeps heard: {len(heard)} of {len(delays[:tools.turns])} turns"
                  f"{' (every core busy)' if tools.busy else ''}", flush=True)
            if heard:
                print(f"delay after the play's end, s: least {heard[0]:.3f}, median "
                      f"{statistics.median(heard):.3f}, most {heard[-1]:.3f}, spread "
                      f"{heard[-1] - heard[0]:.3f}", flush=True)
        return 0 if len(heard) == len(delays[:tools.turns]) else 1
    except harness.JourneyFailed as failure:
        print(f"cue bench: {failure}", file=sys.stderr)
        return 1
    finally:
        for spinner in spinners:
            if spinner.is_alive():
                spinner.terminate()
        program.close()


if __name__ == "__main__":
    sys.exit(main())
