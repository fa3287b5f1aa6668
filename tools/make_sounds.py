#!/usr/bin/python3
"""Synthesises the game's 88 effect sounds and 3 looping music tracks into resources/sounds/ (mono OGG/MP3)."""

import argparse
import os
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from oggfix import fix_serial  # noqa: E402
from pack_sheet import write_files_atomically  # noqa: E402
from sound.effects import EFFECTS  # noqa: E402
from sound.music import MUSIC  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EFFECT_QUALITY, MUSIC_QUALITY = "2", "1"      # Vorbis quality: modest, the sounds are short and mono


def encode(track, name, quality):
    """WAV -> OGG or MP3 with sox. sox -R keeps dithering repeatable and the Ogg serial is fixed afterwards,
    so the same recipe always gives the same bytes."""
    with tempfile.TemporaryDirectory() as work:
        wav = os.path.join(work, "in.wav")
        out = os.path.join(work, "out" + os.path.splitext(name)[1])
        track.write_wav(wav)
        args = ["sox", "-R", wav]
        args += ["-C", quality] if name.endswith(".ogg") else ["-C", "96"]
        subprocess.run(args + [out], check=True, capture_output=True)
        data = open(out, "rb").read()
    if name.endswith(".ogg"):
        data = fix_serial(data, zlib.crc32(name.encode()))
    return data


def main(argv=None):
    parser = argparse.ArgumentParser(description="Synthesise the effect sounds and music loops into "
                                                 "resources/sounds/. Same run, same files.")
    parser.add_argument("only", nargs="*", help="file names to make, e.g. ButtonClick2.ogg (default: all)")
    parser.add_argument("--resources", default=os.path.join(REPO, "resources"))
    parser.add_argument("--list", action="store_true", help="print the file names and stop")
    args = parser.parse_args(argv)
    table = {**{n: (r, MUSIC_QUALITY) for n, r in MUSIC.items()}, **{n: (r, EFFECT_QUALITY) for n, r in EFFECTS.items()}}
    if args.list:
        print("\n".join(table))
        return 0
    unknown = [n for n in args.only if n not in table]
    if unknown:
        print(f"make_sounds: error: unknown sound(s): {', '.join(unknown)}", file=sys.stderr)
        return 1
    outputs = {}
    try:
        for name in args.only or table:
            recipe, quality = table[name]
            outputs[os.path.join(args.resources, "sounds", name)] = encode(recipe(), name, quality)
    except (subprocess.CalledProcessError, OSError) as error:
        print(f"make_sounds: error: {error}", file=sys.stderr)
        return 1
    write_files_atomically(outputs)
    total = sum(len(d) for d in outputs.values())
    print(f"make_sounds: {len(outputs)} files, {total // 1024} KiB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
