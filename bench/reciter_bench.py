#!/usr/bin/env python3
"""Fetching a reciter's last part (An Naba to An Nas, 564 verses) from the
tests' recitation host on loopback, throttled to a link of 20 Mbit/s with
40 ms before each answer, then building it: hifz-build-content --from-host,
as the program's dialog fetches and builds. Prints a table: the time against
the link's bound, the fetch's processor, and a fetch killed halfway and
started again (whole files asked for again: none is the goal).

Each verse is a tone as long as its text takes to recite (0.08 s a letter,
1.5 to 12 s, as the sample content reckons it), at 64 kb/s: about the bytes
of the real recitation, never its sound.

Usage: reciter_bench.py --build-content B [--runs R]
"""

import argparse
import json
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
HOST = os.path.join(HERE, "..", "tests", "fetch", "recitation_host.py")
CHAPTERS = os.path.join(HERE, "..", "node_modules", "quran-json", "dist", "chapters")
# A folder of the shipped list, which the builder takes; its files here are tones.
SUBFOLDER = "Alafasy_64kbps"
LINK_BYTES_PER_SECOND = 20e6 / 8
ROUND_TRIP = 0.040
CONNECTIONS = 4
LAST_PART = range(78, 115)


def seconds_to_recite(text):
    letters = len(re.findall(r"[\u0621-\u064A\u0671-\u06D3]", text))
    return min(12.0, max(1.5, 0.08 * letters))


def make_recitation(folder):
    """One MP3 a verse; verses of one length share one encoding."""
    sounds = os.path.join(folder, "data", SUBFOLDER)
    os.makedirs(sounds)
    made = {}
    for surah in LAST_PART:
        with open(os.path.join(CHAPTERS, f"{surah}.json"), encoding="utf-8") as chapter:
            verses = json.load(chapter)["verses"]
        for verse in verses:
            length = round(seconds_to_recite(verse["text"]), 1)
            if length not in made:
                wave = os.path.join(folder, "tone.wav")
                made[length] = os.path.join(folder, f"tone-{length}.mp3")
                subprocess.run(["sox", "-n", "-r", "44100", "-c", "1", wave, "synth", str(length),
                                "sine", "440", "vol", "0.5"], check=True)
                subprocess.run(["lame", "--quiet", "-b", "64", wave, made[length]], check=True)
            shutil.copy(made[length], os.path.join(sounds, f"{surah:03d}{verse['id']:03d}.mp3"))
    with open(os.path.join(folder, "data", "recitations.js"), "w") as out:
        json.dump({"1": {"subfolder": SUBFOLDER, "name": "Alafasy", "bitrate": "64kbps"}},
                  out)
    files = os.listdir(sounds)
    return len(files), sum(os.path.getsize(os.path.join(sounds, f)) for f in files)


class Host:
    def __init__(self, root, work):
        self.log = os.path.join(work, "host.log")
        port = os.path.join(work, "host.port")
        for stale in (self.log, port):
            if os.path.exists(stale):
                os.remove(stale)
        self.process = subprocess.Popen(
            [sys.executable, HOST, "--root", root, "--log", self.log, "--port-file", port,
             "--rate", str(LINK_BYTES_PER_SECOND / CONNECTIONS),
             "--delay", str(ROUND_TRIP * 1000)])
        for _ in range(100):
            if os.path.exists(port) and os.path.getsize(port):
                break
            time.sleep(0.05)
        with open(port) as text:
            self.url = f"http://127.0.0.1:{text.read()}/"

    def requests(self):
        with open(self.log) as lines:
            return [json.loads(line) for line in lines]

    def stop(self):
        self.process.kill()
        self.process.wait()


def build(tools, host, home, out, stop_after=None):
    """hifz-build-content --from-host; its wall time, the time its fetch
    ended and its processor seconds. With `stop_after`, it is killed once
    that many verses are whole."""
    env = dict(os.environ, HIFZ_RECITER_HOST=host.url, XDG_DATA_HOME=home)
    command = [tools.build_content, "--from-host", SUBFOLDER, "--chapters", "78-114", out]
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    started = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
    fetched = None
    if stop_after is None:
        # A line a chapter fetched; the build follows the last.
        for line in process.stdout:
            if line.rstrip().endswith("fetched"):
                fetched = time.monotonic() - started
    else:
        kept = os.path.join(home, "hifz", "reciters", SUBFOLDER, "sound")
        while process.poll() is None:
            whole = [n for n in os.listdir(kept) if not n.startswith(".")] \
                if os.path.isdir(kept) else []
            if len(whole) >= stop_after:
                process.send_signal(signal.SIGKILL)
                break
            time.sleep(0.02)
    process.communicate()
    elapsed = time.monotonic() - started
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    if stop_after is None and process.returncode != 0:
        raise SystemExit(f"hifz-build-content failed with status {process.returncode}")
    return elapsed, fetched, cpu


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-content", required=True)
    parser.add_argument("--runs", type=int, default=3)
    tools = parser.parse_args()
    work = tempfile.mkdtemp(prefix="hifz-reciter-bench-")
    try:
        root = os.path.join(work, "root")
        files, size = make_recitation(root)
        bound = size / LINK_BYTES_PER_SECOND + files * ROUND_TRIP / CONNECTIONS
        print(f"the last part: {files} files, {size / 1e6:.1f} MB; the link's bound "
              f"{bound:.1f} s ({size / LINK_BYTES_PER_SECOND:.1f} s of bytes, "
              f"{files * ROUND_TRIP / CONNECTIONS:.1f} s of round trips)", flush=True)
        rows = []
        for run in range(tools.runs):
            home = os.path.join(work, f"home-{run}")
            host = Host(root, work)
            try:
                elapsed, fetched, cpu = build(tools, host, home, os.path.join(work, f"out-{run}"))
            finally:
                host.stop()
            rows.append((elapsed, fetched, cpu))
            print(f"run {run + 1}: fetched in {fetched:.1f} s ({fetched / bound:.2f} x the "
                  f"bound), built by {elapsed:.1f} s; processor {cpu:.1f} s "
                  f"({100 * cpu / elapsed:.0f} % of one core)", flush=True)

        home = os.path.join(work, "home-killed")
        host = Host(root, work)
        try:
            build(tools, host, home, os.path.join(work, "out-killed"), stop_after=files // 2)
            kept = os.path.join(home, "hifz", "reciters", SUBFOLDER, "sound")
            whole = {n for n in os.listdir(kept) if not n.startswith(".")}
            asked_before = len(host.requests())
            build(tools, host, home, os.path.join(work, "out-killed"))
            again = [r for r in host.requests()[asked_before:] if r["file"] in whole]
        finally:
            host.stop()

        print()
        print("| figure | runs | goal |")
        print("|---|---|---|")
        times = " / ".join(f"{f:.1f} s ({f / bound:.2f} x)" for _, f, _ in rows)
        print(f"| the last part fetched, against the link's bound {bound:.1f} s "
              f"| {times} | at most 1.25 x |")
        built = " / ".join(f"{e - f:.1f} s" for e, f, _ in rows)
        print(f"| then built | {built} | |")
        shares = " / ".join(f"{100 * c / e:.0f} %" for e, _, c in rows)
        print(f"| processor while it fetches and builds, of one core | {shares} | at most 25 % |")
        print(f"| killed at {len(whole)} of {files} whole, started again: whole files asked "
              f"for again | {len(again)} | none |")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
