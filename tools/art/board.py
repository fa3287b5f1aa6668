"""Board pictures: cell tiles and the board outline, grass, walls, exits, portals, belts, generators, shutters."""

import math

from PIL import Image

from art.paint import (Canvas, add_gloss, blur, circle, cut, darker, ellipse, flat, grow, intersect, lighter,
                       line, outlined, polygon, rgb, rotate_points, rounded_rect, shift, shrink, soften,
                       star_points, styled, union)

CELL = 122
PART = 150                    # board parts are drawn in a 150 x 150 canvas centred on the cell
M = (PART - CELL) / 2         # 14: where the cell starts inside the part canvas
LO, HI = M, PART - M          # cell edges in the canvas

BORDER_PARTS = ["bg", "edge_top", "edge_top_link", "corner_lt", "corner_rt", "inner_tl", "inner_tr",
                "edge_left", "edge_left_link", "inner_lt", "edge_bottom", "edge_bottom_link", "corner_lb",
                "corner_rb", "edge_right", "edge_right_link", "inner_rt"]

NAVY = rgb("#22306A")
CELL_FACE = rgb("#2E4185")
FRAME = rgb("#F2EEFF")
FRAME_INK = rgb("#151C44")
BADGE_FACE = rgb("#24346B")
GOLD_RIM = rgb("#FFC93C")


def _band_rect(side, a, b):
    """The rectangle of a band along one cell side, from a (inward, negative) to b (outward) of the edge."""
    if side == "top":
        return (LO, LO - b, HI, LO - a)
    if side == "bottom":
        return (LO, HI + a, HI, HI + b)
    if side == "left":
        return (LO - b, LO, LO - a, HI)
    return (HI + a, LO, HI + b, HI)


def _corner_rect(corner, a, b):
    x = LO if corner[0] == "l" else HI
    y = LO if corner[1] == "t" else HI
    sx = -1 if corner[0] == "l" else 1
    sy = -1 if corner[1] == "t" else 1
    xs = sorted((x + sx * a, x + sx * b))
    ys = sorted((y + sy * a, y + sy * b))
    return (xs[0], ys[0], xs[1], ys[1]), (x + sx * a, y + sy * a)


def border_region(cv, name, a, b):
    """The mask of one named border part; the band runs from a to b across the cell edge (outward +)."""
    sides = {"top": "top", "bottom": "bottom", "left": "left", "right": "right"}
    if name.startswith("edge_"):
        parts = name.split("_")
        side = parts[1]
        if len(parts) == 2:
            return rounded_rect(cv, _band_rect(side, a, b), 0)
        # a link covers the seam with the next cell's band, at the right or lower end of this band
        w = (b - a)
        if side in ("top", "bottom"):
            y0, y1 = _band_rect(side, a, b)[1::2]
            return rounded_rect(cv, (HI - w * 0.6, y0, HI + w * 0.6, y1), 0)
        x0, x1 = _band_rect(side, a, b)[0::2]
        return rounded_rect(cv, (x0, HI - w * 0.6, x1, HI + w * 0.6), 0)
    if name.startswith("corner_"):
        corner = name[7:]
        box, centre = _corner_rect(corner, a, b)
        return intersect(rounded_rect(cv, box, 0), circle(cv, centre[0], centre[1], b - a))
    if name.startswith("inner_"):
        code = name[6:]
        corner = {"tl": "lt", "tr": "rt", "lt": "lt", "rt": "rt"}[code]
        box, _ = _corner_rect(corner, a, b)
        return rounded_rect(cv, box, 0)
    raise ValueError(name)


def cell_part(name):
    """One part of the cell-border node: the cell tile ("bg") or a piece of the board's outline."""
    cv = Canvas(PART, PART)
    if name == "bg":
        tile = rounded_rect(cv, (LO, LO, HI, HI), 0)
        flat(cv, tile, NAVY, 215)
        flat(cv, rounded_rect(cv, (LO + 3, LO + 3, HI - 3, HI - 3), 12), CELL_FACE, 235)
        flat(cv, intersect(rounded_rect(cv, (LO + 3, LO + 3, HI - 3, HI - 3), 12),
                           cut(rounded_rect(cv, (LO + 3, LO + 3, HI - 3, HI - 3), 12),
                               shift(rounded_rect(cv, (LO + 3, LO + 3, HI - 3, HI - 3), 12), 0, 3))),
             lighter(CELL_FACE, 0.25), 160)
        return cv.result()
    region = border_region(cv, name, 0, 12)
    flat(cv, region, FRAME_INK)
    if name.startswith("corner_"):
        inner = cut(border_region(cv, name, 0, 9.5), border_region(cv, name, 0, 2.5))
    else:
        inner = border_region(cv, name, 2.5, 9.5)
    flat(cv, inner, FRAME)
    return cv.result()


GRASS, GRASS_DARK, GRASS_LIGHT = rgb("#58B33A"), rgb("#2F7A22"), rgb("#86D95E")


def grass_part(name):
    """One part of the grass blob: a lawn tile ("bg") and a darker hedge rim where the grass ends."""
    cv = Canvas(PART, PART)
    if name == "bg":
        tile = rounded_rect(cv, (LO, LO, HI, HI), 0)
        flat(cv, tile, GRASS, 235)
        for k in range(22):
            x = LO + 8 + (k * 37) % (CELL - 16)
            y = LO + 10 + (k * 53) % (CELL - 18)
            blade = polygon(cv, [(x - 3, y + 6), (x + (k % 3 - 1) * 2, y - 6), (x + 3, y + 6)])
            flat(cv, blade, GRASS_LIGHT if k % 2 else darker(GRASS, 0.12), 220)
        return cv.result()
    region = border_region(cv, name, -7, 5)
    flat(cv, region, GRASS_DARK)
    if name.startswith("corner_"):
        light = cut(border_region(cv, name, -7, 2.5), border_region(cv, name, -7, -4.5))
    else:
        light = border_region(cv, name, -4.5, 2.5)
    flat(cv, light, GRASS_LIGHT, 230)
    return cv.result()


def cell_centred(draw):
    cv = Canvas(PART, PART)
    draw(cv)
    return cv.result()


def hole_in():
    """Portal entrance at the lower edge of the cell: pieces fall into it."""
    def draw(cv):
        hole = ellipse(cv, (LO + 14, HI - 16, HI - 14, HI + 10))
        flat(cv, blur(grow(hole, 4), 2), rgb("#B57BFF"), 200)
        outlined(cv, hole, rgb("#1A0F33"), rgb("#8A4FE0"), 3.5)
        flat(cv, ellipse(cv, (LO + 26, HI - 10, HI - 26, HI + 4)), rgb("#3B1F70"), 230)
    return cell_centred(draw)


def hole_out():
    """Portal exit at the upper edge of the cell: pieces come out of it."""
    def draw(cv):
        hole = ellipse(cv, (LO + 14, LO - 10, HI - 14, LO + 16))
        flat(cv, blur(grow(hole, 4), 2), rgb("#7FE0FF"), 200)
        outlined(cv, hole, rgb("#0E2A3A"), rgb("#2FB6E0"), 3.5)
        flat(cv, ellipse(cv, (LO + 26, LO - 4, HI - 26, LO + 10)), rgb("#1A5A78"), 230)
    return cell_centred(draw)


def portal_swirl(colour):
    cv = Canvas(96, 40)
    for k in range(3):
        flat(cv, cut(ellipse(cv, (6 + k * 8, 4 + k * 4, 90 - k * 8, 36 - k * 4)),
                     ellipse(cv, (10 + k * 8, 7 + k * 4, 86 - k * 8, 33 - k * 4))), colour, 220 - k * 50)
    return cv.result()


def drop_out():
    """The exit arrow below a cell where collectables leave the board."""
    def draw(cv):
        arrow = soften(polygon(cv, [(PART / 2 - 18, HI - 2), (PART / 2 + 18, HI - 2), (PART / 2 + 18, HI + 2),
                                    (PART / 2 + 28, HI + 2), (PART / 2, HI + 13), (PART / 2 - 28, HI + 2),
                                    (PART / 2 - 18, HI + 2)]), 1)
        styled(cv, arrow, rgb("#7EE05A"), rgb("#226B16"), outline_width=2.5, highlight=False, shade=False)
    return cell_centred(draw)


def wall(side):
    """A low hedge-and-wood fence on the upper or left edge of a cell; line sweeps and pieces stop at it."""
    def draw(cv):
        if side == "top":
            rail = rounded_rect(cv, (LO - 4, LO - 7, HI + 4, LO + 7), 6)
        else:
            rail = rounded_rect(cv, (LO - 7, LO - 4, LO + 7, HI + 4), 6)
        styled(cv, rail, rgb("#D69A55"), rgb("#5E3514"), outline_width=3, highlight=False)
        for k in range(4):
            t = LO + 14 + k * 31
            post = circle(cv, t, LO, 4) if side == "top" else circle(cv, LO, t, 4)
            flat(cv, post, rgb("#7A4A22"))
        flat(cv, intersect(rail, shift(rail, 0, 2) if side == "top" else shift(rail, 2, 0)), lighter(rgb("#D69A55"), 0.3), 90)
    return cell_centred(draw)


def generator():
    """The badge of a cell that drops special pieces: a flat navy tab with a gold rim on the cell's upper edge,
    half over the board's edge, with room for the tiny icons of the kinds it drops (the layout places them)."""
    def draw(cv):
        c = PART / 2
        tab = rounded_rect(cv, (c - 33, LO - 11, c + 33, LO + 11), 10)
        flat(cv, grow(tab, 3), GOLD_RIM)
        flat(cv, tab, BADGE_FACE)
        flat(cv, rounded_rect(cv, (c - 26, LO - 8, c + 26, LO - 6), 1), lighter(BADGE_FACE, 0.25))
    return cell_centred(draw)


BELT, BELT_DARK, RAIL = rgb("#6C7A99"), rgb("#3E4862"), rgb("#A9B4CC")


def conveyer(kind, arrows=True):
    """Belt pictures (128 x 128): "straight" left to right, "cw" from left turning down, "ccw" from below turning left.

    Without arrows the picture is the bare belt ("cw" and "ccw" are then the same quarter ring), for belt
    layouts that move conveyer_arrow sprites over it.
    """
    cv = Canvas(128, 128)
    if kind == "straight":
        belt = rounded_rect(cv, (0, 18, 128, 110), 0)
        flat(cv, belt, BELT)
        for y0 in (18, 102):
            flat(cv, rounded_rect(cv, (0, y0, 128, y0 + 8), 0), RAIL)
        for x in (14, 56, 98) if arrows else ():
            flat(cv, chevron(cv, x, 64, 0), rgb("#FFD23F"), 220)
    else:
        # a quarter ring round the lower left corner, where the left and the lower belt ends meet
        cx, cy = 0, 128
        outer = circle(cv, cx, cy, 110)
        inner = circle(cv, cx, cy, 18)
        square = rounded_rect(cv, (0, 0, 128, 128), 0)
        flat(cv, intersect(cut(outer, inner), square), BELT)
        flat(cv, intersect(cut(outer, circle(cv, cx, cy, 102)), square), RAIL)
        flat(cv, intersect(cut(circle(cv, cx, cy, 26), inner), square), RAIL)
        for deg in (14, 45, 76) if arrows else ():
            a = math.radians(deg)
            px, py = cx + 64 * math.sin(a), cy - 64 * math.cos(a)
            heading = deg if kind == "cw" else deg + 180
            flat(cv, chevron(cv, px, py, heading), rgb("#FFD23F"), 220)
    return cv.result()


def chevron(cv, x, y, heading):
    pts = [(x - 8, y - 16), (x + 6, y), (x - 8, y + 16), (x - 16, y + 16), (x - 2, y), (x - 16, y - 16)]
    return polygon(cv, rotate_points(pts, x, y, heading))


def conveyer_arrow():
    cv = Canvas(40, 40)
    flat(cv, chevron(cv, 24, 20, 0), rgb("#FFD23F"))
    return cv.result()


SLAT, SLAT_DARK = rgb("#F0C36A"), rgb("#9A6420")


def shutter_back():
    """The still picture of a shutter: rolled-down slats over the cell."""
    cv = Canvas(CELL, CELL)
    frame = rounded_rect(cv, (2, 2, CELL - 2, CELL - 2), 6)
    flat(cv, frame, SLAT_DARK)
    for k in range(6):
        slat = rounded_rect(cv, (6, 6 + k * 19, CELL - 6, 6 + k * 19 + 15), 4)
        flat(cv, slat, SLAT)
        flat(cv, rounded_rect(cv, (8, 7 + k * 19, CELL - 8, 10 + k * 19), 2), lighter(SLAT, 0.4), 200)
    return cv.result()


def shutter_bottom():
    cv = Canvas(CELL, 24)
    bar = rounded_rect(cv, (2, 4, CELL - 2, 20), 6)
    styled(cv, bar, rgb("#C98A4B"), rgb("#5E3514"), outline_width=2.5, highlight=False, shadow=False)
    flat(cv, rounded_rect(cv, (C_ - 12, 9, C_ + 12, 15), 3), rgb("#FFE27A"))
    return cv.result()


C_ = CELL / 2


def shutter_box():
    """The box a shutter chain rolls up into, at the top of the chain."""
    cv = Canvas(CELL + 16, 60)
    box = rounded_rect(cv, (4, 6, CELL + 12, 54), 14)
    styled(cv, box, rgb("#FF8F6B"), rgb("#8E2E1A"), outline_width=3.5)
    flat(cv, rounded_rect(cv, (16, 40, CELL, 48), 3), rgb("#8E2E1A"), 200)
    return cv.result()


def shutter_pattern():
    """The 512 x 512 texture that shutters show in 64 x 64 tiles, so neighbours continue one picture."""
    size = 512
    img = Image.new("RGBA", (size, size))
    px = img.load()
    for y in range(size):
        slat = (y % 32) / 32.0
        shade = 1.0 - 0.22 * abs(slat - 0.45) - (0.25 if y % 32 >= 29 else 0)
        for x in range(size):
            wave = 0.5 + 0.5 * math.sin((x + y * 0.35) / 512 * 2 * math.pi * 2)
            base = (int(240 - 30 * wave), int(196 - 40 * wave), int(110 + 30 * wave))
            px[x, y] = tuple(int(c * shade) for c in base) + (255,)
    return img
