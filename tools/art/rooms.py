#!/usr/bin/python3
"""Draws every room picture (items, backgrounds, thumbnails, blueprints, carousel cards) and the contact sheets."""

import argparse
import io
import os
import sys

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REPO = os.path.dirname(TOOLS)
sys.path.insert(0, TOOLS)
sys.path.insert(0, os.path.join(TOOLS, "rooms"))

from PIL import Image  # noqa: E402

import design  # noqa: E402
import pictures  # noqa: E402
from art import rooms_clutter, rooms_fixtures, rooms_outdoor  # noqa: E402,F401  (they register their kinds)
from art import rooms_scenes as scenes  # noqa: E402
from art.rooms_ui import ui_files  # noqa: E402
from art.rooms_furniture import KINDS  # noqa: E402
from art.rooms_paint import WORN, Pic, look_colours, look_pattern, mix, quantized, rgb, wear  # noqa: E402

PALETTE = {"warm": "#E9C89B", "fresh": "#CDE8D8", "soft": "#E8D6E8", "cool": "#CBE4EE", "green": "#BFDDAE",
           "rich": "#C98E7A", "wood": "#B98E66", "bright": "#F3DE8A", "dusty": "#B8A58C", "sunny": "#F4D9A0",
           "festive": "#B9A6E0"}
DEFAULT_COLOUR = rgb("#C48E55")
LEAFY = {"palm": rgb("#4E9A48"), "plant": rgb("#E4474F"), "tree": rgb("#E2474B"), "hanging_baskets": rgb("#4E9A48"),
         "flower_pots": rgb("#E4474F"), "flower_bed": rgb("#E2474B")}


def draw_look(room, item, look):
    """One look of an item as a picture of its pixel size (half its design size for the big ones)."""
    scale = pictures.picture_scale(item["size"])
    w, h = (int(item["size"][0] / scale), int(item["size"][1] / scale))
    variant = max(1, look)
    text = item["looks"][min(variant, len(item["looks"])) - 1]
    main, trim = look_colours(text, LEAFY.get(item["kind"], DEFAULT_COLOUR))
    pattern = look_pattern(text)
    if look == 0:
        main, trim, pattern = mix(main, WORN, 0.55), mix(trim, WORN, 0.55), None
    p = Pic(w, h)
    p.shell, p.look, p.kind = room["shell"], text, item["kind"]
    KINDS[item["kind"]](p, variant, main, trim, pattern)
    image = p.image()
    if look == 0 or item["cta"] == "clean":
        image = wear(image, f"{room['index']}:{item['id']}", cracks=4 if item["cta"] == "clean" else 8,
                     boards=item["kind"] in ("window", "round_window"),
                     peel=item["kind"] == "walls" and room["shell"] == "indoor")
    return image


def png(image):
    out = io.BytesIO()
    quantized(image).save(out, "PNG", optimize=True)
    return out.getvalue()


def encoded(image, fmt, **options):
    out = io.BytesIO()
    image.save(out, fmt, **options)
    return out.getvalue()


def room_files(room):
    """{resource path: bytes} of one room, and its review sheet."""
    files = {}
    bg = scenes.background(room["shell"], rgb(PALETTE[room["palette"]]))
    files[pictures.background(room)] = encoded(bg, "JPEG", quality=82, optimize=True)
    before, after, rows = [], [], []
    for item in sorted(room["items"], key=lambda i: i["z"]):
        looks = {}
        for look in pictures.looks(item):
            looks[look] = draw_look(room, item, look)
            files[pictures.item_picture(room, item, look)] = png(looks[look])
            if item["outside"] and look > 0:
                files[pictures.outside_picture(room, item, look)] = png(scenes.mirrored(looks[look]))
            if look > 0 and item["cta"] != "clean":
                files[pictures.thumbnail(room, item, look)] = encoded(scenes.thumbnail(looks[look]), "WEBP",
                                                                      quality=80, method=6)
        first = looks[pictures.looks(item)[-1] if item["cta"] == "clean" else 1]
        parts = [(first, item["at"], item["size"])]
        if item["outside"]:
            parts.append((scenes.mirrored(first), item["outside"][0], item["outside"][1]))
        after += [] if item["cta"] == "clean" else parts
        if item["zero"] or item["cta"] == "clean":
            worn = looks[0] if item["zero"] else first
            before.append((worn, item["at"], item["size"]))
        rows.append((item["id"], [(("worn" if k == 0 else ("clutter" if item["cta"] == "clean" else f"variant {k}")), im)
                                  for k, im in looks.items()]))
    shown_before = scenes.compose(bg, before)
    shown_after = scenes.compose(bg, after)
    files[pictures.blueprint(room)] = encoded(scenes.blueprint(shown_after), "JPEG", quality=70, optimize=True)
    files[pictures.card(room)] = encoded(scenes.card(shown_after, room["name"]), "JPEG", quality=80, optimize=True)
    sheet = scenes.contact_sheet(f"Room {room['index']}: {room['name']} (id {room['virtual']}), undecorated and "
                                 "decorated", shown_before, shown_after, rows)
    return files, sheet


def coming_soon_files(room):
    return {pictures.card(room): encoded(scenes.coming_soon_card(room["folder"]), "JPEG", quality=80, optimize=True)}


def write(files, resource_root):
    for rel, data in sorted(files.items()):
        path = os.path.join(resource_root, rel)
        if os.path.isfile(path) and open(path, "rb").read() == data:
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path + ".tmp", "wb") as out:
            out.write(data)
        os.replace(path + ".tmp", path)


def main(argv=None):
    parser = argparse.ArgumentParser(description="Draw the room pictures under resources/Dwellcraft/images/"
                                                 "room_images/ (item looks, backgrounds, thumbnails, blueprints, "
                                                 "carousel cards) and docs/art/room_<index>.png. Deterministic.")
    parser.add_argument("--room", type=int, action="append", help="only this room index (may repeat)")
    parser.add_argument("--ui", action="store_true", help="only the home-screen pictures, the cast and the "
                                                          "coming-soon cards")
    parser.add_argument("--resources", default=os.path.join(REPO, "resources"))
    parser.add_argument("--docs", default=os.path.join(REPO, "docs", "art"))
    args = parser.parse_args(argv)
    os.chdir(REPO)
    for room in [] if args.ui else design.ROOMS:
        if args.room and room["index"] not in args.room:
            continue
        files, sheet = room_files(room)
        write(files, args.resources)
        write({f"room_{room['index']}.png": encoded(sheet, "PNG", optimize=True)}, args.docs)
        size = sum(len(d) for d in files.values())
        print(f"rooms: room {room['index']} {room['folder']}: {len(files)} files, {size // 1024} KB")
    for room in design.COMING_SOON:
        if not args.room or room["index"] in args.room:
            write(coming_soon_files(room), args.resources)
    if not args.room:
        files = ui_files(png, lambda image: encoded(image, "PNG", optimize=True))
        write(files, args.resources)
        named = [(rel, Image.open(io.BytesIO(data))) for rel, data in sorted(files.items())]
        named += [(pictures.card(r), Image.open(io.BytesIO(d))) for r in design.COMING_SOON
                  for d in coming_soon_files(r).values()]
        sheet = scenes.pictures_sheet("Home-screen pictures, the cast and the coming-soon cards", named)
        write({"room_pictures.png": encoded(sheet, "PNG", optimize=True)}, args.docs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
