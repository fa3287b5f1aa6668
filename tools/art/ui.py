"""Level-screen and dialog pictures: booster and goal icons, HUD bars, panels, ribbons, buttons, stars, coins."""

import math

from PIL import Image

from art import board, covers, pieces
from art.paint import (Canvas, add_gloss, blur, circle, cut, darker, ellipse, flat, grow, intersect, lighter,
                       line, outlined, polygon, rgb, rotate_points, rounded_rect, shift, shrink, soften,
                       star_points, styled, union)
from art.palette import UI


def scaled(image, size):
    """A picture fitted into a square of the given size, keeping its proportions, centred."""
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    ratio = size / max(image.size)
    small = image.resize((max(1, round(image.width * ratio)), max(1, round(image.height * ratio))), Image.LANCZOS)
    out.alpha_composite(small, ((size - small.width) // 2, (size - small.height) // 2))
    return out


def layered(size, *images_and_offsets):
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    for image, (x, y) in images_and_offsets:
        out.alpha_composite(image, (int(x), int(y)))
    return out


# --- stars and coins -----------------------------------------------------------------------------

def star(size, filled=True):
    cv = Canvas(size, size)
    c = size / 2
    shape = soften(polygon(cv, star_points(c, c + size * 0.04, size * 0.46, size * 0.22)), size * 0.03)
    if filled:
        styled(cv, shape, UI["gold"], UI["gold_dark"], outline_width=size * 0.04)
    else:
        flat(cv, grow(shape, size * 0.04), rgb("#5A4A7A"), 220)
        flat(cv, shape, rgb("#8F86B0"), 230)
        flat(cv, shift(shrink(shape, size * 0.06), 0, size * 0.02), rgb("#7A7099"), 230)
    return cv.result()


def coin(size, room=False):
    """A gold coin; room coins carry a little house instead of a star."""
    cv = Canvas(size, size)
    c = size / 2
    disc = circle(cv, c, c, size * 0.44)
    styled(cv, disc, UI["gold"], UI["gold_dark"], outline_width=size * 0.04)
    flat(cv, cut(circle(cv, c, c, size * 0.34), circle(cv, c, c, size * 0.29)), UI["gold_dark"], 150)
    if room:
        house = soften(polygon(cv, [(c, c - size * 0.22), (c + size * 0.2, c - size * 0.03), (c + size * 0.13, c - size * 0.03),
                                    (c + size * 0.13, c + size * 0.18), (c - size * 0.13, c + size * 0.18),
                                    (c - size * 0.13, c - size * 0.03), (c - size * 0.2, c - size * 0.03)]), size * 0.01)
        flat(cv, house, rgb("#FF8A3D"))
        flat(cv, rounded_rect(cv, (c - size * 0.04, c + size * 0.05, c + size * 0.04, c + size * 0.18), 1), rgb("#8A3A08"))
    else:
        flat(cv, soften(polygon(cv, star_points(c, c + size * 0.02, size * 0.2, size * 0.09)), size * 0.01), lighter(UI["gold"], 0.5))
    add_gloss(cv, disc)
    return cv.result()


def heart_icon(size):
    cv = Canvas(size, size)
    from art.paint import heart_points
    shape = soften(polygon(cv, heart_points(size / 2, size / 2 + size * 0.04, size * 0.82)), size * 0.02)
    styled(cv, shape, UI["red"], UI["red_dark"], outline_width=size * 0.04)
    return cv.result()


# --- buttons and panels --------------------------------------------------------------------------

BUTTON_COLOURS = {"green": ("green", "green_dark"), "orange": ("orange", "orange_dark"),
                  "blue": ("blue", "blue_dark"), "red": ("red", "red_dark"), "grey": ("grey", "grey_dark")}


def button(width, height, colour, pressed=False):
    """A chunky rounded button with a darker base (its "depth"); pressed buttons sit lower."""
    face, ink = UI[BUTTON_COLOURS[colour][0]], UI[BUTTON_COLOURS[colour][1]]
    cv = Canvas(width, height)
    r = height * 0.38
    depth = 0 if pressed else height * 0.08
    base = rounded_rect(cv, (4, 4 + height * 0.08, width - 4, height - 4), r)
    top = rounded_rect(cv, (4, 4 + height * 0.08 - depth, width - 4, height - 4 - depth), r)
    flat(cv, grow(base, 3), darker(ink, 0.3))
    flat(cv, base, ink)
    flat(cv, grow(top, 0.1), ink)
    flat(cv, shrink(top, 3), face if not pressed else darker(face, 0.1))
    shine = intersect(shrink(top, 8), rounded_rect(cv, (14, 8, width - 14, height * 0.42 - depth), r * 0.6))
    flat(cv, shine, (255, 255, 255), 90)
    return cv.result()


def round_button(size, colour, pressed=False):
    face, ink = UI[BUTTON_COLOURS[colour][0]], UI[BUTTON_COLOURS[colour][1]]
    cv = Canvas(size, size)
    depth = 0 if pressed else size * 0.06
    base = circle(cv, size / 2, size / 2 + size * 0.03, size * 0.44)
    top = circle(cv, size / 2, size / 2 + size * 0.03 - depth, size * 0.44)
    flat(cv, grow(base, 2.5), darker(ink, 0.3))
    flat(cv, base, ink)
    flat(cv, shrink(top, 2.5), face if not pressed else darker(face, 0.1))
    flat(cv, intersect(shrink(top, 7), ellipse(cv, (size * 0.2, size * 0.1, size * 0.8, size * 0.45))), (255, 255, 255), 90)
    return cv.result()


def panel(width, height):
    """The dialog panel: cream face, sandy inner border, warm wooden rim."""
    cv = Canvas(width, height)
    outer = rounded_rect(cv, (6, 6, width - 6, height - 6), 42)
    flat(cv, blur(shift(outer, 0, 6), 5), (20, 20, 50), 90)
    flat(cv, grow(outer, 3), UI["ink"])
    flat(cv, outer, UI["wood"])
    flat(cv, rounded_rect(cv, (16, 16, width - 16, height - 16), 34), UI["sand"])
    face = rounded_rect(cv, (26, 26, width - 26, height - 26), 28)
    flat(cv, face, UI["cream"])
    flat(cv, intersect(face, cut(face, shift(face, 0, 6))), darker(UI["sand"], 0.1), 160)
    flat(cv, intersect(cut(outer, shift(outer, 0, 4)), outer), lighter(UI["wood"], 0.4), 200)
    return cv.result()


def inner_panel(width, height):
    """A recessed box on a panel (holds goals, boosters, prices)."""
    cv = Canvas(width, height)
    box = rounded_rect(cv, (3, 3, width - 3, height - 3), min(24, height * 0.3))
    flat(cv, box, rgb("#F3DDB5"))
    flat(cv, intersect(box, cut(box, shift(box, 0, 5))), rgb("#D9B98A"), 220)
    flat(cv, cut(grow(box, 0.1), shrink(box, 2)), rgb("#D2AE7C"))
    return cv.result()


def ribbon_banner(width, height, colour=UI["pink"]):
    """The title ribbon of a dialog, with folded tails."""
    cv = Canvas(width, height)
    ink = darker(colour, 0.55)
    tail_w = width * 0.14
    for sx in (-1, 1):
        x_out = 0 if sx < 0 else width
        x_in = tail_w * 1.3 if sx < 0 else width - tail_w * 1.3
        tail = polygon(cv, [(x_out + (8 if sx < 0 else -8), height * 0.3), (x_in, height * 0.3), (x_in, height * 0.92),
                            (x_out + (8 if sx < 0 else -8), height * 0.92), (x_out + (tail_w * 0.55 if sx < 0 else -tail_w * 0.55), height * 0.61)])
        styled(cv, soften(tail, 1), darker(colour, 0.2), ink, outline_width=3, highlight=False, shadow=False)
    band = soften(polygon(cv, [(tail_w, height * 0.12), (width - tail_w, height * 0.12), (width - tail_w, height * 0.76),
                               (width / 2, height * 0.84), (tail_w, height * 0.76)]), 3)
    styled(cv, band, colour, ink, outline_width=4, highlight=False)
    flat(cv, intersect(band, rounded_rect(cv, (tail_w, height * 0.12, width - tail_w, height * 0.3), 2)), lighter(colour, 0.35), 150)
    return cv.result()


def bar(width, height, colour, ink):
    cv = Canvas(width, height)
    shape = rounded_rect(cv, (2, 2, width - 2, height - 2), height / 2 - 2)
    flat(cv, shape, ink)
    flat(cv, shrink(shape, 2.5), colour)
    flat(cv, intersect(shrink(shape, 4), rounded_rect(cv, (6, 4, width - 6, height * 0.45), height / 4)), (255, 255, 255), 110)
    return cv.result()


def hud_bar(width, height, bottom=False):
    """The navy HUD strip behind goals, moves and score (or the boosters)."""
    cv = Canvas(width, height)
    if bottom:
        shape = rounded_rect(cv, (6, 10, width - 6, height + 60), 44)
    else:
        shape = rounded_rect(cv, (6, -60, width - 6, height - 10), 44)
    flat(cv, blur(shift(shape, 0, 4), 4), (10, 10, 30), 110)
    flat(cv, grow(shape, 3), rgb("#151C44"))
    flat(cv, shape, rgb("#2E4185"))
    flat(cv, shrink(shape, 8), rgb("#3B52A0"))
    flat(cv, intersect(shrink(shape, 8), cut(shrink(shape, 8), shift(shrink(shape, 8), 0, 5))), rgb("#5E78C8"), 180)
    return cv.result()


def badge(size, colour, ink, symbol=None):
    cv = Canvas(size, size)
    disc = circle(cv, size / 2, size / 2, size * 0.42)
    flat(cv, grow(disc, 2.5), ink)
    flat(cv, disc, colour)
    flat(cv, intersect(disc, ellipse(cv, (size * 0.2, size * 0.12, size * 0.8, size * 0.45))), (255, 255, 255), 90)
    if symbol == "plus":
        c = size / 2
        flat(cv, union(rounded_rect(cv, (c - size * 0.22, c - size * 0.07, c + size * 0.22, c + size * 0.07), 2),
                       rounded_rect(cv, (c - size * 0.07, c - size * 0.22, c + size * 0.07, c + size * 0.22), 2)), (255, 255, 255))
    return cv.result()


# --- symbols drawn on buttons ----------------------------------------------------------------------

def symbol(name, size=72, colour=(255, 255, 255), ink=UI["ink"]):
    """Simple white symbols with a dark outline: play, retry, home, close, settings, music, sound, lock, check."""
    cv = Canvas(size, size)
    c = size / 2
    s = size / 72
    if name == "play":
        shape = soften(polygon(cv, [(c - 16 * s, c - 22 * s), (c + 24 * s, c), (c - 16 * s, c + 22 * s)]), 3 * s)
    elif name == "pause":
        shape = union(rounded_rect(cv, (c - 18 * s, c - 20 * s, c - 5 * s, c + 20 * s), 3 * s),
                      rounded_rect(cv, (c + 5 * s, c - 20 * s, c + 18 * s, c + 20 * s), 3 * s))
    elif name == "close":
        shape = union(line(cv, [(c - 16 * s, c - 16 * s), (c + 16 * s, c + 16 * s)], 10 * s),
                      line(cv, [(c + 16 * s, c - 16 * s), (c - 16 * s, c + 16 * s)], 10 * s))
    elif name == "check":
        shape = line(cv, [(c - 20 * s, c + 2 * s), (c - 6 * s, c + 16 * s), (c + 20 * s, c - 14 * s)], 11 * s)
    elif name == "retry":
        ring = cut(circle(cv, c, c, 22 * s), circle(cv, c, c, 12 * s))
        ring = cut(ring, polygon(cv, [(c, c), (c + 30 * s, c - 30 * s), (c + 30 * s, c)]))
        shape = union(ring, polygon(cv, [(c + 10 * s, c - 26 * s), (c + 30 * s, c - 10 * s), (c + 8 * s, c - 2 * s)]))
    elif name == "home":
        shape = soften(polygon(cv, [(c, c - 24 * s), (c + 26 * s, c), (c + 17 * s, c), (c + 17 * s, c + 22 * s),
                                    (c - 17 * s, c + 22 * s), (c - 17 * s, c), (c - 26 * s, c)]), 2 * s)
        shape = cut(shape, rounded_rect(cv, (c - 6 * s, c + 6 * s, c + 6 * s, c + 23 * s), 2 * s))
    elif name == "settings":
        teeth = union(*[polygon(cv, rotate_points([(c - 6 * s, c - 27 * s), (c + 6 * s, c - 27 * s), (c + 8 * s, c - 14 * s),
                                                   (c - 8 * s, c - 14 * s)], c, c, k * 45)) for k in range(8)])
        shape = cut(union(teeth, circle(cv, c, c, 19 * s)), circle(cv, c, c, 8 * s))
    elif name in ("music", "music_off"):
        shape = union(circle(cv, c - 12 * s, c + 14 * s, 9 * s), circle(cv, c + 14 * s, c + 9 * s, 9 * s),
                      rounded_rect(cv, (c - 8 * s, c - 22 * s, c - 2 * s, c + 14 * s), 1),
                      rounded_rect(cv, (c + 17 * s, c - 26 * s, c + 23 * s, c + 9 * s), 1),
                      polygon(cv, [(c - 8 * s, c - 22 * s), (c + 23 * s, c - 28 * s), (c + 23 * s, c - 18 * s), (c - 8 * s, c - 12 * s)]))
    elif name in ("sound", "sound_off"):
        right = rounded_rect(cv, (c + 6 * s, 0, size, size), 0)
        waves = union(cut(circle(cv, c + 2 * s, c, 26 * s), circle(cv, c + 2 * s, c, 20 * s)),
                      cut(circle(cv, c + 2 * s, c, 15 * s), circle(cv, c + 2 * s, c, 9 * s)))
        shape = union(polygon(cv, [(c - 26 * s, c - 9 * s), (c - 14 * s, c - 9 * s), (c, c - 22 * s),
                                   (c, c + 22 * s), (c - 14 * s, c + 9 * s), (c - 26 * s, c + 9 * s)]),
                      intersect(waves, right))
    elif name == "lock":
        shape = union(rounded_rect(cv, (c - 20 * s, c - 4 * s, c + 20 * s, c + 24 * s), 6 * s),
                      cut(cut(circle(cv, c, c - 8 * s, 16 * s), circle(cv, c, c - 8 * s, 9 * s)),
                          rounded_rect(cv, (c - 30 * s, c - 6 * s, c + 30 * s, c + 30 * s), 0)),
                      rounded_rect(cv, (c - 16 * s, c - 10 * s, c - 9 * s, c), 0), rounded_rect(cv, (c + 9 * s, c - 10 * s, c + 16 * s, c), 0))
    elif name == "plus":
        shape = union(rounded_rect(cv, (c - 22 * s, c - 7 * s, c + 22 * s, c + 7 * s), 3 * s),
                      rounded_rect(cv, (c - 7 * s, c - 22 * s, c + 7 * s, c + 22 * s), 3 * s))
    else:
        raise ValueError(name)
    flat(cv, blur(shift(grow(shape, 3 * s), 0, 2 * s), 1), (0, 0, 0), 60)
    flat(cv, grow(shape, 3 * s), ink)
    flat(cv, shape, colour)
    if name.endswith("_off"):
        slash = line(cv, [(c - 26 * s, c - 26 * s), (c + 26 * s, c + 26 * s)], 8 * s)
        flat(cv, grow(slash, 3 * s), ink)
        flat(cv, slash, UI["red"])
    return cv.result()


# --- booster icons ----------------------------------------------------------------------------------

def hammer_icon(size):
    cv = Canvas(size, size)
    s = size / 110
    handle = polygon(cv, rotate_points([(50 * s, 40 * s), (60 * s, 40 * s), (60 * s, 100 * s), (50 * s, 100 * s)], 55 * s, 55 * s, 35))
    styled(cv, soften(handle, 2 * s), rgb("#D69A55"), rgb("#5E3514"), outline_width=3.5 * s, highlight=False)
    head = rounded_rect(cv, (24 * s, 18 * s, 86 * s, 46 * s), 8 * s).rotate(-35, center=(55 * s * 4, 55 * s * 4))
    styled(cv, head, rgb("#B8C2D9"), rgb("#3C4258"), outline_width=3.5 * s)
    return cv.result()


def shuffle_icon(size):
    cv = Canvas(size, size)
    c = size / 2
    s = size / 110
    for k, colour in enumerate((rgb("#4AA6FF"), rgb("#FF9A2E"))):
        arc = []
        for i in range(31):
            a = math.radians(200 + 140 * i / 30 + 180 * k)
            arc.append((c + 36 * s * math.cos(a), c + 36 * s * math.sin(a)))
        band = line(cv, arc, 12 * s)
        a = math.radians(340 + 180 * k)
        tip = (c + 36 * s * math.cos(a), c + 36 * s * math.sin(a))
        head = polygon(cv, rotate_points([(tip[0] - 14 * s, tip[1] - 16 * s), (tip[0] + 14 * s, tip[1]), (tip[0] - 14 * s, tip[1] + 16 * s)],
                                         tip[0], tip[1], math.degrees(a) + 90))
        outlined(cv, soften(union(band, head), 1.5 * s), colour, darker(colour, 0.55), 3.5 * s)
    return cv.result()


def booster_icons(size=110):
    plane = scaled(pieces.plane_piece(), size)
    line_v = pieces.line_piece(True)
    line_h = pieces.line_piece(False)
    icons = {
        "hammer": hammer_icon(size),
        "shuffle": shuffle_icon(size),
        "cross": layered(size, (scaled(line_h, size), (0, 0)), (scaled(line_v, size), (0, 0))),
        "bomb": scaled(pieces.bomb_piece(), size),
        "rainbow": scaled(pieces.rainbow_piece(), size),
        "start1": layered(size, (scaled(line_h, int(size * 0.72)), (0, size * 0.02)),
                          (scaled(pieces.bomb_piece(), int(size * 0.66)), (size * 0.34, size * 0.32))),
        "start2": scaled(pieces.rainbow_piece(), size),
        "start3": layered(size, (scaled(plane, int(size * 0.7)), (0, 0)), (scaled(plane, int(size * 0.7)), (size * 0.3, size * 0.3))),
    }
    return icons


# --- goal icons ----------------------------------------------------------------------------------

def goal_icons(size=96):
    p = pieces
    two = lambda a, b: layered(size, (scaled(a, int(size * 0.74)), (0, 0)), (scaled(b, int(size * 0.74)), (size * 0.26, size * 0.26)))  # noqa: E731
    icons = {colour_name: scaled(p.plain_piece(colour), size) for colour_name, colour in
             (("red", "red"), ("yellow", "yellow"), ("green", "green"), ("blue", "blue"), ("pink", "purple"), ("cyan", "cyan"))}
    icons.update({
        "linear": two(p.line_piece(True), p.line_piece(False)),
        "bomb": scaled(p.bomb_piece(), size),
        "plane": scaled(p.plane_piece(), size),
        "rainbow": scaled(p.rainbow_piece(), size),
        "special": special_mix(size),
        "apple": scaled(p.apple_piece(), size),
        "pear": scaled(covers.pear(), size),
        "sculpture": scaled(p.sculpture(1).crop((0, 0, 122, 108)), size),
        "paperbox": scaled(p.paperbox(1), size),
        "drop": scaled(p.drop_collectable(), size),
        "blocker": scaled(p.blocker(1), size),
        "nut": scaled(p.nut(3).crop((0, 0, 122, 104)), size),
        "bubble": scaled(p.bubble(), size),
        "grass": scaled(covers.grass_tuft(), size),
        "gold": scaled(covers.oil(), size),
        "tied": scaled(covers.tied(2), size),
        "frozen": scaled(covers.frozen(3), size),
        "hvmix": layered(size, (scaled(p.line_piece(False), size), (0, 0)), (scaled(p.line_piece(True), size), (0, 0))),
        "linebomb": two(p.line_piece(False), p.bomb_piece()),
        "bigbomb": two(p.bomb_piece(), p.bomb_piece()),
        "marble": scaled(covers.marble(1), size),
    })
    return icons


def special_mix(size):
    p = pieces
    return layered(size, (scaled(p.line_piece(True), int(size * 0.6)), (0, size * 0.05)),
                   (scaled(p.bomb_piece(), int(size * 0.6)), (size * 0.4, 0)),
                   (scaled(p.rainbow_piece(), int(size * 0.6)), (size * 0.2, size * 0.4)))


def level_indicator():
    """The pin above the current level on the map."""
    cv = Canvas(72, 96)
    pin = soften(union(circle(cv, 36, 34, 28), polygon(cv, [(14, 46), (58, 46), (36, 90)])), 2)
    styled(cv, pin, UI["red"], UI["red_dark"], outline_width=3.5)
    flat(cv, circle(cv, 36, 34, 12), (255, 255, 255))
    return cv.result()


def loading_bar_fill(width, height):
    return bar(width, height, UI["green"], UI["green_dark"])
