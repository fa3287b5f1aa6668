#!/usr/bin/python3
"""Plays every level with the game's autoplay for a range of seeds and prints how often it is won.

For each level N and seed S the game runs headless on a fresh settings store:

    roomvista --headless --seed S --data-dir TMP --frames F --script GENERATED

where the generated script is "start-level N", "autoplay" and the expectation of a won level (by default
"expect-setting coin 2": a won level pays 2 coins, whichever level it is; the top level moves on only when
the level won was the top one, which on a fresh store is level 1 alone). A run that exits
with 0 is a win, one whose expectation fails is a loss; stars and best score are then read from the store
("star<N>", "score<N>"). Any other failure (a crash, the frame limit) is counted as an error, not a loss.

When the game has no "start-level" or "autoplay" command yet, the tool says "autoplay not available" and
exits with 2. Otherwise it exits with 0, or 1 when some run ended in an error or, with --min-wins N, when
some level was won in fewer than N runs.
"""

import argparse
import glob
import os
import re
import sqlite3
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVEL_LIST = os.path.join(REPO, "resources", "level", "levels.txt")
DEFAULT_EXPECT = "expect-setting coin 2"
UNKNOWN_COMMAND = re.compile(r"unknown command '(start-level|autoplay)'")
FRAMES_PER_SECOND = 60
NOT_AVAILABLE = 2


def find_binary():
    """The newest roomvista program among the build folders."""
    found = [p for p in glob.glob(os.path.join(REPO, "build*", "**", "host", "roomvista"), recursive=True)
             if os.access(p, os.X_OK)]
    return max(found, key=os.path.getmtime) if found else None


def level_count():
    import json
    try:
        with open(LEVEL_LIST, "rb") as source:
            return len(json.loads(source.read().decode("utf-8-sig"))["levels"])
    except (OSError, ValueError, KeyError, TypeError):
        return 0


def parse_levels(text, count):
    """'1-12', '3', '1,4,7-9' as level numbers."""
    levels = []
    for part in text.split(","):
        low, _, high = part.partition("-")
        levels += range(int(low), int(high or low) + 1)
    bad = [n for n in levels if not 1 <= n <= count]
    if bad:
        raise argparse.ArgumentTypeError(f"levels {bad} are outside 1..{count}")
    return levels


def run_game(binary, script_lines, seed, frames, data_dir):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", dir=data_dir, delete=False) as script:
        script.write("\n".join(script_lines) + "\n")
    command = [binary, "--headless", "--seed", str(seed), "--data-dir", data_dir, "--frames", str(frames),
               "--script", script.name]
    try:
        done = subprocess.run(command, capture_output=True, text=True, timeout=600, stdin=subprocess.DEVNULL)
    except subprocess.TimeoutExpired:
        return None, "timed out after 600 s", script.name
    return done.returncode, done.stderr, script.name


def autoplay_available(binary):
    """False when the game refuses the commands the win-rate runs need."""
    with tempfile.TemporaryDirectory() as data_dir:
        code, stderr, _ = run_game(binary, ["start-level 1", "autoplay"], 1, 1, data_dir)
    return not (code != 0 and stderr and UNKNOWN_COMMAND.search(stderr))


def read_store(data_dir, keys):
    path = os.path.join(data_dir, "settings.sqlite")
    if not os.path.isfile(path):
        return {}
    try:
        with sqlite3.connect(f"file:{path}?mode=ro", uri=True) as db:
            marks = ",".join("?" * len(keys))
            return dict(db.execute(f"SELECT key, value FROM settings WHERE key IN ({marks})", keys).fetchall())
    except sqlite3.Error:
        return {}


def play(binary, level, seed, frames, expect):
    """('win' | 'loss' | 'error', stars, score, detail) of one run. A loss is a failure of the expectation,
    the script's third line; a failure anywhere else (autoplay stuck at the frame limit, a crash) is an error."""
    with tempfile.TemporaryDirectory() as data_dir:
        lines = [f"start-level {level}", "autoplay", expect.format(level=level, next=level + 1, seed=seed)]
        code, stderr, script = run_game(binary, lines, seed, frames, data_dir)
        store = read_store(data_dir, [f"star{level}", f"score{level}"])
    stars, score = store.get(f"star{level}"), store.get(f"score{level}")
    failures = [line for line in (stderr or "").splitlines() if line.startswith(script + ":")]
    if code == 0:
        return "win", stars, score, ""
    if code == 1 and failures and failures[0].startswith(f"{script}:3: "):
        return "loss", stars, score, ""
    detail = "line " + failures[0][len(script) + 1:] if failures else (stderr or "").strip()[-200:] or f"exit code {code}"
    return "error", stars, score, detail


def summarize(level, results, seeds):
    wins = [r for r in results if r[0] == "win"]
    errors = [r for r in results if r[0] == "error"]
    stars = [r[1] for r in wins if isinstance(r[1], int)]
    scores = [r[2] for r in wins if isinstance(r[2], int)]
    mean = lambda values: f"{sum(values) / len(values):.1f}" if values else "-"  # noqa: E731
    return {"level": level, "wins": len(wins), "runs": len(seeds), "errors": len(errors),
            "stars": mean(stars), "score": f"{sum(scores) // len(scores)}" if scores else "-",
            "detail": errors[0][3] if errors else ""}


def main(argv=None):
    count = level_count()
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", help="the roomvista program (default: the newest build*/.../host/roomvista)")
    parser.add_argument("--levels", default=f"1-{count}", help="levels to play, e.g. 1-12 or 2,5 (default: all)")
    parser.add_argument("--seeds", type=int, default=20, help="play seeds 1..N (default 20)")
    parser.add_argument("--minutes", type=float, default=30, help="game minutes before a run counts as stuck")
    parser.add_argument("--expect", default=DEFAULT_EXPECT,
                        help='script line that passes only on a won level; {level}, {next} and {seed} are '
                             f'filled in (default "{DEFAULT_EXPECT}")')
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 4, help="runs at once")
    parser.add_argument("--markdown", action="store_true", help="print the table rows of docs/levels.md")
    parser.add_argument("--min-wins", type=int, default=0, help="fail when a level is won in fewer runs")
    args = parser.parse_args(argv)
    levels = parse_levels(args.levels, count)
    binary = args.binary or find_binary()
    if not binary or not os.access(binary, os.X_OK):
        print("level_winrate: no roomvista program found; build it or pass --binary", file=sys.stderr)
        return 1
    if not autoplay_available(binary):
        print("autoplay not available")
        return NOT_AVAILABLE
    seeds = range(1, args.seeds + 1)
    frames = int(args.minutes * 60 * FRAMES_PER_SECOND)
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {n: [pool.submit(play, binary, n, s, frames, args.expect) for s in seeds] for n in levels}
        rows = [summarize(n, [f.result() for f in futures[n]], seeds) for n in levels]
    for row in rows:
        if args.markdown:
            print(f"| {row['level']} | {row['wins']}/{row['runs']} | {row['stars']} | {row['score']} |")
        else:
            print(f"level {row['level']:>2}: {row['wins']:>2}/{row['runs']} won, average stars {row['stars']}, "
                  f"average score {row['score']}" + (f", {row['errors']} errors ({row['detail']})"
                                                     if row["errors"] else ""))
    weak = [row for row in rows if row["wins"] < args.min_wins]
    for row in weak:
        print(f"level_winrate: level {row['level']} won {row['wins']} of {row['runs']} runs, fewer than "
              f"{args.min_wins}", file=sys.stderr)
    return 1 if weak or any(row["errors"] for row in rows) else 0


if __name__ == "__main__":
    sys.exit(main())
