#!/usr/bin/python3
"""Draws the shop and level-map pictures: coin piles of the coin packs, the remove-ads pack, the big heart of the
lives shop, and the map's landscape segments and level plates. Writes PNG files under resources/images/shops/ and
resources/images/map/ (the same run gives the same files)."""

import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from PIL import Image  # noqa: E402

from art import ui  # noqa: E402
from art.paint import (Canvas, blur, circle, ellipse, flat, grow, line, outlined, polygon, rgb,  # noqa: E402
                       rounded_rect, shift, soften, star_points, styled, text_mask, union)
from art.palette import UI  # noqa: E402
from art.scenes import font  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SHOPS, MAP = "images/shops/", "images/map/"

# Coins per pile row, bottom first, for packs 1 to 6: bigger packs stack taller piles.
PILES = [[1], [2, 1], [3, 2], [3, 2, 1], [4, 3, 2, 1], [5, 4, 3, 2, 1]]


def coin_pile(rows, size=200):
    """Coins stacked in rows, bottom row first, centred on the picture's bottom."""
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    widest = max(rows)
    # The widest row fills the picture at most: coins overlap by a fifth of their width.
    coin_size = int(min(size * 0.5, (size - 8) / (1 + (widest - 1) * 0.78)))
    coin = ui.coin(coin_size)
    step_x, step_y = coin_size * 0.78, coin_size * 0.6
    base_y = size - coin_size - 6
    for r, count in enumerate(rows):
        y = base_y - r * step_y
        x0 = size / 2 - (count - 1) * step_x / 2 - coin_size / 2
        for k in range(count):
            out.alpha_composite(coin, (int(x0 + k * step_x), int(y)))
    return out


def remove_ads_pack(size=200):
    """A coin beside a crossed-out "AD" sign."""
    cv = Canvas(size, size)
    sign = rounded_rect(cv, (size * 0.3, size * 0.14, size * 0.94, size * 0.6), 14)
    styled(cv, sign, UI["blue"], UI["blue_dark"], outline_width=4)
    words = text_mask(cv, "AD", font(int(size * 0.24)), size * 0.62, size * 0.37)
    flat(cv, grow(words, 3), (255, 255, 255))
    flat(cv, words, UI["navy"])
    bar = line(cv, [(size * 0.36, size * 0.56), (size * 0.88, size * 0.18)], size * 0.06)
    outlined(cv, bar, UI["red"], UI["red_dark"], 3)
    out = cv.result()
    coin = ui.coin(int(size * 0.5))
    out.alpha_composite(coin, (int(size * 0.06), int(size * 0.46)))
    return out


def big_heart(size=220):
    return ui.heart_icon(size)


# --- level map -----------------------------------------------------------------------------------

SEGMENT_W, SEGMENT_H = 1280, 720
GRASS = [rgb("#8ED96B"), rgb("#9ADF74"), rgb("#86D064"), rgb("#A2E27C"), rgb("#93D86E")]


def meadow(index, width=SEGMENT_W, height=SEGMENT_H):
    """One landscape segment: grass with flower dots and bushes, varied by its index, seamless top to bottom."""
    cv = Canvas(width, height)
    flat(cv, rounded_rect(cv, (0, 0, width, height), 0), GRASS[index % len(GRASS)])
    for k in range(40):
        x = (k * 233 + index * 97) % (width - 40) + 20
        y = (k * 151 + index * 61) % (height - 40) + 20
        flat(cv, ellipse(cv, (x, y, x + 46, y + 20)), rgb("#7CCB5C"), 200)
        flat(cv, circle(cv, x + 52, y + 6, 4), (255, 255, 255) if k % 3 else UI["gold"], 230)
    for k in range(6):
        x = (k * 420 + index * 170) % (width - 160) + 40
        y = (k * 260 + index * 90) % (height - 160) + 60
        if abs(x + 60 - width / 2) < 300:
            continue                      # the road runs up the middle
        bush = soften(union(circle(cv, x + 40, y + 50, 40), circle(cv, x + 80, y + 40, 48),
                            circle(cv, x + 120, y + 56, 36)), 2)
        styled(cv, bush, rgb("#4FAE3E"), rgb("#2E6E2A"), outline_width=4, highlight=False)
    return cv.result()


def base_segment():
    """The foot of the map: a meadow with a little village gate the road starts from."""
    cv = Canvas(SEGMENT_W, 360)
    flat(cv, rounded_rect(cv, (0, 0, SEGMENT_W, 360), 0), GRASS[0])
    for k in range(16):
        x = (k * 233) % (SEGMENT_W - 40) + 20
        y = (k * 151) % 320 + 20
        flat(cv, ellipse(cv, (x, y, x + 46, y + 20)), rgb("#7CCB5C"), 200)
    gate = union(rounded_rect(cv, (520, 120, 560, 300), 6), rounded_rect(cv, (720, 120, 760, 300), 6),
                 rounded_rect(cv, (500, 100, 780, 140), 10))
    styled(cv, gate, UI["wood"], UI["ink"], outline_width=4, highlight=False)
    words = text_mask(cv, "Roomvista", font(34), 640, 121)
    flat(cv, words, UI["cream"])
    return cv.result()


def level_plate(colour, dark):
    """A round level button: a glossy disc the level number sits on."""
    cv = Canvas(110, 110)
    styled(cv, circle(cv, 55, 52, 44), colour, dark, outline_width=5)
    return cv.result()


def three_star_bg():
    """The ribbon arc behind a passed level's three stars."""
    cv = Canvas(150, 60)
    arc = soften(polygon(cv, [(8, 44), (30, 14), (75, 4), (120, 14), (142, 44), (118, 36), (75, 28), (32, 36)]), 2)
    outlined(cv, arc, rgb("#FF7EA8"), rgb("#B0385E"), 3)
    return cv.result()


def road_piece():
    """A stretch of sandy road, tiled up the middle of every segment."""
    cv = Canvas(220, 180)
    road = soften(polygon(cv, [(40, 0), (180, 0), (200, 180), (20, 180)]), 4)
    flat(cv, grow(road, 4), rgb("#C9A26A"))
    flat(cv, road, rgb("#F1D9A4"))
    for y in (30, 100, 160):
        flat(cv, ellipse(cv, (80 + (y % 40), y, 110 + (y % 40), y + 10)), rgb("#D8BC84"))
    return cv.result()


def map_lock():
    """The cloud bank above the last level shown, with a padlock: the next chapter opens later."""
    cv = Canvas(520, 280)
    cloud = union(ellipse(cv, (20, 120, 500, 260)), circle(cv, 150, 120, 85), circle(cv, 290, 100, 100),
                  circle(cv, 400, 150, 70))
    flat(cv, blur(shift(cloud, 0, 8), 6), (60, 80, 140), 90)
    flat(cv, cloud, (255, 255, 255))
    shackle = line(cv, [(232, 150), (232, 100), (240, 82), (260, 74), (280, 82), (288, 100), (288, 150)], 14)
    outlined(cv, shackle, rgb("#B8C2D9"), UI["ink"], 3)
    body = rounded_rect(cv, (206, 140, 314, 226), 16)
    styled(cv, body, UI["gold"], UI["gold_dark"], outline_width=4)
    flat(cv, circle(cv, 260, 176, 10), UI["ink"])
    flat(cv, rounded_rect(cv, (255, 178, 265, 204), 3), UI["ink"])
    return cv.result()


PICTURES = {
    **{f"{SHOPS}pack_{i + 1}.png": (lambda r=rows: coin_pile(r)) for i, rows in enumerate(PILES)},
    f"{SHOPS}pack_removead.png": remove_ads_pack,
    f"{SHOPS}heart_big.png": big_heart,
    f"{MAP}seg_base.png": base_segment,
    **{f"{MAP}seg_{i}.png": (lambda i=i: meadow(i)) for i in range(1, 5)},
    f"{MAP}level_blue.png": lambda: level_plate(UI["blue"], UI["blue_dark"]),
    f"{MAP}level_gold.png": lambda: level_plate(UI["gold"], UI["gold_dark"]),
    f"{MAP}level_silver.png": lambda: level_plate(rgb("#C9CCD8"), rgb("#6E7286")),
    f"{MAP}bg_3star.png": three_star_bg,
    f"{MAP}road.png": road_piece,
    f"{MAP}maplock.png": map_lock,
}


def main(argv=None):
    parser = argparse.ArgumentParser(description="Draw the shop and level-map pictures into resources/.")
    parser.add_argument("--resources", default=os.path.join(REPO, "resources"), help="resource root")
    parser.add_argument("only", nargs="*", help="picture paths to draw (default: all)")
    args = parser.parse_args(argv)
    for name, draw in PICTURES.items():
        if args.only and name not in args.only:
            continue
        path = os.path.join(args.resources, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        draw().save(path, optimize=True)
        print(f"shops: {name}")


if __name__ == "__main__":
    main()
