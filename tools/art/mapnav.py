"""Level-map pictures: chapter landmarks, the level plate, roads, divider line and the background slice."""

import math

from art.paint import (Canvas, blur, circle, cut, darker, ellipse, flat, grow, intersect, lighter, line, outlined,
                       polygon, rgb, rounded_rect, shift, shrink, soften, star_points, styled, union)
from art.palette import UI


def landmark(index, size=120):
    """Round chapter badges: 1 cottage, 2 tree, 3 fountain, 4 lighthouse, 5 castle."""
    cv = Canvas(size, size)
    c = size / 2
    disc = circle(cv, c, c, 54)
    styled(cv, disc, [rgb("#FFB86B"), rgb("#8ED96B"), rgb("#7CC8F5"), rgb("#FF8FA8"), rgb("#C3A0F0")][index - 1],
           UI["ink"], outline_width=4, highlight=False)
    flat(cv, circle(cv, c, c, 44), (255, 250, 238), 230)
    ink = UI["ink"]
    if index == 1:
        roof = soften(polygon(cv, [(c, c - 30), (c + 32, c - 2), (c - 32, c - 2)]), 2)
        walls = rounded_rect(cv, (c - 22, c - 4, c + 22, c + 28), 3)
        outlined(cv, walls, rgb("#FFE3B0"), ink, 3)
        outlined(cv, roof, UI["red"], ink, 3)
        outlined(cv, rounded_rect(cv, (c - 6, c + 8, c + 6, c + 28), 2), rgb("#B06A2E"), ink, 2)
    elif index == 2:
        outlined(cv, rounded_rect(cv, (c - 6, c + 4, c + 6, c + 32), 2), rgb("#9A6634"), ink, 3)
        crown = soften(union(circle(cv, c, c - 12, 22), circle(cv, c - 18, c + 2, 15), circle(cv, c + 18, c + 2, 15)), 2)
        outlined(cv, crown, UI["green"], ink, 3)
        for x, y in ((c - 8, c - 16), (c + 10, c - 4), (c - 14, c + 4)):
            flat(cv, circle(cv, x, y, 4), UI["red"])
    elif index == 3:
        basin = ellipse(cv, (c - 32, c + 6, c + 32, c + 30))
        outlined(cv, basin, rgb("#B8C2D9"), ink, 3)
        flat(cv, ellipse(cv, (c - 26, c + 9, c + 26, c + 22)), UI["blue"])
        outlined(cv, rounded_rect(cv, (c - 5, c - 14, c + 5, c + 12), 2), rgb("#B8C2D9"), ink, 2.5)
        for dx in (-1, 1):
            jet = line(cv, [(c, c - 18), (c + dx * 14, c - 30), (c + dx * 24, c - 4)], 4)
            flat(cv, jet, UI["sky"])
    elif index == 4:
        tower = polygon(cv, [(c - 14, c + 30), (c - 9, c - 18), (c + 9, c - 18), (c + 14, c + 30)])
        outlined(cv, tower, (255, 255, 255), ink, 3)
        for y in (c - 6, c + 14):
            flat(cv, intersect(tower, rounded_rect(cv, (c - 20, y, c + 20, y + 8), 0)), UI["red"])
        outlined(cv, rounded_rect(cv, (c - 12, c - 30, c + 12, c - 18), 3), UI["gold"], ink, 2.5)
        flat(cv, blur(polygon(cv, [(c + 10, c - 26), (c + 44, c - 40), (c + 44, c - 12)]), 1), UI["gold"], 150)
    else:
        keep = union(rounded_rect(cv, (c - 30, c - 6, c + 30, c + 30), 2), rounded_rect(cv, (c - 12, c - 26, c + 12, c + 30), 2))
        for x in (c - 30, c - 18, c + 6, c + 18):
            keep = union(keep, rounded_rect(cv, (x, c - 14, x + 8, c - 4), 1))
        outlined(cv, keep, rgb("#D9C9F2"), ink, 3)
        flat(cv, rounded_rect(cv, (c - 6, c + 12, c + 6, c + 30), 5), rgb("#7A5AA8"))
        flag = polygon(cv, [(c, c - 40), (c + 18, c - 34), (c, c - 28)])
        outlined(cv, flag, UI["red"], ink, 2)
        flat(cv, line(cv, [(c, c - 40), (c, c - 26)], 2.5), ink)
    return cv.result()


def map_level():
    """The plate that carries a chapter's last level number."""
    cv = Canvas(150, 84)
    plate = rounded_rect(cv, (6, 8, 144, 76), 30)
    styled(cv, plate, UI["blue"], UI["blue_dark"], outline_width=4, highlight=False)
    flat(cv, rounded_rect(cv, (18, 16, 132, 38), 12), (255, 255, 255), 70)
    return cv.result()


def map_line():
    cv = Canvas(300, 20)
    for k in range(12):
        flat(cv, rounded_rect(cv, (6 + k * 24, 7, 20 + k * 24, 13), 3), (255, 255, 255), 200)
    return cv.result()


def map_road(reached, variant):
    """One 220-point stretch of winding road between chapters (a and b curve opposite ways)."""
    cv = Canvas(160, 220)
    sign = 1 if variant == "a" else -1
    path = [(80 + sign * 40 * math.sin(math.pi * (k / 20)), 220 - 11 * k) for k in range(21)]
    edge = rgb("#A07A4A") if reached else rgb("#8A8FA3")
    face = rgb("#F2CF7A") if reached else rgb("#C9CDD8")
    flat(cv, line(cv, path, 36), edge)
    flat(cv, line(cv, path, 28), face)
    for k in range(1, 20, 3):
        x, y = path[k]
        flat(cv, circle(cv, x, y, 3.5), (255, 255, 255), 200)
    return cv.result()


def slide_scene_slice():
    """A strip of meadow that tiles upwards behind the chapter list."""
    cv = Canvas(340, 128)
    flat(cv, rounded_rect(cv, (0, 0, 340, 128), 0), rgb("#8ED96B"))
    for k in range(14):
        x = (k * 83) % 330 + 5
        y = (k * 47) % 118 + 5
        flat(cv, ellipse(cv, (x, y, x + 26, y + 12)), rgb("#7CCB5C"), 220)
        flat(cv, circle(cv, x + 30, y + 4, 2.5), (255, 255, 255) if k % 2 else UI["gold"], 220)
    return cv.result()
