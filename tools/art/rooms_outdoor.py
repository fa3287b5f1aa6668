"""Garden and veranda pieces, plants, the music, play, workshop and festival pieces, in three shapes."""

import math

from art.rooms_furniture import kind, legs
from art.rooms_paint import darker, lighter, rgb, union

WHITE = rgb("#F7F4EE")
LEAF = rgb("#5DAE5A")
POT = rgb("#CF6E48")


@kind("fence", "railing")
def fence(p, v, c, c2, pat):
    n = 22
    if v == 3 and p.kind == "railing":     # rope and posts
        for k in range(0, 9):
            x = 0.02 + k * 0.12
            p.body(p.rect(x, 0.1, x + 0.025, 1.0, 0.01), darker(c, 0.2))
        for y in (0.3, 0.55):
            p.body(p.line([(0, y), (0.5, y + 0.08), (1, y)], 6), c)
        return
    if v == 3:
        for y in range(6):
            p.body(p.rect(0.0, 0.15 + y * 0.13, 1.0, 0.25 + y * 0.13, 0.05), c if y % 2 else darker(c, 0.12))
        for k in range(12):
            p.body(p.rect(k / 11 - 0.008, 0.08, k / 11 + 0.008, 1.0), darker(c, 0.3))
        return
    p.body(p.rect(0.0, 0.2, 1.0, 0.3, 0.01), darker(c, 0.1))
    p.body(p.rect(0.0, 0.7, 1.0, 0.8, 0.01), darker(c, 0.1))
    for k in range(n):
        x = k / (n - 1)
        if v == 1:
            p.body(p.poly([(x - 0.014, 1.0), (x - 0.014, 0.12), (x, 0.0), (x + 0.014, 0.12), (x + 0.014, 1.0)]), c)
        else:
            p.body(p.rect(x - 0.02, 0.05, x + 0.02, 1.0, 0.01), c)
    if v == 2 and p.kind == "railing":
        for k in range(n - 1):
            x = (k + 0.5) / (n - 1)
            p.fill(p.line([(x - 0.02, 0.3), (x + 0.02, 0.7)], 3), darker(c, 0.3))


@kind("path")
def path(p, v, c, c2, pat):
    if v == 1:
        for k in range(5):
            y = 0.12 + k * 0.19
            x = 0.5 + 0.12 * math.sin(k * 1.3)
            w = 0.16 + k * 0.03
            p.body(p.ell(x - w, y - 0.07, x + w, y + 0.07), c)
    else:
        way = p.poly([(0.38, 0.0), (0.62, 0.0), (0.92, 1.0), (0.08, 1.0)])
        p.body(way, c)
        p.pattern(way, "bricks" if v == 2 else "dots", darker(c, 0.25), 0.6, 220)
        if v == 3:
            p.body(p.line([(0.38, 0.0), (0.08, 1.0)], 5), rgb("#8E9AA6"))
            p.body(p.line([(0.62, 0.0), (0.92, 1.0)], 5), rgb("#8E9AA6"))


def flower(p, x, y, r, colour, petals=5):
    for k in range(petals):
        a = math.radians(k * 360 / petals)
        p.fill(p.circ(x + r * 0.7 * math.cos(a), y + r * 0.7 * math.sin(a), r * 0.55), colour)
    p.fill(p.circ(x, y, r * 0.35), rgb("#F6CF45") if colour != rgb("#F6CF45") else rgb("#8E6040"))


@kind("flower_bed")
def flower_bed(p, v, c, c2, pat):
    p.body(p.ell(0.0, 0.55, 1.0, 1.0), rgb("#7A5132"))
    for k in range(9):
        x = 0.1 + k * 0.1
        top = 0.15 + 0.12 * ((k * 7) % 3)
        p.body(p.rect(x - 0.008, top, x + 0.008, 0.8), rgb("#3E7A2A"))
        p.fill(p.ell(x - 0.05, 0.5, x + 0.0, 0.6), LEAF)
        if v == 1:
            p.body(union(p.ell(x - 0.035, top - 0.12, x + 0.035, top + 0.06)), c)
            p.fill(p.poly([(x - 0.035, top - 0.1), (x - 0.012, top - 0.02), (x, top - 0.14), (x + 0.012, top - 0.02), (x + 0.035, top - 0.1), (x + 0.035, top)]), darker(c, 0.1))
        elif v == 2:
            flower(p, x, top, 0.1, c, 10)
        else:
            for j in range(5):
                p.fill(p.circ(x, top - 0.02 + j * 0.06, 0.05), c)


@kind("tree", "palm")
def tree(p, v, c, c2, pat):
    palm = p.kind == "palm"
    if palm:
        p.body(p.poly([(0.3, 0.78), (0.7, 0.78), (0.64, 1.0), (0.36, 1.0)]), POT)
        p.body(p.rect(0.26, 0.74, 0.74, 0.8, 0.03), darker(POT, 0.1))
        if v == 1:
            for k in range(8):
                p.body(p.rect(0.47 + 0.005 * k, 0.3 + k * 0.06, 0.53 + 0.005 * k, 0.37 + k * 0.06, 0.02), rgb("#A8733E"))
            for a in range(-80, 260, 45):
                r = math.radians(a)
                p.body(p.poly([(0.5, 0.3), (0.5 + 0.48 * math.cos(r), 0.3 - 0.24 * math.sin(r)),
                               (0.5 + 0.3 * math.cos(r + 0.2), 0.3 - 0.15 * math.sin(r + 0.2))]), c)
        elif v == 2:
            p.body(p.rect(0.46, 0.3, 0.54, 0.76, 0.02), rgb("#7BAF4C"))
            for k, a in enumerate((40, 140, 80, 10, 170)):
                r = math.radians(a)
                p.body(p.ell(0.5 + 0.3 * math.cos(r) - 0.18, 0.32 - 0.22 * math.sin(r) - 0.08,
                             0.5 + 0.3 * math.cos(r) + 0.18, 0.32 - 0.22 * math.sin(r) + 0.08), c)
        else:
            for k, (x, y) in enumerate(((0.3, 0.35), (0.7, 0.32), (0.5, 0.18), (0.25, 0.58), (0.75, 0.56))):
                p.body(p.rect(0.49, y, 0.51, 0.76), rgb("#3E7A2A"))
                leaf = p.circ(x, y, 0.2)
                p.body(leaf, c)
                p.fill(p.line([(x - 0.1, y + 0.1), (x + 0.1, y - 0.1)], 2), darker(c, 0.3))
        return
    p.body(p.poly([(0.44, 1.0), (0.47, 0.45), (0.53, 0.45), (0.56, 1.0)]), rgb("#8E6040"))
    if v == 1:
        crown = union(p.circ(0.5, 0.3, 0.3), p.circ(0.3, 0.42, 0.22), p.circ(0.7, 0.42, 0.22))
        p.body(crown, LEAF, gloss=True)
        for k in range(9):
            p.body(p.circ(0.3 + (k * 37 % 40) / 100, 0.2 + (k * 23 % 40) / 100, 0.035), c)
    elif v == 2:
        crown = union(p.circ(0.5, 0.3, 0.32), p.circ(0.28, 0.4, 0.2), p.circ(0.72, 0.4, 0.2))
        p.body(crown, c, gloss=True)
        for k in range(14):
            p.fill(p.circ(0.25 + (k * 41 % 50) / 100, 0.12 + (k * 29 % 45) / 100, 0.025), WHITE)
    else:
        crown = p.ell(0.2, 0.0, 0.8, 0.62)
        p.body(crown, LEAF, gloss=True)
        for k in range(7):
            x, y = 0.32 + (k * 37 % 36) / 100, 0.15 + (k * 23 % 40) / 100
            p.body(union(p.circ(x, y + 0.02, 0.035), p.circ(x, y - 0.01, 0.022)), c)


@kind("plant", "flower_pots", "hanging_baskets")
def plant(p, v, c, c2, pat):
    wide = p.kind != "plant"
    hanging = p.kind == "hanging_baskets"
    n = 3 if wide else 1
    for k in range(n):
        cx = (k + 0.5) / n
        hw = 0.5 / n * 0.8
        top = 0.55 if not hanging else 0.45
        if hanging:
            p.body(p.line([(cx - hw * 0.8, top), (cx, 0.0), (cx + hw * 0.8, top)], 2), rgb("#8E6040"))
        pot = p.poly([(cx - hw * 0.7, top), (cx + hw * 0.7, top), (cx + hw * 0.5, 1.0 if not hanging else 0.7),
                      (cx - hw * 0.5, 1.0 if not hanging else 0.7)])
        foliage_top = 0.05 if not wide else (0.0 if not hanging else 0.25)
        if v == 1:
            p.body(p.ell(cx - hw, foliage_top, cx + hw, top + 0.05), LEAF)
            for j in range(5):
                flower(p, cx - hw * 0.6 + j * hw * 0.3, foliage_top + 0.12 + (j % 2) * 0.12, 0.05 * (2 if not wide else 1), c)
        elif v == 2:
            for j in range(7):
                a = math.radians(200 + j * 23)
                p.body(p.poly([(cx, top), (cx + hw * 1.1 * math.cos(a), top + (top - foliage_top) * math.sin(a) * 1.1),
                               (cx + hw * 0.9 * math.cos(a + 0.25), top + (top - foliage_top) * math.sin(a + 0.25))]), c)
            if hanging:
                for j in range(4):
                    p.body(p.line([(cx - hw * 0.6 + j * hw * 0.4, 0.6), (cx - hw * 0.5 + j * hw * 0.4, 0.98)], 4), c)
        else:
            p.body(p.ell(cx - hw * 0.9, foliage_top, cx + hw * 0.9, top + 0.05), LEAF if c != LEAF else darker(c, 0.2))
            for j in range(6):
                p.body(p.circ(cx - hw * 0.5 + (j % 3) * hw * 0.5, foliage_top + 0.12 + (j // 3) * 0.15, 0.05 if wide else 0.07), c,
                       gloss=True)
        p.body(pot, [POT, rgb("#4C8FD8"), rgb("#F7F4EE")][(k + v) % 3] if not hanging else rgb("#B9824E"))
        p.fill(p.rect(cx - hw * 0.72, top, cx + hw * 0.72, top + 0.05), (40, 30, 30), 60)


@kind("birdhouse")
def birdhouse(p, v, c, c2, pat):
    p.body(p.rect(0.45, 0.5, 0.55, 1.0), rgb("#8E6040"))
    body = p.rect(0.18, 0.22, 0.82, 0.58, 0.04) if v != 2 else p.rect(0.12, 0.24, 0.88, 0.56, 0.03)
    p.body(body, rgb("#F4E6C8") if v != 2 else c)
    roof = p.poly([(0.05, 0.26), (0.5, 0.0), (0.95, 0.26)]) if v != 3 else p.ell(0.08, 0.0, 0.92, 0.36)
    p.body(roof, c if v != 2 else rgb("#E2474B"))
    p.fill(p.circ(0.5, 0.38, 0.09 if v == 3 else 0.06), rgb("#3A2A22"))
    p.body(p.rect(0.46, 0.46, 0.54, 0.49), rgb("#8E6040"))


@kind("watering_can")
def watering_can(p, v, c, c2, pat):
    body = p.rect(0.25, 0.3, 0.75, 0.95, 0.1) if v != 3 else p.ell(0.2, 0.3, 0.8, 0.98)
    p.body(p.poly([(0.7, 0.6), (0.75, 0.7), (0.98, 0.3), (0.92, 0.26)]), c)
    p.body(p.ell(0.88, 0.18, 1.0, 0.34), darker(c, 0.2))
    p.body(p.line([(0.35, 0.32), (0.5, 0.05), (0.68, 0.32)], 6), darker(c, 0.2))
    p.body(body, c, gloss=True)
    if v == 3:
        p.pattern(body, "dots", WHITE, 0.4, 230)


@kind("globe")
def globe(p, v, c, c2, pat):
    p.body(p.ell(0.2, 0.88, 0.8, 1.0), rgb("#7F5233") if v != 3 else rgb("#C9A246"))
    p.body(p.rect(0.46, 0.6, 0.54, 0.9), rgb("#7F5233") if v != 3 else rgb("#C9A246"))
    ball = p.circ(0.5, 0.36, 0.4)
    p.body(ball, c, gloss=True)
    land = rgb("#5DAE5A") if v != 2 else rgb("#A8733E")
    for x, y, w, h in ((0.3, 0.22, 0.2, 0.12), (0.55, 0.3, 0.16, 0.22), (0.32, 0.42, 0.12, 0.16)):
        p.fill(p.ell(x, y, x + w, y + h), land)
    p.body(p.line([(0.1, 0.36), (0.2, 0.66), (0.5, 0.76), (0.8, 0.66), (0.9, 0.36)], 4), rgb("#C9A246"))


@kind("rocking_horse")
def rocking_horse(p, v, c, c2, pat):
    p.body(p.line([(0.05, 0.82), (0.3, 0.96), (0.7, 0.96), (0.95, 0.82)], 7), rgb("#B9824E"))
    legs(p, (0.28, 0.72), 0.6, 0.93, darker(c, 0.2), 0.05, 0.04)
    p.body(p.ell(0.2, 0.42, 0.8, 0.68), c)
    p.body(p.poly([(0.66, 0.5), (0.72, 0.2), (0.82, 0.16), (0.84, 0.5)]), c)
    p.body(p.ell(0.72, 0.08, 0.98, 0.3), c)
    p.fill(p.circ(0.86, 0.16, 0.025), rgb("#3A2A22"))
    mane = rgb("#8E6040") if v != 3 else rgb("#F59BB5")
    p.body(p.poly([(0.7, 0.12), (0.66, 0.48), (0.74, 0.44), (0.78, 0.1)]), mane)
    p.body(p.poly([(0.2, 0.48), (0.04, 0.7), (0.12, 0.72), (0.24, 0.55)]), mane)
    p.body(p.rect(0.4, 0.38, 0.6, 0.5, 0.04), c2)
    if v == 2:
        for k in range(5):
            p.fill(p.circ(0.3 + k * 0.1, 0.55 + (k % 2) * 0.05, 0.03), darker(c, 0.3))
    if v == 3:
        p.body(p.poly([(0.82, 0.1), (0.86, -0.0), (0.88, 0.1)]), rgb("#F6CF45"))
        for k in range(6):
            p.fill(p.circ(0.3 + k * 0.08, 0.5 + (k % 3) * 0.04, 0.025), rgb("#C2A8E4"))


@kind("piano")
def piano(p, v, c, c2, pat):
    p.body(p.rect(0.04, 0.08, 0.96, 0.62, 0.03), c, gloss=True)
    p.body(p.rect(0.0, 0.02, 1.0, 0.1, 0.03), darker(c, 0.15) if v != 2 else lighter(c, 0.05))
    p.body(p.rect(0.02, 0.58, 0.98, 0.68, 0.01), darker(c, 0.1))
    keys = p.rect(0.05, 0.6, 0.95, 0.66)
    p.fill(keys, WHITE)
    for k in range(25):
        x = 0.05 + k * 0.036
        p.fill(p.rect(x, 0.6, x + 0.003, 0.66), rgb("#6F7682"))
        if k % 7 not in (2, 6):
            p.fill(p.rect(x + 0.024, 0.6, x + 0.046, 0.635), rgb("#2A2A30"))
    p.body(p.rect(0.06, 0.68, 0.94, 0.96, 0.02), darker(c, 0.08))
    legs(p, (0.1, 0.9), 0.68, 1.0, darker(c, 0.25), 0.06)
    p.fill(p.rect(0.3, 0.2, 0.7, 0.45, 0.04), lighter(c, 0.12), 180)
    if v == 3:
        for fx in (0.1, 0.9):
            p.body(p.rect(fx - 0.02, -0.1 + 0.05, fx + 0.02, 0.05), WHITE)
            p.body(p.ell(fx - 0.02, -0.02, fx + 0.02, 0.03), rgb("#F6B83A"))
    p.body(p.rect(0.36, -0.0, 0.64, 0.04, 0.01), WHITE if v != 2 else rgb("#3A3A44"))


@kind("music_stand")
def music_stand(p, v, c, c2, pat):
    p.body(p.line([(0.5, 0.4), (0.5, 0.92)], 5), c)
    for dx in (-0.35, 0.35):
        p.body(p.line([(0.5, 0.88), (0.5 + dx, 1.0)], 4), c)
    desk = p.poly([(0.05, 0.05), (0.95, 0.05), (0.9, 0.4), (0.1, 0.4)]) if v != 3 else p.rect(0.08, 0.05, 0.92, 0.4, 0.05)
    p.body(desk, c)
    p.fill(p.rect(0.16, 0.0, 0.84, 0.34, 0.01), WHITE)
    for k in range(4):
        y = 0.07 + k * 0.07
        p.fill(p.rect(0.2, y, 0.8, y + 0.006), rgb("#6F7682"))
        p.fill(p.circ(0.3 + k * 0.12, y, 0.03), rgb("#3A3A44"))


@kind("gramophone")
def gramophone(p, v, c, c2, pat):
    cab = p.rect(0.1, 0.48, 0.9, 0.96, 0.03)
    p.body(cab, rgb("#8E6040"))
    for fx in (0.16, 0.52):
        p.body(p.rect(fx, 0.56, fx + 0.32, 0.9, 0.04), rgb("#A8733E"))
    p.body(p.rect(0.2, 0.38, 0.8, 0.48, 0.02), rgb("#6E4028"))
    p.body(p.ell(0.25, 0.33, 0.75, 0.42), rgb("#2A2A30"))
    p.body(p.line([(0.6, 0.36), (0.64, 0.2), (0.5, 0.22)], 5), rgb("#C8CCD4"))
    if v == 1:
        horn = p.poly([(0.5, 0.24), (0.02, 0.0), (0.1, 0.4)])
        p.body(union(horn, p.ell(0.0, -0.0, 0.18, 0.44)), c, gloss=True)
    elif v == 2:
        p.body(union(p.poly([(0.5, 0.24), (0.1, 0.04), (0.2, 0.34)]), p.circ(0.14, 0.18, 0.2)), c, gloss=True)
    else:
        p.body(p.poly([(0.5, 0.22), (0.16, 0.0), (0.02, 0.1), (0.3, 0.3)]), c, gloss=True)
        for k in range(4):
            p.fill(p.line([(0.5, 0.22), (0.1 + k * 0.05, 0.02 + k * 0.06)], 2), darker(c, 0.3))


@kind("wall_shelf")
def wall_shelf(p, v, c, c2, pat):
    if v == 2:
        p.body(union(p.ell(0.0, 0.5, 0.4, 1.0), p.ell(0.25, 0.4, 0.75, 1.0), p.ell(0.6, 0.5, 1.0, 1.0)), c)
    elif v == 3:
        for k, col in enumerate(("#E2474B", "#F39237", "#F6CF45", "#5DAE5A", "#4C8FD8")):
            p.body(p.rect(0.0 + k * 0.2, 0.82, 0.2 + k * 0.2, 0.96), rgb(col))
    else:
        p.body(p.rect(0.0, 0.84, 1.0, 0.96, 0.02), c)
        for fx in (0.1, 0.9):
            p.body(p.poly([(fx - 0.02, 0.96), (fx + 0.02, 0.96), (fx, 1.0)]), darker(c, 0.3))
    for k in range(4):
        x = 0.12 + k * 0.22
        if "record" in (getattr(p, "look", "") or ""):
            p.body(p.rect(x, 0.3, x + 0.04, 0.84), [rgb("#E2474B"), rgb("#3A3A44"), rgb("#F6CF45"), rgb("#4C8FD8")][k])
        elif "troph" in (getattr(p, "look", "") or ""):
            p.body(union(p.ell(x - 0.05, 0.3, x + 0.08, 0.6), p.rect(x, 0.6, x + 0.03, 0.8)), rgb("#E6B43A"), gloss=True)
            p.body(p.rect(x - 0.04, 0.78, x + 0.07, 0.84), rgb("#7F5233"))
        elif k % 2 == 0:
            bear = rgb("#C48E55") if k == 0 else c2
            p.body(union(p.circ(x, 0.38, 0.13), p.ell(x - 0.06, 0.45, x + 0.06, 0.84)), bear)
            p.body(p.circ(x - 0.04, 0.2, 0.06), bear)
            p.body(p.circ(x + 0.04, 0.2, 0.06), bear)
        else:
            p.body(p.poly([(x - 0.05, 0.6), (x + 0.05, 0.6), (x + 0.04, 0.84), (x - 0.04, 0.84)]), POT)
            p.body(p.ell(x - 0.07, 0.28, x + 0.07, 0.62), LEAF)


@kind("tool_wall")
def tool_wall(p, v, c, c2, pat):
    board = p.rect(0.0, 0.0, 1.0, 1.0, 0.02)
    p.body(board, c)
    if v == 1:
        p.pattern(board, "dots", darker(c, 0.35), 0.5, 200)
    elif v == 3:
        p.pattern(board, "planks", darker(c, 0.3), 2.0, 200)
    grey, wood = rgb("#8E9AA6"), rgb("#B9824E")
    p.body(p.rect(0.08, 0.15, 0.12, 0.7), wood)          # hammer
    p.body(p.rect(0.04, 0.12, 0.18, 0.24, 0.02), grey)
    p.body(p.poly([(0.25, 0.15), (0.32, 0.15), (0.34, 0.8), (0.23, 0.8)]), grey)   # saw
    p.body(p.rect(0.22, 0.08, 0.35, 0.2, 0.04), wood)
    for k in range(4):                                    # screwdrivers
        x = 0.45 + k * 0.06
        p.body(p.rect(x, 0.12, x + 0.03, 0.35, 0.02), [rgb("#E2474B"), rgb("#F6CF45"), rgb("#4C8FD8"), rgb("#5DAE5A")][k])
        p.body(p.rect(x + 0.01, 0.35, x + 0.02, 0.6), grey)
    p.body(p.line([(0.75, 0.2), (0.8, 0.6), (0.86, 0.2)], 6), grey)     # pliers
    p.body(p.circ(0.8, 0.15, 0.06), rgb("#E2474B"))
    p.body(p.rect(0.45, 0.72, 0.9, 0.8, 0.02), wood)
    for k in range(5):
        p.body(p.rect(0.48 + k * 0.085, 0.8, 0.52 + k * 0.085, 0.92, 0.02), c2)


@kind("stage")
def stage(p, v, c, c2, pat):
    drape = rgb("#C73340") if v == 1 else (rgb("#3552C4") if v == 2 else rgb("#E6B43A"))
    p.fill(p.rect(0.08, 0.06, 0.92, 0.7), darker(drape, 0.55))
    for fx, inner in ((0.0, 0.2), (1.0, 0.8)):
        p.body(p.poly([(fx, 0.04), (inner, 0.04), (inner - (0.1 if fx == 0 else -0.1), 0.45), (fx, 0.7)]), drape)
        p.body(p.circ(inner - (0.1 if fx == 0 else -0.1), 0.45, 0.03), rgb("#E6B43A"))
    valance = union(p.rect(0.0, 0.0, 1.0, 0.1, 0.02), *[p.circ(0.05 + k * 0.1, 0.1, 0.05) for k in range(10)])
    p.body(valance, darker(drape, 0.1))
    p.body(p.rect(0.0, 0.64, 1.0, 0.74, 0.01), lighter(c, 0.1))
    front = p.rect(0.02, 0.72, 0.98, 1.0, 0.01)
    p.body(front, c)
    p.pattern(front, "stars" if v == 2 else "planks", darker(c, 0.2) if v != 2 else rgb("#F6CF45"), 0.6, 220)
    if v == 3:
        for k in range(9):
            p.body(p.circ(0.06 + k * 0.11, 0.7, 0.03), rgb("#FFF2B0"))


@kind("banners")
def banners(p, v, c, c2, pat):
    n = 14
    pts = [(k / 40, 0.1 + 0.3 * math.sin(math.pi * k / 40)) for k in range(41)]
    p.body(p.line(pts, 3), rgb("#8E6040"))
    bright = [rgb(h) for h in ("#E2474B", "#F39237", "#F6CF45", "#5DAE5A", "#4C8FD8", "#8E5CC8")]
    for k in range(n):
        fx = 0.04 + k * 0.92 / (n - 1)
        fy = 0.1 + 0.3 * math.sin(math.pi * fx)
        col = bright[k % 6] if v == 1 else ([c, WHITE][k % 2] if v == 2 else [rgb("#F59BB5"), rgb("#FBF8F1"), rgb("#A6E0C4")][k % 3])
        if v == 3:
            p.body(p.circ(fx, fy + 0.18, 0.12), col)
        else:
            p.body(p.poly([(fx - 0.025, fy), (fx + 0.025, fy), (fx, fy + 0.5)]), col)


@kind("cake")
def cake(p, v, c, c2, pat):
    p.body(p.ell(0.05, 0.86, 0.95, 1.0), WHITE)
    tiers = [(0.1, 0.9, 0.55, 0.92), (0.22, 0.78, 0.25, 0.56)] if v != 3 else [(0.12, 0.88, 0.62, 0.92), (0.22, 0.78, 0.38, 0.63), (0.32, 0.68, 0.16, 0.39)]
    for x0, x1, y0, y1 in tiers:
        p.body(p.rect(x0, y0, x1, y1, 0.06), c)
        p.body(union(*[p.circ(x0 + (x1 - x0) * k / 6, y0 + 0.02, 0.05) for k in range(7)]), c2)
    top = tiers[-1][2]
    if v == 1:
        for k in range(3):
            p.body(p.circ(0.38 + k * 0.12, top - 0.04, 0.05), rgb("#E0404A"), gloss=True)
    elif v == 2:
        p.body(p.rect(0.48, top - 0.2, 0.52, top), WHITE)
        p.body(p.ell(0.47, top - 0.28, 0.53, top - 0.19), rgb("#F6B83A"))
    else:
        p.body(p.star(0.5, top - 0.1, 0.09), rgb("#F6CF45"))
