"""Piece pictures drawn for 122-point cells: plain pieces, specials, timebombs and middle-layer obstacles."""

import math

from art.paint import (Canvas, add_gloss, blur, circle, cut, darker, drop_points, ellipse, flat, grow,
                       heart_points, intersect, lighter, line, mix, outlined, polygon, rgb, rotate_points,
                       rounded_rect, shift, shrink, soften, star_points, styled, union)
from art.palette import PIECE, PIECE_COLOURS, PIECE_OUTLINE

CELL = 122
C = CELL / 2


# --- plain piece shapes (one per colour, so the colour is never the only clue) ---------------------

def shape_heart(cv, scale=1.0):
    return soften(polygon(cv, heart_points(C, C + 4 * scale, 100 * scale)), 2)


def shape_star(cv, scale=1.0):
    return soften(polygon(cv, star_points(C, C + 4 * scale, 54 * scale, 27 * scale)), 4)


def shape_leaf(cv, scale=1.0):
    r = 56 * scale
    pts = []
    for i in range(61):
        t = math.pi * i / 60
        pts.append((C + r * math.cos(t) * 0.98, C - r * 0.55 * math.sin(t) ** 1.2))
    for i in range(61):
        t = math.pi * i / 60
        pts.append((C - r * math.cos(t) * 0.98, C + r * 0.55 * math.sin(t) ** 1.2))
    return soften(polygon(cv, rotate_points(pts, C, C, -45)), 2)


def shape_drop(cv, scale=1.0):
    return soften(polygon(cv, drop_points(C, C + 14 * scale, 39 * scale, 66 * scale)), 2)


def shape_gem(cv, scale=1.0):
    s = scale
    pts = [(C - 30 * s, C - 38 * s), (C + 30 * s, C - 38 * s), (C + 50 * s, C - 12 * s),
           (C, C + 46 * s), (C - 50 * s, C - 12 * s)]
    return soften(polygon(cv, pts), 3)


def shape_round(cv, scale=1.0):
    return circle(cv, C, C, 44 * scale)


SHAPES = {"red": shape_heart, "yellow": shape_star, "green": shape_leaf, "blue": shape_drop,
          "purple": shape_gem, "cyan": shape_round}


def plain_details(cv, colour, body, scale=1.0):
    """The mark inside each shape that makes it read at a glance (leaf vein, gem facets, ring...)."""
    base, ink = PIECE[colour], PIECE_OUTLINE[colour]
    s = scale
    if colour == "green":
        vein = line(cv, rotate_points([(C - 36 * s, C), (C + 34 * s, C)], C, C, -45), 3.2 * s)
        flat(cv, intersect(vein, shrink(body, 6)), darker(base, 0.32), 200)
    elif colour == "purple":
        top = polygon(cv, [(C - 30 * s, C - 38 * s), (C + 30 * s, C - 38 * s), (C + 50 * s, C - 12 * s),
                           (C - 50 * s, C - 12 * s)])
        flat(cv, intersect(top, body), lighter(base, 0.3), 170)
        mid = polygon(cv, [(C - 18 * s, C - 12 * s), (C + 18 * s, C - 12 * s), (C, C + 46 * s)])
        flat(cv, intersect(mid, body), lighter(base, 0.18), 140)
    elif colour == "cyan":
        ring = cut(circle(cv, C, C, 26 * s), circle(cv, C, C, 18 * s))
        flat(cv, ring, darker(base, 0.22), 160)
    elif colour == "yellow":
        flat(cv, soften(polygon(cv, star_points(C, C + 4 * s, 26 * s, 13 * s)), 2), lighter(base, 0.35), 150)
    elif colour == "red":
        flat(cv, shrink(body, 16 * s), lighter(base, 0.12), 120)
    elif colour == "blue":
        flat(cv, circle(cv, C + 12 * s, C + 28 * s, 9 * s), lighter(base, 0.25), 120)
    return ink


def plain_piece(colour, scale=1.0, size=CELL):
    cv = Canvas(size, size)
    body = SHAPES[colour](cv, scale)
    styled(cv, body, PIECE[colour], PIECE_OUTLINE[colour], outline_width=4.5 * scale)
    plain_details(cv, colour, body, scale)
    add_gloss(cv, body)
    return cv.result()


# --- specials (they carry no colour: warm orange line pieces, navy bomb, white plane, rainbow ball) --

SPECIAL = rgb("#FF8A3D")
SPECIAL_INK = rgb("#A8400F")


def line_piece(vertical):
    """A striped capsule with an arrow at each end, pointing the way it clears."""
    cv = Canvas(CELL, CELL)
    body = rounded_rect(cv, (C - 24, C - 40, C + 24, C + 40), 22)
    arrows = union(polygon(cv, [(C, C - 58), (C + 22, C - 34), (C - 22, C - 34)]),
                   polygon(cv, [(C, C + 58), (C + 22, C + 34), (C - 22, C + 34)]))
    whole = soften(union(body, arrows), 2)
    if not vertical:
        whole = whole.rotate(90)
    styled(cv, whole, SPECIAL, SPECIAL_INK, outline_width=4.5, highlight=False)
    stripes = cv.mask()
    for dx in (-12, 0, 12):
        stripes = union(stripes, line(cv, [(C + dx, C - 30), (C + dx, C + 30)], 5))
    tips = union(polygon(cv, [(C, C - 50), (C + 13, C - 36), (C - 13, C - 36)]),
                 polygon(cv, [(C, C + 50), (C + 13, C + 36), (C - 13, C + 36)]))
    marks = union(stripes, soften(tips, 1))
    if not vertical:
        marks = marks.rotate(90)
    flat(cv, marks, (255, 246, 225), 235)
    add_gloss(cv, whole)
    return cv.result()


def bomb_piece(size=CELL, scale=1.0):
    cv = Canvas(size, size)
    c = size / 2
    s = scale
    c += 3 * s
    fuse_base = rounded_rect(cv, (c + 14 * s, c - 44 * s, c + 34 * s, c - 26 * s), 4 * s)
    body = union(circle(cv, c - 2 * s, c + 6 * s, 40 * s), fuse_base)
    styled(cv, body, rgb("#3B4A8C"), rgb("#141B3D"), outline_width=4.5 * s)
    rope = line(cv, [(c + 26 * s, c - 40 * s), (c + 32 * s, c - 50 * s), (c + 40 * s, c - 48 * s)], 4 * s)
    outlined(cv, rope, rgb("#D9A25B"), rgb("#6B4420"), 2 * s)
    spark = soften(polygon(cv, star_points(c + 40 * s, c - 48 * s, 12 * s, 5 * s, 8)), 0.5)
    flat(cv, blur(circle(cv, c + 40 * s, c - 48 * s, 11 * s), 3 * s), rgb("#FFE27A"), 200)
    flat(cv, spark, rgb("#FFD23F"))
    flat(cv, circle(cv, c + 40 * s, c - 48 * s, 4 * s), (255, 255, 255))
    return cv.result()


def plane_shape(cv, cx, cy, s, heading=-45):
    """A paper plane seen from above, nose along the heading (degrees, 0 = right)."""
    wings = [(cx + 46 * s, cy), (cx - 40 * s, cy - 34 * s), (cx - 24 * s, cy), (cx - 40 * s, cy + 34 * s)]
    fold = [(cx + 46 * s, cy), (cx - 24 * s, cy), (cx - 34 * s, cy + 12 * s)]
    return polygon(cv, rotate_points(wings, cx, cy, heading)), polygon(cv, rotate_points(fold, cx, cy, heading))


def draw_plane(cv, cx, cy, s, heading, tint=(250, 252, 255), ink=rgb("#2F5AA8")):
    wings, fold = plane_shape(cv, cx, cy, s, heading)
    styled(cv, soften(wings, 1.5), tint, ink, outline_width=4 * s, highlight=False)
    flat(cv, fold, rgb("#BFD6F5"), 255)
    crease = line(cv, rotate_points([(cx + 40 * s, cy), (cx - 22 * s, cy)], cx, cy, heading), 1.6 * s)
    flat(cv, crease, ink, 160)
    return wings


def plane_piece():
    cv = Canvas(CELL, CELL)
    disc = circle(cv, C, C, 46)
    flat(cv, grow(disc, 3.5), rgb("#1F6FB8"))
    flat(cv, disc, rgb("#8FD3FF"))
    flat(cv, blur(shift(disc, 0, -6), 4), rgb("#B9E6FF"), 120)
    draw_plane(cv, C + 2, C, 0.92, -30)
    return cv.result()


RAINBOW = [rgb(h) for h in ("#F2424B", "#FF9A2E", "#FFD23F", "#5CC845", "#3A86F0", "#A35BE6")]


def rainbow_piece(size=CELL, scale=1.0):
    cv = Canvas(size, size)
    c = size / 2
    body = circle(cv, c, c, 44 * scale)
    flat(cv, blur(shift(grow(body, 4), 0, 3), 2), (20, 20, 50), 70)
    flat(cv, grow(body, 4 * scale), rgb("#3B2466"))
    for i, colour in enumerate(RAINBOW):
        a0 = math.radians(i * 60 - 90)
        pts = [(c, c)]
        for k in range(13):
            a = a0 + math.radians(60) * k / 12 + 0.35 * math.sin(k / 12 * math.pi)
            pts.append((c + 60 * scale * math.cos(a), c + 60 * scale * math.sin(a)))
        flat(cv, intersect(polygon(cv, pts), body), colour)
    flat(cv, circle(cv, c, c, 19 * scale), (255, 255, 255), 235)
    star = soften(polygon(cv, star_points(c, c + 1 * scale, 15 * scale, 7 * scale)), 1)
    flat(cv, star, rgb("#FFC629"))
    add_gloss(cv, body)
    return cv.result()


# --- timebombs: the colour's shape with a clock face for the countdown drawn by the layout --------

def timebomb_piece(colour):
    cv = Canvas(CELL, CELL)
    body = SHAPES[colour](cv, 1.0)
    styled(cv, body, PIECE[colour], PIECE_OUTLINE[colour], outline_width=4.5, highlight=False)
    cy = C + (10 if colour == "blue" else 6 if colour in ("red", "yellow") else 0)
    face = circle(cv, C, cy, 23)
    flat(cv, grow(face, 4), rgb("#3A2A3A"))
    flat(cv, face, (255, 251, 240))
    for k in range(12):
        a = math.radians(k * 30)
        r0 = 18 if k % 3 else 15
        flat(cv, line(cv, [(C + r0 * math.cos(a), cy + r0 * math.sin(a)),
                           (C + 21 * math.cos(a), cy + 21 * math.sin(a))], 1.6), rgb("#9C8A80"))
    add_gloss(cv, body)
    return cv.result()


# --- layer pips: small dots that count the layers an obstacle has left ----------------------------

def pips(cv, count, y=CELL - 13, colour=(255, 255, 255), ink=rgb("#4A2E1E")):
    gap = 13
    x0 = C - gap * (count - 1) / 2
    for i in range(count):
        dot = circle(cv, x0 + gap * i, y, 4.8)
        flat(cv, grow(dot, 2.0), ink)
        flat(cv, dot, colour)


def new_piece():
    return Canvas(CELL, CELL)


def carpetroll(layers):
    cv = new_piece()
    r = 16 + 4 * min(layers, 5)
    body = rounded_rect(cv, (C - 52, C - r, C + 36, C + r), r * 0.45)
    base, ink = rgb("#C7456E"), rgb("#6E1A3A")
    styled(cv, body, base, ink, outline_width=4, highlight=False)
    for dx in (-38, -16, 6):
        flat(cv, intersect(rounded_rect(cv, (C + dx, C - r, C + dx + 7, C + r), 2), body), rgb("#FFD36B"), 220)
    end = ellipse(cv, (C + 36 - r * 0.75, C - r, C + 36 + r * 0.55, C + r))
    outlined(cv, end, rgb("#E77A9A"), ink, 3)
    spiral = []
    for k in range(60):
        t = k / 59 * 4 * math.pi
        rr = r * 0.8 * (1 - k / 70)
        spiral.append((C + 36 - r * 0.1 + rr * 0.62 * math.cos(t), C + rr * math.sin(t)))
    flat(cv, line(cv, spiral, 2.4, round_ends=False), ink, 200)
    add_gloss(cv, body, (C - 46, C - r + 3, C + 4, C - r * 0.2))
    pips(cv, layers)
    return cv.result()


def apple_piece(scale=1.0):
    cv = new_piece()
    s = scale
    body = soften(union(circle(cv, C - 16 * s, C + 8 * s, 32 * s), circle(cv, C + 16 * s, C + 8 * s, 32 * s),
                        circle(cv, C, C + 16 * s, 30 * s)), 2)
    body = cut(body, circle(cv, C, C - 30 * s, 9 * s))
    styled(cv, body, rgb("#E8363D"), rgb("#8A1424"), outline_width=4 * s)
    stem = line(cv, [(C, C - 18 * s), (C + 4 * s, C - 38 * s)], 5 * s)
    outlined(cv, stem, rgb("#7A4A22"), rgb("#3E240F"), 2 * s)
    leaf = soften(polygon(cv, [(C + 6 * s, C - 32 * s), (C + 26 * s, C - 48 * s), (C + 40 * s, C - 40 * s),
                               (C + 22 * s, C - 26 * s)]), 3 * s)
    outlined(cv, leaf, rgb("#6CCB3B"), rgb("#2F7A1E"), 2.5 * s)
    return cv.result()


STONE, STONE_INK = rgb("#AEB8CF"), rgb("#4B5573")


def cracks(cv, body, count, seed):
    lines_ = [
        [(C - 6, C - 30), (C + 2, C - 14), (C - 8, C - 2), (C + 4, C + 10)],
        [(C + 22, C - 6), (C + 10, C + 6), (C + 18, C + 22)],
        [(C - 26, C + 8), (C - 14, C + 18), (C - 22, C + 32)],
        [(C + 8, C - 34), (C + 18, C - 20)],
    ]
    for pts_ in lines_[seed:seed + count]:
        flat(cv, intersect(line(cv, pts_, 2.6), shrink(body, 3)), STONE_INK, 230)


def sculpture(layers):
    """A stone vase on a plinth; each lost layer adds cracks."""
    cv = new_piece()
    vase = soften(union(ellipse(cv, (C - 30, C - 22, C + 30, C + 30)),
                        rounded_rect(cv, (C - 14, C - 44, C + 14, C - 14), 4),
                        rounded_rect(cv, (C - 22, C - 48, C + 22, C - 38), 4)), 2)
    plinth = rounded_rect(cv, (C - 36, C + 28, C + 36, C + 44), 5)
    styled(cv, plinth, rgb("#8C97B3"), STONE_INK, outline_width=4, highlight=False)
    styled(cv, vase, STONE, STONE_INK, outline_width=4)
    band = intersect(rounded_rect(cv, (C - 40, C - 2, C + 40, C + 6), 2), vase)
    flat(cv, band, rgb("#8C97B3"), 200)
    cracks(cv, vase, 3 - min(layers, 3), 0)
    pips(cv, layers, y=C + 36)
    return cv.result()


def paperbox(layers):
    """A cardboard box; more layers, more tape straps."""
    cv = new_piece()
    body = rounded_rect(cv, (C - 44, C - 36, C + 44, C + 44), 8)
    styled(cv, body, rgb("#E2B477"), rgb("#7E5226"), outline_width=4, highlight=False)
    lid = rounded_rect(cv, (C - 48, C - 46, C + 48, C - 26), 7)
    styled(cv, lid, rgb("#EFC58B"), rgb("#7E5226"), outline_width=4, shadow=False, highlight=False)
    tape = rgb("#FFF0CF")
    if layers >= 1:
        flat(cv, intersect(rounded_rect(cv, (C - 7, C - 46, C + 7, C + 44), 2), union(body, lid)), tape, 230)
    if layers >= 2:
        flat(cv, intersect(rounded_rect(cv, (C - 44, C + 6, C + 44, C + 18), 2), body), tape, 230)
    if layers >= 3:
        flat(cv, intersect(rounded_rect(cv, (C - 44, C - 14, C + 44, C - 4), 2), body), tape, 230)
    add_gloss(cv, union(body, lid), (C - 40, C - 44, C - 4, C - 30))
    pips(cv, layers, y=C + 32)
    return cv.result()


def blocker(layers):
    """A wooden crate with iron bands (one band per layer); it stops line sweeps."""
    cv = new_piece()
    body = rounded_rect(cv, (C - 46, C - 46, C + 46, C + 46), 9)
    styled(cv, body, rgb("#C98A4B"), rgb("#5E3514"), outline_width=4, highlight=False)
    for dy in (-24, 0, 24):
        flat(cv, intersect(line(cv, [(C - 46, C + dy), (C + 46, C + dy)], 1.6), shrink(body, 5)),
             rgb("#8A5526"), 200)
    for i in range(min(layers, 3)):
        x = [C - 28, C + 28, C][i] if layers == 3 else ([C - 20, C + 20][i] if layers == 2 else C)
        band = rounded_rect(cv, (x - 7, C - 46, x + 7, C + 46), 2)
        outlined(cv, intersect(band, body), rgb("#9AA3B8"), rgb("#3C4258"), 2)
        for yy in (C - 34, C + 34):
            flat(cv, circle(cv, x, yy, 2.6), rgb("#3C4258"))
    add_gloss(cv, body, (C - 40, C - 42, C - 2, C - 28))
    return cv.result()


def nut(layers):
    """A walnut: whole shell, cracked, then split."""
    cv = new_piece()
    body = soften(union(ellipse(cv, (C - 38, C - 42, C + 38, C + 40)), circle(cv, C, C - 36, 10)), 3)
    if layers <= 1:
        body = cut(body, polygon(cv, [(C - 4, C - 60), (C + 8, C - 60), (C + 2, C + 50), (C - 8, C + 50)]))
    styled(cv, body, rgb("#C9935A"), rgb("#5A3516"), outline_width=4)
    seam = line(cv, [(C, C - 40), (C + 3, C - 10), (C - 3, C + 14), (C, C + 38)], 2.6)
    flat(cv, intersect(seam, body), rgb("#7A4A22"), 230)
    for dy in (-22, 0, 22):
        for sx in (-1, 1):
            w = line(cv, [(C + sx * 10, C + dy), (C + sx * 22, C + dy + 6), (C + sx * 30, C + dy)], 2)
            flat(cv, intersect(w, shrink(body, 4)), rgb("#9A6634"), 180)
    if layers == 2:
        flat(cv, intersect(line(cv, [(C + 16, C - 30), (C + 8, C - 12), (C + 20, C + 4)], 2.6), body),
             rgb("#4A2A10"), 240)
    pips(cv, layers)
    return cv.result()


GIFT = [rgb("#5CC845"), rgb("#3A86F0"), rgb("#FF6F9C")]   # paper of the last, second and third layer


def giftbox(layers):
    cv = new_piece()
    paper = GIFT[min(layers, 3) - 1]
    body = rounded_rect(cv, (C - 42, C - 24, C + 42, C + 44), 8)
    styled(cv, body, paper, darker(paper, 0.55), outline_width=4, highlight=False)
    lid = rounded_rect(cv, (C - 47, C - 34, C + 47, C - 16), 6)
    styled(cv, lid, lighter(paper, 0.15), darker(paper, 0.55), outline_width=4, shadow=False, highlight=False)
    gold, gold_ink = rgb("#FFD23F"), rgb("#B06E0C")
    outlined(cv, intersect(rounded_rect(cv, (C - 8, C - 34, C + 8, C + 44), 2), union(body, lid)), gold, gold_ink, 1.5)
    bow = union(soften(polygon(cv, [(C, C - 34), (C - 30, C - 54), (C - 30, C - 30)]), 3),
                soften(polygon(cv, [(C, C - 34), (C + 30, C - 54), (C + 30, C - 30)]), 3))
    outlined(cv, bow, gold, gold_ink, 2.5)
    flat(cv, circle(cv, C, C - 36, 7), gold)
    add_gloss(cv, union(body, lid), (C - 40, C - 32, C - 6, C - 20))
    pips(cv, layers, y=C + 30)
    return cv.result()


RIBBON = [rgb("#FF6F9C"), rgb("#A35BE6"), rgb("#3A86F0")]


def ribbon(layers):
    """A ribbon bow; links to neighbouring ribbons are drawn by the ribbon line picture."""
    cv = new_piece()
    colour = RIBBON[min(layers, 3) - 1]
    ink = darker(colour, 0.55)
    loops = union(soften(polygon(cv, [(C, C), (C - 46, C - 30), (C - 46, C + 24)]), 6),
                  soften(polygon(cv, [(C, C), (C + 46, C - 30), (C + 46, C + 24)]), 6))
    tails = union(polygon(cv, [(C - 4, C + 4), (C - 26, C + 48), (C - 12, C + 44), (C - 4, C + 52)]),
                  polygon(cv, [(C + 4, C + 4), (C + 26, C + 48), (C + 12, C + 44), (C + 4, C + 52)]))
    styled(cv, tails, darker(colour, 0.1), ink, outline_width=3.5, highlight=False)
    styled(cv, loops, colour, ink, outline_width=4)
    for sx in (-1, 1):
        flat(cv, intersect(soften(polygon(cv, [(C, C), (C + sx * 34, C - 18), (C + sx * 34, C + 14)]), 4),
                           loops), darker(colour, 0.25), 140)
    knot = circle(cv, C, C, 12)
    styled(cv, knot, lighter(colour, 0.1), ink, outline_width=3, shadow=False)
    pips(cv, layers, y=CELL - 8)
    return cv.result()


def ribbon_line():
    cv = Canvas(30, 96)
    band = rounded_rect(cv, (6, 0, 24, 96), 3)
    outlined(cv, band, rgb("#FF6F9C"), rgb("#8E2450"), 2.5)
    flat(cv, rounded_rect(cv, (10, 0, 13, 96), 1), (255, 255, 255), 120)
    return cv.result()


def drop_collectable(size=CELL, scale=1.0):
    """The collectable: a golden pendant carried down to the exits (not to be mixed up with the blue piece)."""
    cv = Canvas(size, size)
    c = size / 2
    s = scale
    body = soften(polygon(cv, drop_points(c, c + 14 * s, 32 * s, 48 * s)).rotate(180), 2)
    ring = cut(circle(cv, c, c - 44 * s, 10 * s), circle(cv, c, c - 44 * s, 5 * s))
    cap = rounded_rect(cv, (c - 14 * s, c - 38 * s, c + 14 * s, c - 28 * s), 4 * s)
    outlined(cv, ring, rgb("#FFD23F"), rgb("#9A5A0A"), 2.5 * s)
    styled(cv, shift(body, 0, 0), rgb("#FFB22E"), rgb("#9A4F06"), outline_width=4 * s)
    outlined(cv, cap, rgb("#FFE27A"), rgb("#9A5A0A"), 2.5 * s)
    flat(cv, soften(polygon(cv, star_points(c, c + 4 * s, 13 * s, 6 * s)), 1), rgb("#FFF3B0"), 230)
    return cv.result()


def bubble():
    cv = new_piece()
    body = circle(cv, C, C, 50)
    flat(cv, body, rgb("#BDEBFF"), 70)
    flat(cv, cut(body, circle(cv, C, C, 45)), rgb("#7FC9F0"), 220)
    flat(cv, cut(circle(cv, C, C, 46), circle(cv, C + 3, C + 3, 44)), (255, 255, 255), 200)
    flat(cv, blur(ellipse(cv, (C - 34, C - 38, C - 6, C - 20)), 1.5), (255, 255, 255), 200)
    flat(cv, circle(cv, C + 26, C + 26, 4), (255, 255, 255), 200)
    return cv.result()
