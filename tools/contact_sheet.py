#!/usr/bin/python3
"""Renders every frame of each sprite sheet with its name into one review picture under docs/art/."""

import argparse
import glob
import os
import sys

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pack_sheet import SheetError, read_sheet, png_bytes, write_files_atomically  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LABEL_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
TILE, LABEL_H, COLUMNS, PAD = 150, 30, 10, 8


def frame_images(plist):
    """{name: picture at its source size}, rebuilt from the atlas with the plist's rect and offset."""
    frames, texture, _ = read_sheet(plist)
    with Image.open(texture) as opened:
        atlas = opened.convert("RGBA")
    out = {}
    for name, f in sorted(frames.items()):
        x, y, w, h = f["rect"]
        sw, sh = f["sourceSize"]
        ox, oy = f["offset"]
        source = Image.new("RGBA", (sw, sh), (0, 0, 0, 0))
        left = round(sw / 2 + ox - w / 2)
        top = round(sh / 2 - oy - h / 2)
        source.alpha_composite(atlas.crop((x, y, x + w, y + h)), (left, top))
        out[name] = source
    return out


def label_font(size=11):
    try:
        return ImageFont.truetype(LABEL_FONT, size)
    except OSError:
        return ImageFont.load_default()


def contact_sheet(plist, title):
    images = frame_images(plist)
    rows = (len(images) + COLUMNS - 1) // COLUMNS
    sheet = Image.new("RGBA", (COLUMNS * TILE + PAD * 2, rows * (TILE + LABEL_H) + 50), (70, 96, 150, 255))
    draw = ImageDraw.Draw(sheet)
    draw.text((PAD, 12), f"{title}  ({len(images)} frames)", font=label_font(20), fill=(255, 255, 255))
    font = label_font()
    for i, (name, image) in enumerate(images.items()):
        x = PAD + (i % COLUMNS) * TILE
        y = 50 + (i // COLUMNS) * (TILE + LABEL_H)
        draw.rectangle((x + 2, y + 2, x + TILE - 3, y + TILE - 3), fill=(58, 80, 130, 255))
        fit = image.copy()
        fit.thumbnail((TILE - 10, TILE - 10), Image.LANCZOS)
        sheet.alpha_composite(fit, (x + (TILE - fit.width) // 2, y + (TILE - fit.height) // 2))
        short = name.split("/")[-1]
        draw.text((x + TILE // 2, y + TILE + 2), short, font=font, fill=(255, 255, 255), anchor="mt")
        draw.text((x + TILE // 2, y + TILE + 15), f"{image.width}x{image.height}", font=font,
                  fill=(200, 215, 240), anchor="mt")
    return sheet


def board_preview(resource_root):
    """The cell border, grass and sticky parts assembled on a sample board, with pieces, as the game shows them."""
    from art import preview
    frames = {}
    for plist in ("images/img_game_board.plist", "images/img_game_candy.plist"):
        frames.update(frame_images(os.path.join(resource_root, plist)))
    cell = {p: frames[f"images/game/board/cell_{p}.png"] for p in preview_parts("cell", frames)}
    grass = {p: frames[f"images/game/board/grass_{p}.png"] for p in preview_parts("grass", frames)}
    from art.covers import STICKY_PARTS
    sticky = {p: frames[f"images/game/candy/sticky_{p}.png"] for p in STICKY_PARTS}
    colours = ["red", "yellow", "green", "blue", "purple", "cyan"]
    plain = [frames[f"images/game/candy/simple_{c}.png"] for c in colours]
    a = preview.assemble(cell, preview.border_parts_shown, under=lambda r, c: plain[(r * 3 + c * 2) % 6])
    g = preview.assemble(grass, preview.border_parts_shown, background=(60, 80, 140, 255))
    s = preview.assemble(sticky, preview.sticky_parts_shown, background=(60, 80, 140, 255),
                         under=lambda r, c: plain[(r + c) % 6])
    out = Image.new("RGBA", (a.width, a.height * 3))
    for k, image in enumerate((a, g, s)):
        out.paste(image, (0, k * a.height))
    return out.resize((out.width // 2, out.height // 2), Image.LANCZOS)


def covers_preview(resource_root):
    """Every top-layer cover and timebomb over a piece on a cell, as the board stacks them."""
    frames = {}
    for plist in ("images/img_game_board.plist", "images/img_game_candy.plist"):
        frames.update(frame_images(os.path.join(resource_root, plist)))
    c = "images/game/candy/"
    under = ["simple_red", "simple_yellow", "simple_green", "simple_blue", "simple_purple", "simple_cyan"]
    tops = ["top_frozen1", "top_frozen2", "top_frozen3", "top_tied1", "top_tied2", "top_tied3"]
    rows = [[(c + p + ".png", c + t + ".png") for p, t in zip(under, tops)],
            [(c + "marble1.png", c + p + ".png") for p in under[:3]] + [(c + "marble2.png", c + p + ".png") for p in under[3:]],
            [("images/game/board/grass_bg.png", c + "time_" + p[7:] + ".png") for p in under],
            [(c + "oil.png", c + p + ".png") for p in under[:3]] + [(c + "simple_red.png", c + "sticky_inner_%d.png" % k)
                                                                  for k in (2, 4, 7)]]
    cell = frames["images/game/board/cell_bg.png"]
    out = Image.new("RGBA", (6 * 122 + 40, len(rows) * 132 + 20), (70, 96, 150, 255))
    for r, row in enumerate(rows):
        for i, pics in enumerate(row):
            x, y = 20 + i * 122, 10 + r * 132
            out.alpha_composite(cell, (x - 14, y - 14))
            for name in pics:
                pic = frames[name]
                out.alpha_composite(pic, (x + (122 - pic.width) // 2, y + (122 - pic.height) // 2))
    return out


def preview_parts(prefix, frames):
    from art.board import BORDER_PARTS
    return [p for p in BORDER_PARTS if f"images/game/board/{prefix}_{p}.png" in frames]


def main(argv=None):
    parser = argparse.ArgumentParser(description="Render every frame of each sprite sheet with its name into "
                                                 "docs/art/<sheet>.png, and the assembled board parts into "
                                                 "docs/art/board_preview.png, for review at a glance.")
    parser.add_argument("sheets", nargs="*", help="plists (default: resources/images/*.plist)")
    parser.add_argument("--resources", default=os.path.join(REPO, "resources"))
    parser.add_argument("--out", default=os.path.join(REPO, "docs", "art"))
    args = parser.parse_args(argv)
    sheets = args.sheets or sorted(glob.glob(os.path.join(args.resources, "images", "*.plist")))
    outputs = {}
    try:
        for plist in sheets:
            name = os.path.splitext(os.path.basename(plist))[0]
            outputs[os.path.join(args.out, name + ".png")] = png_bytes(contact_sheet(plist, name))
        if not args.sheets:
            outputs[os.path.join(args.out, "board_preview.png")] = png_bytes(board_preview(args.resources))
            outputs[os.path.join(args.out, "covers_preview.png")] = png_bytes(covers_preview(args.resources))
    except (SheetError, OSError, KeyError) as error:
        print(f"contact_sheet: error: {error}", file=sys.stderr)
        return 1
    write_files_atomically(outputs)
    for path in outputs:
        print(f"contact_sheet: {os.path.relpath(path, REPO)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
