"""The clutter a room is cleaned of: boxes, dishes, laundry, weeds, cobwebs, papers, toys, sheets and more."""

import math
import random

from art.rooms_furniture import kind
from art.rooms_paint import darker, lighter, rgb, union

CARD = rgb("#C9A06A")
DUST = rgb("#A89C8A")


def _rnd(p):
    return random.Random(p.w * 1000 + p.h)


@kind("clutter_boxes", "clutter_suitcases")
def boxes(p, v, c, c2, pat):
    cases = p.kind == "clutter_suitcases"
    stack = [(0.02, 0.55, 0.5, 1.0), (0.46, 0.6, 0.98, 1.0), (0.14, 0.18, 0.6, 0.57), (0.55, 0.3, 0.88, 0.62)]
    cols = [rgb("#8C5533"), rgb("#6E7F8E"), rgb("#A0442E"), rgb("#7A6A4E")] if cases else [CARD] * 4
    for k, (x0, y0, x1, y1) in enumerate(stack):
        box = p.rect(x0, y0, x1, y1, 0.06 if cases else 0.01)
        p.body(box, darker(cols[k], 0.1 * (k % 2)))
        if cases:
            p.body(p.rect((x0 + x1) / 2 - 0.06, y0 - 0.05, (x0 + x1) / 2 + 0.06, y0 + 0.01, 0.02), rgb("#3A2A22"))
            for fx in (0.25, 0.75):
                p.fill(p.rect(x0 + (x1 - x0) * fx - 0.01, y0, x0 + (x1 - x0) * fx + 0.01, y1), darker(cols[k], 0.4))
        else:
            p.fill(p.rect((x0 + x1) / 2 - 0.04, y0, (x0 + x1) / 2 + 0.04, y1), rgb("#E3CFAE"))
            p.fill(p.poly([(x0, y0), (x0 + 0.12, y0 - 0.06), (x0 + 0.2, y0)]), darker(CARD, 0.15))
    web = [(0.55, 0.1), (0.98, 0.05)]
    p.fill(p.line([(0.62, 0.3), (0.98, 0.0)], 1.5), (240, 240, 240), 180)
    p.fill(p.line(web + [(0.9, 0.35)], 1.5), (240, 240, 240), 160)


@kind("clutter_dishes")
def dishes(p, v, c, c2, pat):
    for k in range(7):
        y = 0.88 - k * 0.08
        p.body(p.ell(0.05 + k * 0.01, y - 0.06, 0.5 - k * 0.01, y + 0.06), rgb("#EDE9E0") if k % 2 else rgb("#D9D4C8"))
    p.body(p.ell(0.5, 0.6, 0.95, 0.95), rgb("#6F7682"))
    p.body(p.line([(0.9, 0.75), (1.0, 0.6)], 6), rgb("#3A3A44"))
    p.body(p.rect(0.6, 0.2, 0.8, 0.62, 0.06), rgb("#8E9AA6"))
    for k in range(5):
        p.fill(p.circ(0.15 + k * 0.17, 0.3 + (k % 2) * 0.1, 0.03), rgb("#8A7A50"), 200)


@kind("clutter_laundry", "clutter_sheets")
def laundry(p, v, c, c2, pat):
    sheets = p.kind == "clutter_sheets"
    if sheets:
        p.body(p.poly([(0.05, 1.0), (0.1, 0.25), (0.4, 0.05), (0.6, 0.1), (0.72, 0.4), (0.95, 0.45), (0.98, 1.0)]), rgb("#E3DED2"))
        for k in range(5):
            x = 0.15 + k * 0.17
            p.fill(p.line([(x, 0.3 + k * 0.03), (x + 0.05, 0.98)], 3), rgb("#BDB6A8"))
        p.fill(p.rect(0.05, 0.9, 0.98, 1.0), DUST, 160)
        return
    p.body(p.poly([(0.2, 1.0), (0.26, 0.45), (0.74, 0.45), (0.8, 1.0)]), rgb("#C4A46A"))
    p.pattern(p.poly([(0.2, 1.0), (0.26, 0.45), (0.74, 0.45), (0.8, 1.0)]), "check", darker(rgb("#C4A46A"), 0.2), 0.3, 200)
    p.fill(p.line([(0.3, 0.6), (0.5, 0.9)], 3), rgb("#6E5A3A"))
    for k, col in enumerate(("#9FB0C2", "#C99A9A", "#B5B98E", "#D8CFC0", "#A39BB8")):
        x = 0.1 + k * 0.18
        p.body(p.ell(x - 0.12, 0.2 + (k % 2) * 0.15, x + 0.14, 0.6 + (k % 2) * 0.1), rgb(col))


@kind("clutter_weeds", "clutter_leaves", "clutter_deadplants", "clutter_sawdust")
def weeds(p, v, c, c2, pat):
    rnd = _rnd(p)
    leaves = p.kind == "clutter_leaves"
    sawdust = p.kind == "clutter_sawdust"
    dead = p.kind == "clutter_deadplants"
    if sawdust:
        for k in range(4):
            x = 0.12 + k * 0.25
            p.body(p.ell(x - 0.13, 0.35, x + 0.13, 1.0), rgb("#E3C58E"))
        for k in range(8):
            x = rnd.uniform(0.05, 0.9)
            p.body(p.rect(x, 0.7, x + 0.08, 0.78, 0.01), rgb("#C48E55"))
        return
    if leaves:
        for k in range(40):
            x, y = rnd.uniform(0.03, 0.97), rnd.uniform(0.35, 0.95)
            col = [rgb("#C9772F"), rgb("#A8733E"), rgb("#D9A521"), rgb("#8E4A2A")][k % 4]
            p.body(p.ell(x - 0.035, y - 0.06, x + 0.035, y + 0.06), col, width=2)
        return
    if dead:
        for k, x in enumerate((0.2, 0.5, 0.8)):
            pot = p.poly([(x - 0.13, 0.62), (x + 0.13, 0.62), (x + 0.1, 1.0), (x - 0.1, 1.0)])
            p.body(pot, rgb("#B0704E"))
            p.fill(p.line([(x - 0.05, 0.7), (x + 0.02, 0.85), (x - 0.01, 0.98)], 2), rgb("#5A3A2A"))
            for j in range(4):
                a = math.radians(-150 + j * 40)
                p.body(p.line([(x, 0.62), (x + 0.14 * math.cos(a), 0.62 + 0.5 * math.sin(a))], 3), rgb("#8A7A50"))
        return
    for k in range(26):
        x = rnd.uniform(0.02, 0.98)
        h = rnd.uniform(0.3, 0.85)
        p.body(p.poly([(x - 0.02, 1.0), (x + rnd.uniform(-0.06, 0.06), 1.0 - h), (x + 0.02, 1.0)]),
               [rgb("#7C8E3A"), rgb("#94A04A"), rgb("#6B7A34")][k % 3], width=2)
    p.body(p.poly([(0.55, 0.55), (0.9, 0.5), (0.85, 0.8), (0.6, 0.82)]), rgb("#7A6A5A"))
    p.body(p.circ(0.62, 0.88, 0.1), rgb("#3A3A44"))


@kind("clutter_cobwebs")
def cobwebs(p, v, c, c2, pat):
    for cx, cy, r, a0 in ((0.0, 0.0, 0.3, 0), (1.0, 0.0, 0.3, 90), (0.5, 0.05, 0.12, 0)):
        for k in range(7):
            a = math.radians(a0 + k * 15 + (0 if cx != 0.5 else -90))
            p.fill(p.line([(cx, cy), (cx + r * math.cos(a) * 0.6, cy + r * math.sin(a) * 1.8)], 2), (250, 250, 250), 200)
        for j in range(1, 4):
            pts = []
            for k in range(7):
                a = math.radians(a0 + k * 15 + (0 if cx != 0.5 else -90))
                rr = r * j / 3
                pts.append((cx + rr * math.cos(a) * 0.6, cy + rr * math.sin(a) * 1.8))
            p.fill(p.line(pts, 1.5), (250, 250, 250), 180)
    p.fill(p.circ(0.08, 0.35, 0.03), rgb("#3A3A44"))
    for k in range(3):
        x = 0.15 + k * 0.33
        p.body(p.poly([(x, 1.0), (x + 0.05, 0.72), (x + 0.2, 0.7), (x + 0.26, 1.0)]), rgb("#E3DED2"))


@kind("clutter_papers", "clutter_toys")
def papers(p, v, c, c2, pat):
    rnd = _rnd(p)
    toys = p.kind == "clutter_toys"
    if toys:
        cols = [rgb(h) for h in ("#B86A6A", "#6A8AB8", "#B8A86A", "#6AA87A")]
        for k in range(9):
            x = 0.06 + k * 0.11
            if k % 3 == 0:
                p.body(p.circ(x, 0.72, 0.2), cols[k % 4])
            elif k % 3 == 1:
                p.body(p.rect(x - 0.04, 0.55, x + 0.04, 0.95, 0.04), cols[(k + 1) % 4])
            else:
                p.body(p.poly([(x - 0.05, 0.95), (x, 0.5), (x + 0.05, 0.95)]), cols[(k + 2) % 4])
        return
    for k in range(4):
        x = 0.05 + k * 0.24
        for j in range(6):
            y = 0.95 - j * 0.1
            p.body(p.rect(x + rnd.uniform(-0.02, 0.02), y - 0.09, x + 0.2 + rnd.uniform(-0.02, 0.02), y, 0.01),
                   rgb("#EFE3C2") if j % 2 else rgb("#E2D2A8"), width=2)
    for k in range(5):
        x = rnd.uniform(0.0, 0.85)
        p.body(p.rect(x, 0.88, x + 0.15, 0.98, 0.01), rgb("#F3EBD2"), width=2)
