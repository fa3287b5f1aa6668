"""Room fixtures: walls, floors, windows, curtains, rugs, frames, kitchen and bathroom pieces, in three shapes."""

import math

from art.rooms_furniture import kind, legs
from art.rooms_paint import darker, intersect, lighter, rgb, union

WHITE = rgb("#F7F4EE")
GLASS = rgb("#BFE4F7")


def tone(c):
    """A pattern colour that shows on c: a little darker on light colours, lighter on the others."""
    return darker(c, 0.12) if sum(c) > 640 else lighter(c, 0.3)


# --- walls and floors ----------------------------------------------------------------------------

@kind("walls")
def walls(p, v, c, c2, pat):
    shell = getattr(p, "shell", "indoor")
    whole = p.rect(0, 0, 1, 1)
    if shell == "attic":
        whole = p.poly([(0, 0.55), (0.3, 0.0), (0.7, 0.0), (1, 0.55), (1, 1), (0, 1)])
    if shell == "greenhouse":
        p.fill(whole, rgb("#DDF3FA"))
        p.fill(p.ell(-0.2, 0.55, 0.6, 1.4), rgb("#9AD77E"), 200)
        p.fill(p.ell(0.4, 0.6, 1.3, 1.5), rgb("#86CB6A"), 200)
        cols = 8 if v == 1 else 6
        for k in range(cols + 1):
            x = k / cols
            p.body(p.rect(x - 0.006, 0, x + 0.006, 1), c)
        rows = [0.3, 0.62] if v != 3 else [0.2, 0.45, 0.7]
        for y in rows:
            p.body(p.rect(0, y - 0.008, 1, y + 0.008), c)
        if v == 2:
            for k in range(cols):
                p.body(p.poly([(k / cols, 0.0), ((k + 0.5) / cols, -0.0), ((k + 0.5) / cols, 0.08), (k / cols, 0.0)]), c)
        p.fill(p.rect(0, 0.0, 1, 0.05), darker(c, 0.1))
        return
    p.fill(whole, c)
    top = 0.0 if shell != "attic" else 0.0
    if v == 1:
        light = sum(c) > 640
        p.pattern(whole, pat or "stripes", darker(c, 0.1) if light else (lighter(c, 0.3) if pat != "flowers" else WHITE), 1.0, 170)
        if light:
            p.fill(p.rect(0, 0.5, 1, 0.58), c2)
    elif v == 2:
        upper = p.rect(0, top, 1, 0.62)
        p.pattern(upper, pat or "flowers", c2 if pat in ("flowers", "lemons", "stars", "notes") else tone(c), 0.9, 190)
        p.fill(p.rect(0, 0.62, 1, 1), darker(c, 0.12))
        p.body(p.rect(0, 0.6, 1, 0.64), WHITE)
    else:
        p.pattern(p.rect(0, top, 1, 0.55), pat or "dots", tone(c), 1.2, 160)
        lower = p.rect(0, 0.55, 1, 1)
        p.fill(lower, lighter(c, 0.15))
        p.pattern(lower, "panels", darker(c, 0.2), 1.0, 200)
        p.body(p.rect(0, 0.53, 1, 0.57), darker(c, 0.2))
    if shell == "attic":
        for side in (0, 1):
            pts = [(0, 0.55), (0.3, 0.0)] if side == 0 else [(1, 0.55), (0.7, 0.0)]
            p.body(p.line(pts, 16), darker(c2 if v == 3 else c, 0.35))
        p.body(p.rect(0.3, 0.0, 0.7, 0.03), darker(c, 0.35))
    else:
        p.body(p.rect(0, 0, 1, 0.035), lighter(c, 0.45))


@kind("floor", "deck", "lawn")
def floor(p, v, c, c2, pat):
    whole = p.rect(0, 0, 1, 1)
    shell = getattr(p, "shell", "indoor")
    if shell == "garden":
        p.fill(whole, c)
        for k in range(60):
            x = ((k * 53) % 100) / 100
            y = 0.1 + ((k * 31) % 90) / 100
            p.fill(p.poly([(x - 0.006, y), (x, y - 0.07), (x + 0.006, y)]), darker(c, 0.15))
        if v == 2:
            for k in range(25):
                x, y = ((k * 37) % 100) / 100, 0.15 + ((k * 17) % 80) / 100
                p.fill(p.circ(x, y, 0.02), WHITE)
                p.fill(p.circ(x, y, 0.008), rgb("#F6CF45"))
        elif v == 3:
            p.pattern(whole, "check", lighter(c, 0.15), 2.4, 200)
        return
    p.fill(whole, c)
    default = "planks" if shell in ("veranda", "attic") else ["planks", "tiles", "herringbone"][v - 1]
    p.pattern(whole, pat or default, darker(c, 0.25), 2.0 if (pat or default) in ("tiles", "check") else 1.6, 200)
    if pat == "check":
        p.pattern(whole, "check", c2, 2.0, 255)
    if v == 3:
        p.fill(p.rect(0, 0.88, 1, 1), darker(c, 0.2))
    p.fill(p.rect(0, 0.0, 1, 0.06), rgb("#FFFFFF") if shell != "veranda" else darker(c, 0.3))
    p.fill(p.rect(0, 0.06, 1, 0.09), (40, 30, 30), 60)


# --- windows, frames, curtains, rugs --------------------------------------------------------------

@kind("window", "round_window")
def window(p, v, c, c2, pat):
    if p.kind == "round_window":
        shapes = {1: p.circ(0.5, 0.5, 0.46), 2: p.circ(0.5, 0.5, 0.46), 3: p.circ(0.5, 0.5, 0.46)}
    else:
        shapes = {1: p.rect(0.08, 0.04, 0.92, 0.92, 0.03),
                  2: union(p.rect(0.08, 0.3, 0.92, 0.92, 0.02), p.ell(0.08, 0.04, 0.92, 0.56)),
                  3: union(p.rect(0.18, 0.25, 0.82, 0.92, 0.02), p.ell(0.18, 0.06, 0.82, 0.44))}
    hole = shapes[max(1, v)]
    p.body(p.rect(0.02, 0.9, 0.98, 0.98, 0.02), c)
    p.body(union(hole, p.rect(0.5, 0.5, 0.5, 0.5)), c, width=9)
    p.fill(hole, GLASS)
    p.fill(intersect(p.ell(-0.3, 0.6, 1.3, 1.5), hole), rgb("#8ED96B"))
    p.fill(intersect(union(p.circ(0.3, 0.3, 0.08), p.circ(0.38, 0.27, 0.07)), hole), WHITE, 200)
    round_one = p.kind == "round_window"
    if round_one:
        if v == 2:
            for k in range(6):
                a = math.radians(k * 60)
                p.fill(p.circ(0.5 + 0.22 * math.cos(a), 0.5 + 0.22 * math.sin(a), 0.13), [rgb("#E2474B"), rgb("#F6CF45"), rgb("#8E5CC8")][k % 3], 200)
            p.fill(p.circ(0.5, 0.5, 0.1), rgb("#5DAE5A"))
        elif v == 3:
            for k in range(8):
                a = math.radians(k * 45)
                p.fill(p.circ(0.5 + 0.44 * math.cos(a), 0.5 + 0.44 * math.sin(a), 0.03), darker(c, 0.3))
        else:
            p.body(p.rect(0.485, 0.06, 0.515, 0.94), c)
            p.body(p.rect(0.06, 0.485, 0.94, 0.515), c)
    else:
        p.body(p.rect(0.485, 0.04 if v == 1 else 0.1, 0.515, 0.92), c)
        p.body(p.rect(0.08, 0.5, 0.92, 0.53), c)
    if v == 3 and not round_one:
        for fx in (0.0, 0.82):
            sh = p.rect(fx, 0.08, fx + 0.18, 0.92, 0.02)
            p.body(sh, darker(c, 0.1))
            for k in range(9):
                p.fill(p.rect(fx + 0.02, 0.12 + k * 0.09, fx + 0.16, 0.14 + k * 0.09), darker(c, 0.35))


@kind("curtains")
def curtains(p, v, c, c2, pat):
    p.body(p.rect(0.0, 0.0, 1.0, 0.04, 0.02), darker(c, 0.4))
    if v == 1:          # tied back
        drape = p.poly([(0.1, 0.03), (0.9, 0.03), (0.55, 0.55), (0.85, 1.0), (0.15, 1.0), (0.3, 0.55)])
    elif v == 2:        # straight, full
        drape = p.poly([(0.08, 0.03), (0.92, 0.03), (0.96, 1.0), (0.04, 1.0)])
    else:               # with a ruffled valance
        drape = p.poly([(0.1, 0.03), (0.9, 0.03), (0.8, 1.0), (0.2, 1.0)])
    p.body(drape, c)
    p.pattern(drape, pat or "stripes", c2 if pat else darker(c, 0.12), 0.5, 200)
    for k in range(3):
        x = 0.3 + k * 0.2
        p.fill(p.line([(x, 0.06), (x, 0.95)], 2), darker(c, 0.2), 140)
    if v == 1:
        p.body(p.rect(0.2, 0.52, 0.8, 0.58, 0.02), c2)
    if v == 3:
        p.body(union(*[p.circ(0.15 + k * 0.14, 0.08, 0.09) for k in range(6)]), lighter(c, 0.15))


@kind("picture", "mirror", "clock")
def frame(p, v, c, c2, pat):
    mirror = p.kind == "mirror"
    clock = p.kind == "clock"
    if v == 1:
        outer = p.rect(0.02, 0.02, 0.98, 0.98, 0.04) if not (mirror or clock) else p.circ(0.5, 0.5, 0.48)
    elif v == 2:
        outer = p.circ(0.5, 0.5, 0.48) if not mirror else p.ell(0.06, 0.0, 0.94, 1.0)
    else:
        outer = p.rect(0.04, 0.04, 0.96, 0.96, 0.01)
    if clock and v == 2:
        outer = union(p.poly([(0.1, 0.45), (0.5, 0.05), (0.9, 0.45), (0.9, 0.95), (0.1, 0.95)]))
    if clock and v == 3:
        outer = p.star(0.5, 0.5, 0.5, 0.6, 8)
    p.body(outer, c, width=4)
    inner_box = (0.14, 0.14, 0.86, 0.86)
    inner = p.rect(*inner_box, 0.02) if v in (1, 3) and not (mirror or clock) else p.circ(0.5, 0.5, 0.36)
    if mirror and v == 2:
        inner = p.ell(0.16, 0.1, 0.84, 0.9)
    if clock and v == 2:
        inner = p.circ(0.5, 0.55, 0.26)
    if mirror:
        p.fill(inner, rgb("#D4ECF7"))
        p.fill(p.poly([(0.25, 0.6), (0.5, 0.2), (0.6, 0.25), (0.35, 0.7)]), WHITE, 150)
        if v == 3:
            for k in range(5):
                for fx in (0.08, 0.92):
                    p.body(p.circ(fx, 0.12 + k * 0.19, 0.05), rgb("#FFF2B0"))
        return
    if clock:
        p.fill(inner, WHITE)
        cx, cy = (0.5, 0.55) if v == 2 else (0.5, 0.5)
        for k in range(12):
            a = math.radians(k * 30)
            p.fill(p.circ(cx + 0.22 * math.cos(a), cy + 0.22 * math.sin(a), 0.02), darker(c, 0.5))
        p.fill(p.line([(cx, cy), (cx, cy - 0.2)], 3), rgb("#3A3A44"))
        p.fill(p.line([(cx, cy), (cx + 0.13, cy + 0.05)], 3), rgb("#3A3A44"))
        if v == 2:
            p.body(p.rect(0.42, 0.95, 0.58, 1.0), darker(c, 0.2))
        return
    # a little painting: sky, hills and a sun, a flower or a boat, by the look
    p.fill(inner, rgb("#BFE4F7"))
    scene = (getattr(p, "look", "") or "").lower()
    if "flower" in scene:
        p.fill(inner, rgb("#FBEFD5"))
        p.fill(p.rect(0.49, 0.45, 0.51, 0.8), rgb("#4E9A48"))
        for k in range(6):
            a = math.radians(k * 60)
            p.fill(p.circ(0.5 + 0.1 * math.cos(a), 0.4 + 0.1 * math.sin(a), 0.08), rgb("#E2474B"))
        p.fill(p.circ(0.5, 0.4, 0.06), rgb("#F6CF45"))
    elif "boat" in scene or "sea" in scene:
        p.fill(p.rect(0.1, 0.55, 0.9, 0.9), rgb("#4C8FD8"))
        p.fill(p.poly([(0.35, 0.58), (0.65, 0.58), (0.6, 0.66), (0.4, 0.66)]), rgb("#8E6040"))
        p.fill(p.poly([(0.5, 0.25), (0.5, 0.56), (0.68, 0.56)]), WHITE)
    elif "mountain" in scene:
        p.fill(p.poly([(0.1, 0.86), (0.4, 0.3), (0.6, 0.6), (0.75, 0.42), (0.9, 0.86)]), rgb("#6F7682"))
        p.fill(p.poly([(0.33, 0.43), (0.4, 0.3), (0.47, 0.43)]), WHITE)
    else:
        p.fill(p.ell(0.0, 0.55, 0.7, 1.1), rgb("#6CC24C"))
        p.fill(p.ell(0.4, 0.6, 1.1, 1.2), rgb("#5DAE5A"))
        p.fill(p.circ(0.7, 0.35, 0.1), rgb("#F6CF45"))


@kind("rug")
def rug(p, v, c, c2, pat):
    if v == 1:
        shape = p.ell(0.0, 0.0, 1.0, 1.0)
        inner = p.ell(0.08, 0.14, 0.92, 0.86)
    elif v == 2:
        shape = p.rect(0.02, 0.05, 0.98, 0.95, 0.04)
        inner = p.rect(0.07, 0.18, 0.93, 0.82, 0.03)
    else:
        shape = p.ell(0.12, 0.0, 0.88, 1.0)
        inner = p.ell(0.2, 0.15, 0.8, 0.85)
    p.body(shape, c)
    p.fill(inner, c2 if v != 2 else lighter(c, 0.2), 230)
    p.pattern(inner, pat or ["flowers", "stripes", "dots"][v - 1], darker(c, 0.15) if v != 2 else c2, 0.6, 200)
    if v == 2:
        for k in range(14):
            x = 0.04 + k * 0.07
            for y in (0.0, 0.95):
                p.fill(p.rect(x, y, x + 0.02, y + 0.06), lighter(c, 0.4))


# --- kitchen -------------------------------------------------------------------------------------

@kind("wall_cupboards")
def wall_cupboards(p, v, c, c2, pat):
    if v == 3:
        for y in (0.3, 0.75):
            p.body(p.rect(0.0, y, 1.0, y + 0.08, 0.02), c)
            for k in range(7):
                x = 0.05 + k * 0.135
                p.body(p.rect(x, y - 0.28, x + 0.09, y, 0.05), [rgb("#F6CF45"), rgb("#E2474B"), rgb("#FBF8F1")][k % 3])
                p.fill(p.rect(x, y - 0.3, x + 0.09, y - 0.24, 0.05), rgb("#CFEAF5"))
        return
    p.body(p.rect(0.0, 0.0, 1.0, 0.1, 0.02), darker(c, 0.1))
    for k in range(4):
        x = 0.02 + k * 0.245
        door = p.rect(x, 0.1, x + 0.23, 0.95, 0.03)
        p.body(door, c)
        if v == 2:
            p.fill(p.rect(x + 0.03, 0.2, x + 0.2, 0.6, 0.03), rgb("#D4ECF7"))
        p.fill(p.circ(x + (0.19 if k % 2 == 0 else 0.04), 0.78, 0.04), c2)


@kind("counter")
def counter(p, v, c, c2, pat):
    p.body(p.rect(0.0, 0.1, 1.0, 0.22, 0.02), c2 if v != 3 else rgb("#C48E55"))
    if v == 1:
        p.pattern(p.rect(0.0, 0.1, 1.0, 0.22), "marble", rgb("#B9B4AE"), 1, 200)
    p.body(p.rect(0.02, 0.22, 0.98, 0.96, 0.02), c)
    for k in range(4):
        x = 0.04 + k * 0.24
        p.body(p.rect(x, 0.28, x + 0.22, 0.9, 0.03), lighter(c, 0.08))
        if v == 2:
            p.fill(p.rect(x + 0.08, 0.34, x + 0.14, 0.37, 0.01), rgb("#C9A246"))
        else:
            p.fill(p.circ(x + 0.11, 0.36, 0.04), darker(c, 0.4) if v == 1 else rgb("#8E6040"))
    p.body(p.rect(0.32, 0.12, 0.54, 0.16, 0.01), rgb("#9EA7B2"))
    p.body(p.line([(0.43, 0.12), (0.43, -0.05), (0.49, -0.05), (0.5, 0.0)], 5), rgb("#C8CCD4"))
    p.fill(p.rect(0.0, 0.96, 1.0, 1.0), darker(c, 0.4))


@kind("stove")
def stove(p, v, c, c2, pat):
    if v == 3:
        p.body(p.poly([(0.15, 0.0), (0.85, 0.0), (0.98, 0.2), (0.02, 0.2)]), rgb("#C87A45"))
    body = p.rect(0.04, 0.3, 0.96, 0.96, 0.06 if v == 1 else 0.02)
    p.body(body, c, gloss=v == 1)
    p.body(p.rect(0.02, 0.26, 0.98, 0.34, 0.02), darker(c, 0.2) if v != 2 else rgb("#3A3A44"))
    for k in range(4 if v == 2 else 3):
        p.fill(p.circ(0.2 + k * (0.6 / (3 if v == 2 else 2)), 0.4, 0.04), rgb("#3A3A44"))
    door = p.rect(0.14, 0.48, 0.86, 0.86, 0.04)
    p.body(door, darker(c, 0.08))
    p.fill(p.rect(0.22, 0.56, 0.78, 0.78, 0.04), rgb("#3A3A44"), 200)
    p.body(p.rect(0.24, 0.5, 0.76, 0.53, 0.01), rgb("#C8CCD4"))
    p.body(p.rect(0.1, 0.96, 0.2, 1.0), rgb("#3A3A44"))
    p.body(p.rect(0.8, 0.96, 0.9, 1.0), rgb("#3A3A44"))
    p.body(p.ell(0.3, 0.12, 0.7, 0.27), rgb("#8E9AA6"))


@kind("fridge")
def fridge(p, v, c, c2, pat):
    body = p.rect(0.06, 0.02, 0.94, 0.98, 0.2 if v == 1 else 0.05)
    p.body(body, c, gloss=True)
    split = 0.38 if v != 2 else 0.5
    p.fill(p.rect(0.06, split - 0.005, 0.94, split + 0.005), darker(c, 0.35))
    for y0, y1 in ((0.1, split - 0.05), (split + 0.05, split + 0.3)):
        p.body(p.rect(0.78, y0, 0.84, y1, 0.02), rgb("#C8CCD4") if v != 1 else darker(c, 0.2))
    if v == 3:
        for k, col in enumerate(("#F6CF45", "#4C8FD8", "#5DAE5A", "#FBF8F1")):
            p.body(p.circ(0.25 + (k % 2) * 0.2, 0.55 + (k // 2) * 0.1, 0.06), rgb(col))


# --- bathroom ------------------------------------------------------------------------------------

@kind("bathtub")
def bathtub(p, v, c, c2, pat):
    if v == 1:
        tub = union(p.rect(0.04, 0.22, 0.96, 0.6, 0.05), p.ell(0.04, 0.2, 0.96, 0.9))
        for fx in (0.15, 0.85):
            p.body(p.ell(fx - 0.05, 0.8, fx + 0.05, 1.0), rgb("#C9A246"))
    elif v == 2:
        tub = p.rect(0.02, 0.22, 0.98, 1.0, 0.03)
    else:
        tub = union(p.ell(0.02, 0.1, 0.98, 0.98), p.rect(0.02, 0.22, 0.98, 0.5))
        tub = union(tub, p.rect(0.3, 0.85, 0.7, 1.0, 0.05))
    p.body(tub, c, gloss=True)
    p.body(p.rect(0.0, 0.18, 1.0, 0.26, 0.04), lighter(c, 0.2))
    p.fill(p.ell(0.1, 0.19, 0.9, 0.26), rgb("#BFE4F7"))
    for k in range(5):
        p.body(p.circ(0.3 + k * 0.1, 0.18 - (k % 2) * 0.04, 0.05), WHITE)
    p.body(p.line([(0.88, 0.2), (0.88, 0.02), (0.8, 0.02)], 6), rgb("#C8CCD4"))


@kind("sink")
def sink(p, v, c, c2, pat):
    if v == 1:
        p.body(p.poly([(0.4, 0.4), (0.6, 0.4), (0.66, 1.0), (0.34, 1.0)]), c)
        p.body(p.ell(0.05, 0.18, 0.95, 0.48), c, gloss=True)
    elif v == 2:
        p.body(p.rect(0.1, 0.4, 0.9, 0.98, 0.02), rgb("#B9824E"))
        legs(p, (0.15, 0.85), 0.4, 1.0, darker(rgb("#B9824E"), 0.3), 0.05)
        p.body(p.ell(0.15, 0.2, 0.85, 0.44), c, gloss=True)
    else:
        p.body(p.rect(0.05, 0.35, 0.95, 0.98, 0.03), c)
        for fx in (0.08, 0.52):
            p.body(p.rect(fx, 0.42, fx + 0.4, 0.92, 0.04), lighter(c, 0.1))
        p.body(p.rect(0.02, 0.28, 0.98, 0.38, 0.02), WHITE)
    p.body(p.line([(0.5, 0.24), (0.5, 0.06), (0.4, 0.06)], 6), rgb("#C8CCD4"))


@kind("towel_rack")
def towel_rack(p, v, c, c2, pat):
    rail = rgb("#C9A246") if v == 3 else rgb("#C8CCD4")
    p.body(p.rect(0.02, 0.08, 0.98, 0.13, 0.02), rail)
    for fx, col in ((0.08, c), (0.52, c2)):
        towel = p.rect(fx, 0.1, fx + 0.4, 0.92 - (0.15 if fx > 0.5 else 0), 0.05)
        p.body(towel, col)
        if v == 2:
            p.pattern(towel, "stripes", WHITE, 0.4, 220)
        p.fill(p.rect(fx, 0.78 - (0.15 if fx > 0.5 else 0), fx + 0.4, 0.82 - (0.15 if fx > 0.5 else 0)), darker(col, 0.2))
