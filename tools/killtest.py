#!/usr/bin/env python3
"""The kill test: plays the game headless, winning levels over and over, kills it with SIGKILL at a random
moment, and checks after each kill that the settings store passes SQLite's integrity check and holds every
value whose flush had returned before the kill.

The game runs a script (start-level, autoplay, the level-won dialog's "btnNext", repeated) with debug logging
on, so the store logs each flush twice: "flushing KEY=VALUE ..." before it commits and "flushed ..." once the
commit has returned. After the kill, each integer key must hold the value of its last returned flush, or the
value of a flush that had begun but not yet returned (committed or not, it must be one of the two). The store
carries over from run to run, as a player's would.

Usage: killtest.py [--runs N] [--game PROGRAM] [--resources DIR] [--seed S] [--keep DIR]
Exit code 0 when every run checked out; 1 on the first failed check (its folder is kept and named).
"""
import argparse
import os
import random
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STORE_FILE = "settings.sqlite"
FLUSH_LINE = re.compile(r"store: (flushing|flushed) \d+ values:(.*)$")
INTEGER_VALUE = re.compile(r"^(\S+)=(-?\d+)$")
LEVELS_PER_RUN = 12


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=20, help="kills to make (default 20)")
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "debug", "host", "roomvista"),
                        help="the game program (default build/debug/host/roomvista)")
    parser.add_argument("--resources", default=os.path.join(ROOT, "resources"))
    parser.add_argument("--seed", type=int, default=None, help="seed of the kill moments and the game's runs")
    parser.add_argument("--keep", default=None, help="folder for the store and logs (default: temporary)")
    parser.add_argument("--max-kill-seconds", type=float, default=6.0,
                        help="latest kill moment after launch (default 6 s: a few levels with their flushes)")
    return parser.parse_args()


def level_count(resources):
    with open(os.path.join(resources, "level", "levels.txt"), encoding="utf-8-sig") as listing:
        return len(__import__("json").load(listing)["levels"])


def read_store(path):
    """(integrity verdict, {key: value}) of the store file; ("missing", {}) when there is none yet."""
    if not os.path.exists(path):
        return "missing", {}
    connection = sqlite3.connect(path)
    try:
        connection.execute("SELECT count(*) FROM sqlite_master").fetchone()
    except sqlite3.DatabaseError as error:
        connection.close()
        return f"unreadable: {error}", {}
    try:
        verdict = "; ".join(row[0] for row in connection.execute("PRAGMA integrity_check"))
        tables = connection.execute("SELECT name FROM sqlite_master WHERE type='table' AND name='settings'")
        values = {}
        if tables.fetchone():
            values = dict(connection.execute("SELECT key, value FROM settings"))
        return verdict, values
    finally:
        connection.close()


def write_script(path, first_level, count):
    lines = ["log debug", "wait 1"]
    for n in range(count):
        lines += [f"start-level {first_level + n}", "autoplay 900", "tap-node btnNext", "wait 3"]
    with open(path, "w", encoding="utf-8") as script:
        script.write("\n".join(lines) + "\n")


def flushes(log_text):
    """The integer values of the last returned flush per key, and of the flush in progress at the end."""
    returned, pending = {}, {}
    for line in log_text.splitlines():
        match = FLUSH_LINE.search(line)
        if not match:
            continue
        values = {}
        for word in match.group(2).split():
            item = INTEGER_VALUE.match(word)
            if item:
                values[item.group(1)] = int(item.group(2))
        if match.group(1) == "flushing":
            pending = values
        else:
            returned.update(values)
            pending = {}
    return returned, pending


def run_once(args, folder, data, seed, kill_after):
    """Runs the game until it ends or is killed; gives (killed, stderr text)."""
    _, stored = read_store(os.path.join(data, STORE_FILE))
    top = stored.get("toplevel", 1)
    total = level_count(args.resources)
    first = top if isinstance(top, int) and 1 <= top <= total else 1
    script = os.path.join(folder, "run.script")
    write_script(script, first, min(LEVELS_PER_RUN, total - first + 1))
    log_path = os.path.join(folder, "run.log")
    environment = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    command = [args.game, "--headless", "--seed", str(seed), "--script", script, "--data-dir", data,
               "--resources", args.resources]
    with open(log_path, "wb") as log:
        game = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=log, env=environment)
        killed = False
        try:
            game.wait(timeout=kill_after)
        except subprocess.TimeoutExpired:
            game.send_signal(signal.SIGKILL)
            game.wait()
            killed = True
    with open(log_path, encoding="utf-8", errors="replace") as log:
        return killed, log.read()


def check(data, before, log_text):
    """Problems found in the store after a run ([] when it is sound), and its values."""
    verdict, stored = read_store(os.path.join(data, STORE_FILE))
    if verdict == "missing":
        return ([] if "store: flushed" not in log_text else ["the store file is gone"]), before
    problems = [] if verdict == "ok" else [f"integrity check: {verdict}"]
    returned, pending = flushes(log_text)
    for key, value in returned.items():
        allowed = {value}
        if key in pending:
            allowed.add(pending[key])
        if stored.get(key) not in allowed:
            problems.append(f"{key} is {stored.get(key)!r}, its flushed value was {value}"
                            + (f" (or {pending[key]} in flight)" if key in pending else ""))
    for key, value in before.items():
        if key in returned or not isinstance(value, int):
            continue
        if stored.get(key) != value and (key not in pending or pending[key] != stored.get(key)):
            problems.append(f"{key} was {value} before the run and is {stored.get(key)!r} now")
    return problems, stored


def main():
    args = parse_args()
    if not os.access(args.game, os.X_OK):
        print(f"killtest: no game program at {args.game}", file=sys.stderr)
        return 2
    chooser = random.Random(args.seed)
    folder = args.keep or tempfile.mkdtemp(prefix="roomvista-killtest-")
    os.makedirs(folder, exist_ok=True)
    data = os.path.join(folder, "data")
    os.makedirs(data, exist_ok=True)

    latest = args.max_kill_seconds
    _, before = read_store(os.path.join(data, STORE_FILE))
    kills = ended = flushed = 0
    for run in range(1, args.runs + 1):
        kill_after = chooser.uniform(0.05, latest)
        killed, log_text = run_once(args, folder, data, chooser.randrange(1 << 31), kill_after)
        kills += killed
        ended += not killed
        flushed += log_text.count("store: flushed")
        problems, before = check(data, before, log_text)
        if problems:
            print(f"killtest: run {run} (killed after {kill_after:.2f} s: {killed}) FAILED:")
            for problem in problems:
                print(f"  {problem}")
            print(f"killtest: the store and the run's log are kept in {folder}")
            return 1
    print(f"killtest: {args.runs} runs, {kills} killed by SIGKILL (at 0.05 to {latest:.2f} s), {ended} ended "
          f"by themselves; {flushed} flushes returned; integrity and every flushed value held after each run; "
          f"top level now {before.get('toplevel', 1)}")
    if not args.keep:
        shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
