#!/usr/bin/python3
"""Draws the room screen's own interface pictures: the blueprint and rooms symbols of its buttons, the pointer
arrow, the currency pill, the info banner, the tutorial's speech bubble and its helper. Writes PNG files
resources/Dwellcraft/images/other_ui/ui_*.png (the same run gives the same files)."""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from art.paint import (Canvas, blur, circle, cut, ellipse, flat, grow, intersect, line, outlined, polygon,  # noqa: E402
                       rgb, rounded_rect, shift, shrink, soften, styled, union)
from art.palette import UI  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FOLDER = "Dwellcraft/images/other_ui/"
PAPER_BLUE = rgb("#3C7FD9")
SKIN = rgb("#F6C9A0")
HAIR = rgb("#7A4426")


def _symbol_shadow(cv, shape, s):
    flat(cv, blur(shift(grow(shape, 3 * s), 0, 2 * s), 1), (0, 0, 0), 60)
    flat(cv, grow(shape, 3 * s), UI["ink"])


def blueprint_symbol(size=72):
    """A blueprint sheet with its roll at the left edge and a little house drawn on it."""
    cv = Canvas(size, size)
    s = size / 72
    sheet = rounded_rect(cv, (14 * s, 14 * s, 62 * s, 58 * s), 4 * s)
    roll = rounded_rect(cv, (8 * s, 10 * s, 20 * s, 62 * s), 6 * s)
    _symbol_shadow(cv, union(sheet, roll), s)
    flat(cv, sheet, PAPER_BLUE)
    grid = union(*[line(cv, [(x * s, 16 * s), (x * s, 56 * s)], 1.2 * s) for x in (30, 42, 54)],
                 *[line(cv, [(22 * s, y * s), (60 * s, y * s)], 1.2 * s) for y in (26, 38, 50)])
    flat(cv, intersect(grid, sheet), (255, 255, 255), 90)
    house = union(line(cv, [(28 * s, 34 * s), (40 * s, 24 * s), (52 * s, 34 * s)], 2.6 * s),
                  line(cv, [(31 * s, 33 * s), (31 * s, 50 * s), (49 * s, 50 * s), (49 * s, 33 * s)], 2.6 * s))
    flat(cv, house, (255, 255, 255))
    flat(cv, roll, rgb("#8EC1FF"))
    flat(cv, intersect(roll, rounded_rect(cv, (8 * s, 10 * s, 13 * s, 62 * s), 0)), (255, 255, 255), 110)
    return cv.result()


def rooms_symbol(size=72):
    """A house between two arrows: leaf through the rooms."""
    cv = Canvas(size, size)
    s = size / 72
    c = size / 2
    house = soften(polygon(cv, [(c, 14 * s), (c + 17 * s, 30 * s), (c + 12 * s, 30 * s), (c + 12 * s, 52 * s),
                                (c - 12 * s, 52 * s), (c - 12 * s, 30 * s), (c - 17 * s, 30 * s)]), 1.5 * s)
    house = cut(house, rounded_rect(cv, (c - 4 * s, 40 * s, c + 4 * s, 53 * s), 1.5 * s))
    left = soften(polygon(cv, [(4 * s, 40 * s), (13 * s, 31 * s), (13 * s, 49 * s)]), 1 * s)
    right = soften(polygon(cv, [(68 * s, 40 * s), (59 * s, 31 * s), (59 * s, 49 * s)]), 1 * s)
    shape = union(house, left, right)
    _symbol_shadow(cv, shape, s)
    flat(cv, shape, (255, 255, 255))
    flat(cv, rounded_rect(cv, (c - 10 * s, 56 * s, c + 10 * s, 59 * s), 1.5 * s), (255, 255, 255), 200)
    return cv.result()


def pointer_arrow():
    """A chunky gold arrow pointing down, drawn to bob over what it points at."""
    cv = Canvas(80, 100)
    shape = soften(polygon(cv, [(26, 8), (54, 8), (54, 50), (72, 50), (40, 90), (8, 50), (26, 50)]), 3)
    styled(cv, shape, UI["gold"], UI["gold_dark"], outline_width=4)
    return cv.result()


def counter_pill(width=250, height=62):
    """The dark translucent pill behind a currency count; the icon overlaps its left end."""
    cv = Canvas(width, height)
    pill = rounded_rect(cv, (4, 6, width - 4, height - 6), (height - 12) / 2)
    flat(cv, blur(shift(pill, 0, 3), 3), (10, 10, 30), 90)
    flat(cv, grow(pill, 3), rgb("#151C44"), 220)
    flat(cv, pill, rgb("#2E4185"), 220)
    flat(cv, intersect(pill, cut(pill, shift(pill, 0, 6))), rgb("#5E78C8"), 160)
    return cv.result()


def info_banner(width=640, height=120):
    """The banner of the room's info messages: a warm sand ribbon both white and dark words read on."""
    cv = Canvas(width, height)
    body = rounded_rect(cv, (16, 14, width - 16, height - 14), 40)
    styled(cv, body, rgb("#FFD36E"), UI["gold_dark"], outline_width=5, highlight=False)
    flat(cv, intersect(shrink(body, 8), rounded_rect(cv, (0, 0, width, height * 0.42), 0)), (255, 255, 255), 70)
    return cv.result()


def speech_bubble(width=560, height=190):
    """A cream speech bubble whose tail points down to the helper at its lower left."""
    cv = Canvas(width, height)
    body = union(rounded_rect(cv, (10, 8, width - 10, height - 38), 36),
                 soften(polygon(cv, [(60, height - 50), (112, height - 50), (46, height - 6)]), 2))
    styled(cv, body, UI["cream"], UI["wood"], outline_width=5, highlight=False)
    flat(cv, shrink(cut(body, shift(body, 0, -5)), 3), UI["sand"], 160)
    return cv.result()


def helper_portrait(size=200):
    """The friendly decorator who shows the player round the first room: round face, hair in a bun, scarf."""
    cv = Canvas(size, size)
    c = size / 2
    frame = circle(cv, c, c, size * 0.46)
    styled(cv, frame, rgb("#8FD3FF"), UI["blue_dark"], outline_width=5, highlight=False)
    inside = shrink(frame, 6)
    bun = circle(cv, c, size * 0.2, size * 0.13)
    hair = union(ellipse(cv, (c - size * 0.27, size * 0.22, c + size * 0.27, size * 0.66)), bun)
    outlined(cv, intersect(hair, inside), HAIR, rgb("#4A2812"), 3)
    face = ellipse(cv, (c - size * 0.2, size * 0.3, c + size * 0.2, size * 0.74))
    outlined(cv, intersect(face, inside), SKIN, rgb("#B9805A"), 3)
    fringe = intersect(ellipse(cv, (c - size * 0.22, size * 0.26, c + size * 0.22, size * 0.44)),
                       rounded_rect(cv, (0, 0, size, size * 0.38), 0))
    flat(cv, fringe, HAIR)
    for dx in (-0.08, 0.08):
        flat(cv, ellipse(cv, (c + size * dx - size * 0.025, size * 0.47, c + size * dx + size * 0.025, size * 0.54)), UI["ink"])
        flat(cv, circle(cv, c + size * dx + size * 0.008, size * 0.485, size * 0.008), (255, 255, 255))
    flat(cv, ellipse(cv, (c - size * 0.16, size * 0.55, c - size * 0.08, size * 0.6)), rgb("#F59A8E"), 170)
    flat(cv, ellipse(cv, (c + size * 0.08, size * 0.55, c + size * 0.16, size * 0.6)), rgb("#F59A8E"), 170)
    smile = cut(ellipse(cv, (c - size * 0.07, size * 0.56, c + size * 0.07, size * 0.66)),
                ellipse(cv, (c - size * 0.08, size * 0.53, c + size * 0.08, size * 0.62)))
    flat(cv, smile, rgb("#A8454A"))
    body = intersect(ellipse(cv, (c - size * 0.34, size * 0.72, c + size * 0.34, size * 1.2)), inside)
    outlined(cv, body, UI["pink"] if "pink" in UI else rgb("#FF7EA8"), rgb("#B0385E"), 3)
    scarf = intersect(ellipse(cv, (c - size * 0.2, size * 0.7, c + size * 0.2, size * 0.82)), inside)
    outlined(cv, scarf, UI["gold"], UI["gold_dark"], 2)
    return cv.result()


PICTURES = {
    f"{FOLDER}ui_blueprint.png": blueprint_symbol,
    f"{FOLDER}ui_rooms.png": rooms_symbol,
    f"{FOLDER}ui_arrow.png": pointer_arrow,
    f"{FOLDER}ui_counter.png": counter_pill,
    f"{FOLDER}ui_info.png": info_banner,
    f"{FOLDER}ui_bubble.png": speech_bubble,
    f"{FOLDER}ui_helper.png": helper_portrait,
}


def main(argv=None):
    parser = argparse.ArgumentParser(description="Draw the room screen's interface pictures into resources/.")
    parser.add_argument("--resources", default=os.path.join(REPO, "resources"), help="resource root")
    args = parser.parse_args(argv)
    for name, draw in PICTURES.items():
        path = os.path.join(args.resources, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        draw().save(path, optimize=True)
        print(f"home_ui: {name}")


if __name__ == "__main__":
    main()
