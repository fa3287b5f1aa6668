"""Pictures of the bottom and top layers (oil, marble, ice, honey, ties), the flying planes and the 2x2 pieces."""

import math

from art.paint import (Canvas, add_gloss, blur, circle, cut, darker, ellipse, flat, grow, intersect, lighter,
                       line, outlined, polygon, rgb, rotate_points, rounded_rect, shift, shrink, soften,
                       star_points, styled, union)
from art.pieces import CELL, C, bomb_piece, draw_plane, drop_collectable, pips

HONEY, HONEY_INK = rgb("#FFBF2E"), rgb("#A5570A")
ICE, ICE_INK = rgb("#CFEFFF"), rgb("#4F9AD0")


def oil():
    """A dark, glossy puddle that fills the cell; it spreads, so it reads as a stain, not as a piece."""
    cv = Canvas(CELL, CELL)
    blob = soften(union(circle(cv, C - 18, C - 12, 36), circle(cv, C + 20, C - 8, 34), circle(cv, C - 6, C + 22, 36),
                        circle(cv, C + 24, C + 24, 26), circle(cv, C - 34, C + 30, 14)), 4)
    flat(cv, grow(blob, 3), rgb("#120B1E"))
    flat(cv, blob, rgb("#2D2140"))
    flat(cv, blur(intersect(shrink(blob, 8), shift(blob, 4, 6)), 3), rgb("#4A3866"), 160)
    flat(cv, blur(ellipse(cv, (C - 36, C - 34, C - 6, C - 20)), 1.5), rgb("#B8A8E0"), 170)
    flat(cv, circle(cv, C + 18, C - 18, 4), rgb("#D8CCF5"), 200)
    return cv.result()


def marble(layers):
    """A marble floor tile under the pieces; two layers show a second, darker slab with a gold inlay."""
    cv = Canvas(CELL, CELL)
    tile = rounded_rect(cv, (4, 4, CELL - 4, CELL - 4), 12)
    face = rgb("#EDEFF6") if layers <= 1 else rgb("#B9C2DA")
    flat(cv, grow(tile, 2), rgb("#6B7394"))
    flat(cv, tile, face)
    veins = [[(14, 30), (40, 44), (52, 70), (84, 82), (110, 100)], [(30, 110), (44, 86), (70, 74)],
             [(76, 14), (86, 36), (108, 46)]]
    for v in veins:
        flat(cv, intersect(line(cv, v, 1.8), tile), darker(face, 0.25), 170)
    if layers >= 2:
        inlay = cut(rounded_rect(cv, (16, 16, CELL - 16, CELL - 16), 8), rounded_rect(cv, (22, 22, CELL - 22, CELL - 22), 6))
        flat(cv, inlay, rgb("#E2B33C"), 230)
    flat(cv, intersect(cut(tile, shift(tile, 3, 3)), tile), (255, 255, 255), 160)
    return cv.result()


def frozen(layers):
    """Ice over a piece: thin frost, thicker ice, then a solid block with a snowflake."""
    cv = Canvas(CELL, CELL)
    block = rounded_rect(cv, (5, 5, CELL - 5, CELL - 5), 16)
    alpha = {1: 40, 2: 80}.get(layers, 125)
    flat(cv, cut(grow(block, 2.5), shrink(block, 2)), ICE_INK, 200)
    flat(cv, block, ICE, alpha)
    flat(cv, intersect(cut(block, shift(block, 0, 6)), block), (255, 255, 255), 170)
    flat(cv, polygon(cv, [(14, 40), (40, 14), (52, 14), (14, 52)]), (255, 255, 255), 90)
    flat(cv, polygon(cv, [(74, 108), (108, 74), (108, 82), (82, 108)]), (255, 255, 255), 70)
    if layers >= 2:
        for pts_ in ([(C + 30, 8), (C + 20, 30), (C + 34, 44)], [(8, C + 24), (26, C + 30), (30, C + 46)]):
            flat(cv, line(cv, pts_, 2), ICE_INK, 170)
    if layers >= 3:
        for k in range(3):
            a = math.radians(k * 60)
            d = (28 * math.cos(a), 28 * math.sin(a))
            flat(cv, line(cv, [(CELL - 24 - d[0] * 0.5, 24 - d[1] * 0.5), (CELL - 24 + d[0] * 0.5, 24 + d[1] * 0.5)], 2.6),
                 (255, 255, 255), 230)
    _layer_corner(cv, layers)
    return cv.result()


def _layer_corner(cv, layers):
    for i in range(layers):
        dot = circle(cv, 16 + 11 * i, CELL - 15, 4.2)
        flat(cv, grow(dot, 1.8), ICE_INK)
        flat(cv, dot, (255, 255, 255))


def honey():
    """The still picture of the sticky cover: a round dollop of honey."""
    cv = Canvas(CELL, CELL)
    blob = soften(union(circle(cv, C, C + 4, 44), circle(cv, C - 30, C + 40, 10), circle(cv, C + 22, C + 46, 8)), 3)
    styled(cv, blob, HONEY, HONEY_INK, outline_width=3.5)
    flat(cv, shrink(blob, 12), lighter(HONEY, 0.2), 90)
    return cv.result()


def blob_part_region(cv, name, margin, size=CELL):
    """The region one named quarter part covers: its quarter, cut flat on open sides, rounded at corners.

    Parts: bg_Q (whole quarter), corner_Q (rounded outer corner), edge_SIDE_link_E (flat on SIDE),
    inner_XY (flat on the first side with a small concave fillet that bends into the present neighbour).
    """
    half = size / 2
    quarters = {"lt": (0, 0), "rt": (half, 0), "lb": (0, half), "rb": (half, half)}
    if name.startswith(("bg_", "corner_")):
        q, flat_sides = name[-2:], ""
    elif name.startswith("edge_"):
        _, side, _, end = name.split("_")
        q = {"t": {"l": "lt", "r": "rt"}, "b": {"l": "lb", "r": "rb"},
             "l": {"t": "lt", "b": "lb"}, "r": {"t": "rt", "b": "rb"}}[side[0]][end]
        flat_sides = side[0]
    else:
        code = name[6:]
        q = {"tl": "lt", "tr": "rt", "lt": "lt", "rt": "rt"}[code]
        flat_sides = "t" if code in ("tl", "tr") else code[0]
    x, y = quarters[q]
    region = rounded_rect(cv, (x, y, x + half, y + half), 0)
    if name.startswith("corner_"):
        cx = x + half if q[0] == "l" else x
        cy = y + half if q[1] == "t" else y
        region = intersect(region, circle(cv, cx, cy, half - margin + 0.5))
    keep = {"t": (0, margin, size, size), "b": (0, 0, size, size - margin),
            "l": (margin, 0, size, size), "r": (0, 0, size - margin, size)}
    for side in flat_sides:
        region = intersect(region, rounded_rect(cv, keep[side], 0))
    if name.startswith("inner_"):
        fx = 0 if q[0] == "l" else size
        fy = 0
        inward = margin if fx == 0 else -margin
        corner = rounded_rect(cv, (min(fx, fx + inward), fy, max(fx, fx + inward), fy + margin), 0)
        fillet = cut(corner, circle(cv, fx + inward, fy + margin, margin))
        region = union(region, fillet)
    open_space = cut(rounded_rect(cv, (x, y, x + half, y + half), 0), region)
    return region, open_space


def sticky_part(name):
    """One named part of the sticky cover's blob: see the part table in docs/art.md."""
    cv = Canvas(CELL, CELL)
    region, open_space = blob_part_region(cv, name, 6)
    rim = intersect(grow(open_space, 3), region)
    flat(cv, region, HONEY, 175)
    flat(cv, intersect(grow(open_space, 7), region), lighter(HONEY, 0.35), 170)
    flat(cv, rim, HONEY_INK, 235)
    return cv.result()


STICKY_PARTS = ["bg_lt", "bg_rt", "bg_lb", "bg_rb", "corner_lt", "corner_rt", "corner_lb", "corner_rb",
                "edge_top_link_l", "edge_top_link_r", "edge_bottom_link_l", "edge_bottom_link_r",
                "edge_left_link_t", "edge_left_link_b", "edge_right_link_t", "edge_right_link_b",
                "inner_tl", "inner_tr", "inner_lt", "inner_rt"]


def sticky_inner(layers):
    """The darker honeycomb inside a thick sticky cover: one cell of comb per layer (2 to 7)."""
    size = 144
    cv = Canvas(size, size)
    c = size / 2
    spots = [(0, 0)] + [(math.cos(math.radians(a)) * 34, math.sin(math.radians(a)) * 34) for a in range(-90, 270, 60)]
    for dx, dy in spots[:layers]:
        hexagon = soften(polygon(cv, [(c + dx + 17 * math.cos(math.radians(a)), c + dy + 17 * math.sin(math.radians(a)))
                                      for a in range(0, 360, 60)]), 1.5)
        flat(cv, grow(hexagon, 2), HONEY_INK, 220)
        flat(cv, hexagon, rgb("#E68A0E"), 230)
        flat(cv, shift(shrink(hexagon, 6), -1, -2), lighter(HONEY, 0.3), 120)
    return cv.result()


def tied(layers):
    """Ropes tied over a piece: one diagonal rope per layer, knotted in the middle."""
    cv = Canvas(CELL, CELL)
    rope, ink = rgb("#D9A25B"), rgb("#6B4420")
    paths = [[(12, 12), (CELL - 12, CELL - 12)], [(CELL - 12, 12), (12, CELL - 12)], [(6, C), (CELL - 6, C)]]
    for p in paths[:layers]:
        band = line(cv, p, 13)
        outlined(cv, band, rope, ink, 2.5)
        (x0, y0), (x1, y1) = p
        for k in range(1, 12):
            t = k / 12
            px, py = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            flat(cv, line(cv, [(px - 3, py - 4), (px + 3, py + 4)], 1.8), ink, 150)
    knot = circle(cv, C, C, 13)
    outlined(cv, knot, lighter(rope, 0.1), ink, 3)
    flat(cv, circle(cv, C - 3, C - 4, 4), (255, 240, 210), 200)
    return cv.result()


def grass_tuft():
    """The still picture of grass (shown by candy sources and as the grass goal)."""
    cv = Canvas(CELL, CELL)
    ground = ellipse(cv, (14, C + 18, CELL - 14, C + 42))
    outlined(cv, ground, rgb("#5FB83B"), rgb("#2C6B1B"), 3)
    for x, h, lean in ((30, 50, -8), (46, 66, -4), (61, 76, 0), (76, 64, 5), (92, 48, 9), (38, 36, 6), (84, 34, -6)):
        blade = soften(polygon(cv, [(x - 7, C + 30), (x + lean, C + 30 - h), (x + 7, C + 30)]), 1.2)
        outlined(cv, blade, rgb("#7ED957"), rgb("#2C6B1B"), 2.5)
    flat(cv, circle(cv, 52, C + 8, 5), rgb("#FFE27A"))
    flat(cv, circle(cv, 52, C + 8, 2), rgb("#FF8A3D"))
    return cv.result()


def flying_plane(kind, grass):
    """A paper plane in flight, nose to the right; it carries a line, a bomb, and grass seeds when asked."""
    w, h = 160, 122
    cv = Canvas(w, h)
    cx, cy = 84, C
    if grass:
        for k, (dx, dy) in enumerate(((-58, -10), (-70, 8), (-48, 16))):
            leaf = soften(ellipse(cv, (cx + dx - 9, cy + dy - 4, cx + dx + 9, cy + dy + 4)), 1)
            outlined(cv, leaf.rotate(20 * (k - 1), center=(int((cx + dx) * 4), int((cy + dy) * 4))),
                     rgb("#7ED957"), rgb("#2C6B1B"), 2)
    if kind == "line":
        for dy in (-12, 0, 12):
            flat(cv, line(cv, [(cx - 80, cy + dy), (cx - 36, cy + dy)], 4), rgb("#FF8A3D"), 200)
    draw_plane(cv, cx, cy, 0.9, 0)
    if kind == "bomb":
        from PIL import Image
        small = bomb_piece(64, 0.55)
        layer = Image.new("RGBA", cv.image.size, (0, 0, 0, 0))
        layer.alpha_composite(small.resize((64 * 4, 64 * 4)), (int((cx - 46) * 4), int((cy - 12) * 4)))
        cv.image = Image.alpha_composite(cv.image, layer)
    return cv.result()


# --- 2x2 pieces ------------------------------------------------------------------------------------

def pear_platter():
    """The platter alone (244 x 244); the eight pears are separate pictures laid on it by the layout."""
    size = 2 * CELL
    cv = Canvas(size, size)
    plate = ellipse(cv, (14, 24, size - 14, size - 14))
    flat(cv, blur(shift(grow(plate, 4), 0, 5), 3), (20, 20, 50), 80)
    outlined(cv, plate, rgb("#F4F6FB"), rgb("#5A6A8E"), 4)
    rim = cut(plate, ellipse(cv, (40, 48, size - 40, size - 40)))
    flat(cv, rim, rgb("#DCE3F2"), 255)
    for k in range(16):
        a = math.radians(k * 22.5)
        flat(cv, circle(cv, size / 2 + 100 * math.cos(a), size / 2 + 5 + 92 * math.sin(a), 4), rgb("#7FB2E8"), 230)
    flat(cv, ellipse(cv, (40, 48, size - 40, size - 40)), rgb("#F9FBFF"), 255)
    add_gloss(cv, plate, (40, 34, 130, 70))
    return cv.result()


def pear():
    cv = Canvas(52, 64)
    body = soften(union(circle(cv, 26, 42, 19), circle(cv, 26, 22, 12)), 3)
    styled(cv, body, rgb("#C7DB3C"), rgb("#5F7A12"), outline_width=3, shadow=False)
    stem = line(cv, [(26, 12), (29, 3)], 3.5)
    flat(cv, stem, rgb("#6B4420"))
    leaf = soften(polygon(cv, [(29, 8), (42, 2), (46, 8), (34, 12)]), 1.5)
    outlined(cv, leaf, rgb("#6CCB3B"), rgb("#2F7A1E"), 1.5)
    return cv.result()


def pear_shadow():
    cv = Canvas(52, 24)
    flat(cv, blur(ellipse(cv, (6, 6, 46, 18)), 2), (40, 50, 90), 110)
    return cv.result()


def pear_shade():
    """A soft dent in the plate where a pear lay."""
    cv = Canvas(48, 40)
    flat(cv, blur(ellipse(cv, (6, 8, 42, 32)), 2.5), rgb("#B6C3DE"), 170)
    return cv.result()


def drop_baker():
    """A little oven covering 2x2 cells that bakes golden drops; its two lights are separate pictures."""
    size = 2 * CELL
    cv = Canvas(size, size)
    body = rounded_rect(cv, (16, 30, size - 16, size - 12), 26)
    styled(cv, body, rgb("#FF8F6B"), rgb("#8E2E1A"), outline_width=5)
    top = rounded_rect(cv, (34, 12, size - 34, 44), 12)
    styled(cv, top, rgb("#FFC48A"), rgb("#8E2E1A"), outline_width=4, shadow=False)
    window = rounded_rect(cv, (52, 96, size - 52, size - 36), 22)
    flat(cv, grow(window, 4), rgb("#8E2E1A"))
    flat(cv, window, rgb("#5A2A3A"))
    flat(cv, blur(intersect(circle(cv, size / 2, size - 40, 60), window), 6), rgb("#FFB23E"), 200)
    flat(cv, intersect(polygon(cv, [(70, 96), (110, 96), (70, 150)]), window), (255, 255, 255), 70)
    for x in (64, size - 64):
        flat(cv, grow(circle(cv, x, 68, 13), 3), rgb("#8E2E1A"))
        flat(cv, circle(cv, x, 68, 13), rgb("#6B3324"))
    add_gloss(cv, body, (36, 40, 130, 80))
    return cv.result()


def baker_light(on):
    cv = Canvas(36, 36)
    bulb = circle(cv, 18, 18, 12)
    if on:
        flat(cv, blur(circle(cv, 18, 18, 16), 3), rgb("#FFF08A"), 200)
    outlined(cv, bulb, rgb("#FFE23F") if on else rgb("#7A5A52"), rgb("#5A2A1A"), 2.5)
    if on:
        flat(cv, circle(cv, 14, 14, 4), (255, 255, 255), 230)
    return cv.result()


def apple_under_honey():
    """The apple seen through a single layer of honey (a smaller, honey-tinted apple)."""
    from art.pieces import apple_piece
    from PIL import Image
    apple = apple_piece(0.82)
    tint = Image.new("RGBA", apple.size, HONEY + (0,))
    tint.putalpha(apple.getchannel("A").point(lambda v: v * 60 // 255))
    return Image.alpha_composite(apple, tint)
