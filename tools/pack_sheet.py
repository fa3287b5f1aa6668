#!/usr/bin/python3
"""Packs a folder of PNG pictures into one sprite-sheet atlas (PNG) and its XML property list."""

import argparse
import io
import os
import re
import sys
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape

from PIL import Image

PADDING = 2          # transparent pixels between frames (one of them is an edge copy)
MAX_SIZE = 2048      # largest atlas side the game accepts
FRAME_NAME_RE = re.compile(r"^[A-Za-z0-9_][A-Za-z0-9_./%-]*\.png$")


class SheetError(Exception):
    """Bad input to the packer: the message names the file and what is wrong."""


def collect_frames(source_dirs, prefix=""):
    """Returns {frame name: png path} for every .png under the folders (name = prefix + relative path)."""
    frames = {}
    for source in source_dirs:
        if not os.path.isdir(source):
            raise SheetError(f"{source}: not a folder")
        for folder, subdirs, files in os.walk(source):
            subdirs.sort()
            for file_name in sorted(files):
                path = os.path.join(folder, file_name)
                if not file_name.lower().endswith(".png"):
                    raise SheetError(f"{path}: not a .png file")
                name = prefix + os.path.relpath(path, source).replace(os.sep, "/")
                check_frame_name(name, path)
                if name.lower() in (n.lower() for n in frames):
                    raise SheetError(f"{path}: duplicate frame name {name!r}")
                frames[name] = path
    if not frames:
        raise SheetError(f"{', '.join(source_dirs)}: no .png files")
    return frames


def check_frame_name(name, where):
    if not FRAME_NAME_RE.match(name) or "//" in name or "/../" in name or name.startswith("../"):
        raise SheetError(f"{where}: bad frame name {name!r} (letters, digits, _ . / - %, ending in .png)")


def check_names(frames, allowed_names, names_file):
    """Every frame must be listed in the names file, and every listed name must be present."""
    unknown = sorted(set(frames) - set(allowed_names))
    missing = sorted(set(allowed_names) - set(frames))
    if unknown:
        raise SheetError(f"{names_file}: unknown frame name(s) not in the list: {', '.join(unknown)}")
    if missing:
        raise SheetError(f"{names_file}: listed frame(s) with no picture: {', '.join(missing)}")


def trim_box(image):
    """Bounding box of the non-transparent pixels; the whole picture when fully transparent."""
    box = image.getchannel("A").getbbox()
    return box if box else (0, 0, min(1, image.width), min(1, image.height))


def load_frames(frames, trim, max_size):
    loaded = []
    for name, path in sorted(frames.items()):
        try:
            with Image.open(path) as opened:
                image = opened.convert("RGBA")
        except (OSError, ValueError) as error:
            raise SheetError(f"{path}: cannot read picture ({error})")
        source_size = image.size
        box = trim_box(image) if trim else (0, 0, image.width, image.height)
        image = image.crop(box)
        if image.width + 2 * PADDING > max_size or image.height + 2 * PADDING > max_size:
            raise SheetError(f"{path}: {image.width}x{image.height} is larger than the {max_size}x{max_size} atlas")
        centre_x = (box[0] + box[2]) / 2 - source_size[0] / 2
        centre_y = source_size[1] / 2 - (box[1] + box[3]) / 2     # offsets are y up
        loaded.append({"name": name, "image": image, "source": source_size,
                       "offset": (centre_x, centre_y)})
    return loaded


def maxrects_pack(items, width, height):
    """Places items (largest first) into the free rectangles of a width x height atlas, each at the spot
    that leaves the shortest side free (MaxRects, best short side fit). Returns False when one does not fit."""
    free = [(0, 0, width, height)]
    for item in items:
        w = item["image"].width + PADDING
        h = item["image"].height + PADDING
        best = None
        for fx, fy, fw, fh in free:
            if w + PADDING <= fw and h + PADDING <= fh:
                score = (min(fw - w, fh - h), max(fw - w, fh - h), fy, fx)
                if best is None or score < best[0]:
                    best = (score, fx, fy)
        if best is None:
            return False
        _, x, y = best
        item["pos"] = (x + PADDING, y + PADDING)
        free = _split_free(free, (x, y, w, h))
    return True


def _split_free(free, used):
    ux, uy, uw, uh = used
    out = []
    for fx, fy, fw, fh in free:
        if ux >= fx + fw or ux + uw <= fx or uy >= fy + fh or uy + uh <= fy:
            out.append((fx, fy, fw, fh))
            continue
        if ux > fx:
            out.append((fx, fy, ux - fx, fh))
        if ux + uw < fx + fw:
            out.append((ux + uw, fy, fx + fw - ux - uw, fh))
        if uy > fy:
            out.append((fx, fy, fw, uy - fy))
        if uy + uh < fy + fh:
            out.append((fx, uy + uh, fw, fy + fh - uy - uh))
    out = sorted(set(out))
    return [r for r in out if not any(o != r and o[0] <= r[0] and o[1] <= r[1] and o[0] + o[2] >= r[0] + r[2]
                                      and o[1] + o[3] >= r[1] + r[3] for o in out)]


def choose_layout(items, max_size):
    """Smallest power-of-two atlas (by area, then squarer) that holds every item."""
    items.sort(key=lambda it: (-it["image"].width * it["image"].height, -it["image"].height, it["name"]))
    sides = [s for s in (64, 128, 256, 512, 1024, 2048, 4096) if s <= max_size]
    total = sum((it["image"].width + PADDING) * (it["image"].height + PADDING) for it in items)
    candidates = sorted(((w, h) for w in sides for h in sides), key=lambda s: (s[0] * s[1], abs(s[0] - s[1]), s[1]))
    for width, height in candidates:
        if width * height >= total and maxrects_pack(items, width, height):
            return width, height
    raise SheetError(f"frames do not fit in a {max_size}x{max_size} atlas; split the sheet")


def extrude(atlas, image, x, y):
    """Copies the picture's edge pixels one pixel outwards, so filtering at the border does not bleed."""
    w, h = image.size
    atlas.paste(image.crop((0, 0, w, 1)), (x, y - 1))
    atlas.paste(image.crop((0, h - 1, w, h)), (x, y + h))
    atlas.paste(image.crop((0, 0, 1, h)), (x - 1, y))
    atlas.paste(image.crop((w - 1, 0, w, h)), (x + w, y))
    for cx, cy, px, py in ((0, 0, x - 1, y - 1), (w - 1, 0, x + w, y - 1), (0, h - 1, x - 1, y + h), (w - 1, h - 1, x + w, y + h)):
        atlas.putpixel((px, py), image.getpixel((cx, cy)))


def fmt(value):
    return str(int(value)) if float(value).is_integer() else f"{value:g}"


def plist_text(items, texture_name, size):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>",
             "  <key>frames</key>", "  <dict>"]
    for item in sorted(items, key=lambda it: it["name"]):
        x, y = item["pos"]
        w, h = item["image"].size
        ox, oy = item["offset"]
        sw, sh = item["source"]
        lines += [f"    <key>{escape(item['name'])}</key>", "    <dict>",
                  f"      <key>rect</key><string>{{{{{x},{y}}},{{{w},{h}}}}}</string>",
                  "      <key>rotated</key><false/>",
                  f"      <key>offset</key><string>{{{fmt(ox)},{fmt(oy)}}}</string>",
                  f"      <key>sourceSize</key><string>{{{sw},{sh}}}</string>", "    </dict>"]
    lines += ["  </dict>", "  <key>metadata</key>", "  <dict>",
              "    <key>format</key><integer>3</integer>",
              f"    <key>textureFileName</key><string>{escape(texture_name)}</string>",
              f"    <key>size</key><string>{{{size[0]},{size[1]}}}</string>", "  </dict>", "</dict>",
              "</plist>", ""]
    return "\n".join(lines)


def png_bytes(image):
    """PNG bytes without time stamps or other varying chunks, so equal input gives equal files."""
    buffer = io.BytesIO()
    image.save(buffer, format="PNG", optimize=True)
    return buffer.getvalue()


def write_files_atomically(contents):
    """contents: {path: bytes}. Writes each to a temporary file first; replaces all only when all are written."""
    temporary = []
    try:
        for path, data in contents.items():
            os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
            tmp = path + ".tmp-pack"
            with open(tmp, "wb") as out:
                out.write(data)
            temporary.append((tmp, path))
        for tmp, path in temporary:
            os.replace(tmp, path)
    finally:
        for tmp, _ in temporary:
            if os.path.exists(tmp):
                os.remove(tmp)


def pack(source_dirs, plist_path, prefix="", names=None, names_file="names list", trim=False, max_size=MAX_SIZE):
    """Packs the folders into plist_path and the .png beside it; returns {frame name: (x, y, w, h)}."""
    if not plist_path.endswith(".plist"):
        raise SheetError(f"{plist_path}: the sheet file must end in .plist")
    frames = collect_frames(source_dirs, prefix)
    if names is not None:
        check_names(frames, names, names_file)
    items = load_frames(frames, trim, max_size)
    size = choose_layout(items, max_size)
    atlas = Image.new("RGBA", size, (0, 0, 0, 0))
    for item in items:
        atlas.paste(item["image"], item["pos"])
        extrude(atlas, item["image"], *item["pos"])
    png_path = plist_path[:-len(".plist")] + ".png"
    texture_name = os.path.basename(png_path)
    write_files_atomically({png_path: png_bytes(atlas),
                            plist_path: plist_text(items, texture_name, size).encode("utf-8")})
    return {it["name"]: (*it["pos"], *it["image"].size) for it in items}


def parse_braces(text):
    return [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", text)]


def read_sheet(plist_path):
    """Reads a sheet written by this packer: {name: {"rect", "offset", "sourceSize"}}, texture path, size."""
    try:
        root = ET.parse(plist_path).getroot()
    except (OSError, ET.ParseError) as error:
        raise SheetError(f"{plist_path}: cannot read sheet ({error})")
    top = _dict_items(root.find("dict"))
    frames = {}
    for name, value in _dict_items(top["frames"]).items():
        fields = _dict_items(value)
        frames[name] = {"rect": [int(v) for v in parse_braces(fields["rect"].text)],
                        "offset": parse_braces(fields["offset"].text),
                        "sourceSize": [int(v) for v in parse_braces(fields["sourceSize"].text)],
                        "rotated": fields["rotated"].tag == "true"}
    meta = _dict_items(top["metadata"])
    texture = os.path.join(os.path.dirname(plist_path), meta["textureFileName"].text)
    return frames, texture, [int(v) for v in parse_braces(meta["size"].text)]


def _dict_items(element):
    children = list(element)
    return {children[i].text: children[i + 1] for i in range(0, len(children) - 1, 2)}


def read_names_file(path):
    try:
        with open(path, encoding="utf-8") as source:
            lines = [line.strip() for line in source]
    except OSError as error:
        raise SheetError(f"{path}: cannot read names list ({error})")
    names = [line for line in lines if line and not line.startswith("#")]
    seen = set()
    for name in names:
        if name in seen:
            raise SheetError(f"{path}: duplicate frame name {name!r}")
        seen.add(name)
    return names


def main(argv=None):
    parser = argparse.ArgumentParser(
        description="Pack a folder of PNG pictures into a sprite-sheet atlas (PNG) and its plist. "
                    "A frame's name is PREFIX + the picture's path inside the folder, e.g. "
                    "src/images/game/candy/simple_red.png -> 'images/game/candy/simple_red.png'. "
                    "The same input always gives the same files; nothing is written on an error.")
    parser.add_argument("sources", nargs="+", help="folders of .png pictures (frame names must not repeat)")
    parser.add_argument("-o", "--output", required=True, help="the .plist to write; the atlas .png goes beside it")
    parser.add_argument("--prefix", default="", help="text put before every frame name")
    parser.add_argument("--names", help="file listing the expected frame names, one a line; "
                                        "a picture not listed, or a listed name without picture, is an error")
    parser.add_argument("--trim", action="store_true", help="cut transparent borders (the plist keeps the source size and offset)")
    parser.add_argument("--max-size", type=int, default=MAX_SIZE, help="largest atlas side (default 2048)")
    args = parser.parse_args(argv)
    try:
        names = read_names_file(args.names) if args.names else None
        placed = pack(args.sources, args.output, args.prefix, names, args.names or "", args.trim, args.max_size)
    except SheetError as error:
        print(f"pack_sheet: error: {error}", file=sys.stderr)
        return 1
    print(f"pack_sheet: {len(placed)} frames -> {args.output}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
