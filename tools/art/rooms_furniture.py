"""Room furniture drawings: seats, tables, cabinets, beds and lamps, each in three shapes (variant 1..3)."""

from art.rooms_paint import darker, lighter, mix, rgb, union

KINDS = {}
WOOD = rgb("#B9824E")
CUSHION = rgb("#FFF3DC")


def kind(*names):
    def register(fn):
        for name in names:
            KINDS[name] = fn
        return fn
    return register


def legs(p, xs, y0, y1, colour, w=0.035, splay=0.0):
    for k, x in enumerate(xs):
        dx = splay * (-1 if x < 0.5 else 1)
        p.body(p.poly([(x - w / 2, y0), (x + w / 2, y0), (x + w / 2 + dx, y1), (x - w / 2 + dx, y1)]), colour)


# --- seats ---------------------------------------------------------------------------------------

@kind("sofa", "armchair")
def sofa(p, v, c, c2, pat, seats=3):
    wide = p.w > p.h * 1.4
    n = 3 if wide else 1
    if v == 1:      # rounded
        back = p.rect(0.08, 0.05, 0.92, 0.62, 0.22)
        arms = [p.rect(0.0, 0.3, 0.16, 0.86, 0.1), p.rect(0.84, 0.3, 1.0, 0.86, 0.1)]
    elif v == 2:    # square on legs
        back = p.rect(0.06, 0.12, 0.94, 0.6, 0.04)
        arms = [p.rect(0.01, 0.36, 0.13, 0.8, 0.03), p.rect(0.87, 0.36, 0.99, 0.8, 0.03)]
    else:           # chesterfield / wingback: rolled arms, tall back
        back = union(p.rect(0.07, 0.02, 0.93, 0.62, 0.08), p.ell(0.3, 0.0, 0.7, 0.12))
        arms = [p.ell(-0.02, 0.28, 0.18, 0.55), p.ell(0.82, 0.28, 1.02, 0.55)]
        arms = [union(arms[0], p.rect(0.0, 0.4, 0.16, 0.86, 0.04)), union(arms[1], p.rect(0.84, 0.4, 1.0, 0.86, 0.04))]
    p.body(back, c)
    if pat:
        p.pattern(back, pat, lighter(c, 0.35), 0.6, 150)
    if v == 3:
        for k in range(5 if wide else 3):
            for j in range(2):
                p.fill(p.circ(0.18 + k * (0.64 / (4 if wide else 2)), 0.22 + j * 0.16, 0.018), darker(c, 0.35))
    seat = p.rect(0.1, 0.55, 0.9, 0.8, 0.06)
    p.body(seat, lighter(c, 0.08))
    for k in range(1, n):
        p.fill(p.rect(0.1 + k * 0.8 / n - 0.004, 0.57, 0.1 + k * 0.8 / n + 0.004, 0.78), darker(c, 0.25))
    if wide:
        for k, fx in enumerate((0.22, 0.72)):
            cushion = p.rect(fx, 0.32 + 0.02 * k, fx + 0.14, 0.56, 0.05)
            p.body(cushion, c2 if v != 2 else CUSHION)
    for a in arms:
        p.body(a, darker(c, 0.06))
    if v == 2:
        legs(p, (0.12, 0.88), 0.8, 1.0, WOOD, 0.03)
    elif v == 1:
        p.body(p.rect(0.06, 0.84, 0.94, 0.92, 0.03), darker(c, 0.25))
        legs(p, (0.1, 0.9), 0.9, 1.0, darker(c, 0.4), 0.05)
    else:
        legs(p, (0.08, 0.92), 0.86, 1.0, rgb("#5C3A22"), 0.05)


@kind("bench", "porch_swing")
def bench(p, v, c, c2, pat):
    swing = p.kind == "porch_swing"
    top = 0.35 if swing else 0.0
    if swing:
        frame = darker(c, 0.35)
        for fx in (0.02, 0.98):
            p.body(p.poly([(fx - 0.015, 0.0), (fx + 0.015, 0.0), (fx + 0.03 * (1 if fx > 0.5 else -1) + 0.015, 1.0),
                           (fx + 0.03 * (1 if fx > 0.5 else -1) - 0.015, 1.0)]), frame)
        for fx in (0.1, 0.9):
            p.body(p.rect(fx - 0.008, 0.0, fx + 0.008, 0.42), rgb("#8A8F99"))
        p.body(p.rect(0.0, 0.0, 1.0, 0.035, 0.01), frame)
    if v == 1:
        for k in range(3):
            p.body(p.rect(0.08, top + 0.1 + k * 0.1, 0.92, top + 0.17 + k * 0.1, 0.03), c)
    elif v == 2:
        back = p.rect(0.08, top + 0.06, 0.92, top + 0.42, 0.04)
        p.body(back, c)
        for k in range(9):
            p.fill(p.rect(0.12 + k * 0.09, top + 0.1, 0.16 + k * 0.09, top + 0.4), darker(c, 0.15))
    else:
        p.body(p.ell(0.06, top + 0.02, 0.94, top + 0.5), c)
        p.pattern(p.ell(0.06, top + 0.02, 0.94, top + 0.5), pat or "stripes", lighter(c, 0.4), 0.5, 160)
    seat = p.rect(0.04, top + 0.42, 0.96, top + 0.56, 0.04)
    p.body(seat, darker(c, 0.08))
    if swing:
        p.body(p.rect(0.12, top + 0.3, 0.45, top + 0.44, 0.05), CUSHION if v != 3 else c2)
        p.body(p.rect(0.55, top + 0.3, 0.88, top + 0.44, 0.05), CUSHION if v != 3 else c2)
        p.body(p.rect(0.04, top + 0.56, 0.96, top + 0.62, 0.02), darker(c, 0.3))
    else:
        side = darker(c, 0.3) if v != 3 else rgb("#7A5132")
        legs(p, (0.12, 0.88), 0.56, 1.0, side, 0.06, 0.02)
        if v == 1:
            for fx in (0.06, 0.94):
                p.body(p.ell(fx - 0.06, 0.4, fx + 0.06, 0.62), side)


@kind("chairs")
def chairs(p, v, c, c2, pat):
    """Four chairs around a table: two at the ends, two behind (the table hides their seats)."""
    for fx, s, back in ((0.08, 0.9, True), (0.92, 0.9, True), (0.34, 0.8, False), (0.66, 0.8, False)):
        chair(p, v, c, c2, fx, s)


def chair(p, v, c, c2, fx, s):
    hw = 0.07 * s
    top = 0.05 + (1 - s) * 0.6
    if v == 1:
        back = union(p.rect(fx - hw, top, fx + hw, 0.55, 0.03), p.ell(fx - hw, top - 0.06, fx + hw, top + 0.08))
        p.body(back, c)
    elif v == 2:
        p.body(p.rect(fx - hw, top, fx + hw, top + 0.05, 0.01), c)
        for k in range(4):
            x = fx - hw + 0.01 + k * (2 * hw - 0.02) / 3
            p.body(p.rect(x - 0.005, top + 0.05, x + 0.005, 0.55), c)
    else:
        p.body(p.rect(fx - hw, top, fx + hw, 0.55, 0.01), c)
        p.pattern(p.rect(fx - hw + 0.01, top + 0.03, fx + hw - 0.01, 0.52), "check", darker(c, 0.2), 0.3, 200)
    p.body(p.rect(fx - hw * 1.2, 0.53, fx + hw * 1.2, 0.62, 0.02), darker(c, 0.1))
    legs(p, (fx - hw, fx + hw), 0.62, 1.0, darker(c, 0.35) if v != 1 else WOOD, 0.015)


@kind("desk_chair", "stool")
def desk_chair(p, v, c, c2, pat):
    stool = p.kind == "stool"
    if not stool:
        if v == 1:
            p.body(union(p.rect(0.15, 0.0, 0.85, 0.55, 0.2)), c)
            for k in range(3):
                p.fill(p.rect(0.2, 0.1 + k * 0.14, 0.8, 0.12 + k * 0.14), darker(c, 0.25))
        elif v == 2:
            p.body(p.rect(0.15, 0.02, 0.85, 0.14, 0.03), c)
            for fx in (0.22, 0.5, 0.78):
                p.body(p.rect(fx - 0.03, 0.14, fx + 0.03, 0.56), c)
        else:
            p.body(p.rect(0.12, 0.05, 0.88, 0.52, 0.12), c)
    seat = p.rect(0.05, 0.52 if not stool else 0.0, 0.95, 0.64 if not stool else 0.16, 0.05)
    if stool and v == 3:
        seat = p.ell(0.0, 0.0, 1.0, 0.2)
    p.body(seat, c if stool else darker(c, 0.1))
    if (not stool and v != 2) or (stool and v == 2):
        p.body(p.rect(0.46, 0.64 if not stool else 0.16, 0.54, 0.9), rgb("#5F6670"))
        p.body(p.poly([(0.1, 0.94), (0.5, 0.86), (0.9, 0.94), (0.9, 0.99), (0.1, 0.99)]), rgb("#4B515B"))
    else:
        legs(p, (0.15, 0.85), 0.64 if not stool else 0.16, 1.0, darker(c, 0.3), 0.06, 0.04)
        p.body(p.rect(0.2, 0.8, 0.8, 0.84), darker(c, 0.3))


# --- tables --------------------------------------------------------------------------------------

@kind("coffee_table", "kitchen_table", "dining_table", "side_table", "long_table")
def table(p, v, c, c2, pat):
    cloth = p.kind == "long_table" or pat == "check"
    top_y = 0.3 if p.h > 120 else 0.35
    if v == 1:      # round / oval top on a pedestal or round legs
        top = p.ell(0.02, top_y - 0.12, 0.98, top_y + 0.12)
        p.body(top, c, gloss=True)
        p.body(p.rect(0.04, top_y, 0.96, top_y + 0.08, 0.02), darker(c, 0.2))
        legs(p, (0.16, 0.84), top_y + 0.08, 1.0, darker(c, 0.3), 0.045, 0.02)
    elif v == 2:    # rectangle
        top = p.rect(0.0, top_y - 0.08, 1.0, top_y + 0.06, 0.02)
        p.body(top, c)
        p.body(p.rect(0.04, top_y + 0.06, 0.96, top_y + 0.16), darker(c, 0.15))
        legs(p, (0.07, 0.93), top_y + 0.16, 1.0, darker(c, 0.35), 0.04)
        legs(p, (0.3, 0.7), top_y + 0.16, 0.92, darker(c, 0.5), 0.03)
    else:           # pedestal / cloth
        top = p.ell(0.0, top_y - 0.1, 1.0, top_y + 0.1)
        p.body(top, c, gloss=True)
        p.body(p.rect(0.44, top_y + 0.06, 0.56, 0.9), darker(c, 0.25))
        p.body(p.ell(0.25, 0.86, 0.75, 1.0), darker(c, 0.3))
    if cloth or pat:
        drape = p.poly([(0.0, top_y - 0.04), (1.0, top_y - 0.04), (1.02, top_y + 0.45), (-0.02, top_y + 0.45)])
        p.body(drape, lighter(c, 0.1) if v != 3 else c)
        p.pattern(drape, pat or "stripes", c2, 0.55, 200)
        p.body(p.rect(0.0, top_y + 0.42, 1.0, top_y + 0.47), darker(c, 0.1))
    _table_things(p, v, c2, top_y)


def _table_things(p, v, c2, y):
    """Small things on the table top: a teapot, a fruit bowl or a jug, by variant."""
    if p.kind == "side_table":
        p.body(p.rect(0.4, y - 0.42, 0.58, y - 0.1, 0.04), rgb("#F6E27A"))
        p.fill(p.rect(0.42, y - 0.36, 0.56, y - 0.3), (255, 255, 255), 180)
        return
    if v == 1:
        p.body(p.ell(0.4, y - 0.38, 0.6, y - 0.08), c2, gloss=True)
        p.body(p.line([(0.6, y - 0.25), (0.68, y - 0.32)], 4), c2)
        p.body(p.circ(0.5, y - 0.4, 0.03), darker(c2, 0.2))
    elif v == 2:
        p.body(p.ell(0.36, y - 0.2, 0.64, y - 0.06), rgb("#F3EFE6"))
        for k, col in enumerate(("#E2474B", "#F6CF45", "#5DAE5A", "#F39237")):
            p.body(p.circ(0.42 + k * 0.055, y - 0.2 - (k % 2) * 0.05, 0.07), rgb(col), gloss=True)
    else:
        p.body(p.rect(0.46, y - 0.4, 0.54, y - 0.08, 0.05), rgb("#CFEAF5"))
        for k, col in enumerate(("#F59BB5", "#F6CF45", "#E2474B")):
            p.body(p.circ(0.46 + k * 0.04, y - 0.45 - (k % 2) * 0.04, 0.05), rgb(col))


@kind("desk", "workbench", "potting_bench")
def desk(p, v, c, c2, pat):
    top_y = 0.18
    if v == 1:      # heavy: two drawer pedestals
        p.body(p.rect(0.0, top_y - 0.08, 1.0, top_y + 0.06, 0.02), c)
        for x0 in (0.03, 0.7):
            ped = p.rect(x0, top_y + 0.06, x0 + 0.27, 1.0, 0.01)
            p.body(ped, darker(c, 0.1))
            for k in range(3):
                p.body(p.rect(x0 + 0.03, top_y + 0.12 + k * 0.25, x0 + 0.24, top_y + 0.32 + k * 0.25, 0.02), c)
                p.fill(p.circ(x0 + 0.135, top_y + 0.22 + k * 0.25, 0.03), rgb("#E6B43A"))
    elif v == 2:    # slim legs with a shelf
        p.body(p.rect(0.0, top_y - 0.06, 1.0, top_y + 0.04, 0.02), c)
        legs(p, (0.05, 0.95), top_y + 0.04, 1.0, darker(c, 0.4), 0.025, 0.015)
        p.body(p.rect(0.06, 0.72, 0.94, 0.77), darker(c, 0.2))
        for k in range(6):
            p.body(p.rect(0.12 + k * 0.13, 0.6, 0.2 + k * 0.13, 0.72, 0.03), [c2, lighter(c2, 0.3), darker(c2, 0.2)][k % 3])
    else:           # top with inlay, drawers row and stout legs
        p.body(p.rect(0.0, top_y - 0.08, 1.0, top_y + 0.06, 0.02), darker(c, 0.1))
        p.fill(p.rect(0.08, top_y - 0.06, 0.92, top_y + 0.02, 0.02), c2)
        p.body(p.rect(0.03, top_y + 0.06, 0.97, top_y + 0.26), c)
        for k in range(3):
            p.body(p.rect(0.07 + k * 0.31, top_y + 0.09, 0.32 + k * 0.31, top_y + 0.23, 0.02), lighter(c, 0.1))
            p.fill(p.circ(0.195 + k * 0.31, top_y + 0.16, 0.02), darker(c, 0.5))
        legs(p, (0.06, 0.94), top_y + 0.26, 1.0, darker(c, 0.3), 0.06)
    if p.kind == "workbench" and v != 2:       # a vice on the workbench
        p.body(p.rect(0.86, top_y - 0.2, 0.98, top_y - 0.06, 0.02), rgb("#6F7682"))


# --- cabinets ------------------------------------------------------------------------------------

ON_TOP = {"dresser": 0.3, "sideboard": 0.26, "bedside_table": 0.32}


@kind("bedside_table", "dresser", "sideboard", "toy_chest", "trunk", "toolbox")
def cabinet(p, v, c, c2, pat):
    """A low cabinet, chest or trunk; dressers, sideboards and bedside tables carry their things on top."""
    top = ON_TOP.get(p.kind)
    if top is None:
        _cabinet(p, v, c, c2, pat)
        return
    with p.below(top):
        _cabinet(p, v, c, c2, pat)
    with p.below(0.0):
        _things_on_top(p, v, c2, top)


def _things_on_top(p, v, c2, top):
    base = top + 0.02
    if p.kind == "dresser":             # a vase of flowers
        p.body(p.poly([(0.42, base), (0.58, base), (0.62, base - 0.1), (0.54, base - 0.17), (0.46, base - 0.17),
                       (0.38, base - 0.1)]), c2, gloss=True)
        for k, col in enumerate(("#E2474B", "#F6CF45", "#F59BB5")):
            x = 0.42 + k * 0.08
            p.body(p.line([(0.5, base - 0.15), (x, base - 0.24)], 2), rgb("#4E9A48"))
            p.body(p.circ(x, base - 0.26, 0.05), rgb(col))
    elif p.kind == "sideboard":         # plates standing along the back and a jug
        for k in range(3):
            p.body(p.circ(0.2 + k * 0.17, base - 0.11, 0.1), rgb("#F7F4EE"))
            p.fill(p.circ(0.2 + k * 0.17, base - 0.11, 0.06), c2 if c2 != rgb("#F7F4EE") else rgb("#4C8FD8"))
        p.body(p.rect(0.74, base - 0.2, 0.86, base, 0.04), c2, gloss=True)
    else:                               # a small lamp
        p.body(p.rect(0.47, base - 0.14, 0.53, base), rgb("#8E6040"))
        p.body(p.poly([(0.36, base - 0.14), (0.64, base - 0.14), (0.58, base - 0.3), (0.42, base - 0.3)]), c2)


def _cabinet(p, v, c, c2, pat):
    lid = p.kind in ("toy_chest", "trunk", "toolbox")
    if v == 1:
        top = 0.1
        p.body(p.rect(0.0, top - 0.06, 1.0, top + 0.04, 0.03), darker(c, 0.1))
        b = p.rect(0.04, top + 0.04, 0.96, 0.9, 0.02)
        p.body(b, c)
        rows = 3 if p.h > p.w else 2
        for k in range(rows):
            y0 = top + 0.08 + k * (0.78 / rows)
            p.body(p.rect(0.09, y0, 0.91, y0 + 0.78 / rows - 0.05, 0.03), lighter(c, 0.08))
            p.fill(p.rect(0.42, y0 + 0.78 / rows / 2 - 0.04, 0.58, y0 + 0.78 / rows / 2 - 0.0, 0.01), c2)
        legs(p, (0.1, 0.9), 0.9, 1.0, darker(c, 0.4), 0.05)
    elif v == 2:
        body = p.rect(0.02, 0.2, 0.98, 0.95, 0.12 if lid else 0.04)
        p.body(body, c)
        if lid:
            p.body(p.ell(0.0, 0.05, 1.0, 0.42), darker(c, 0.1))
        else:
            p.body(p.rect(0.0, 0.12, 1.0, 0.22, 0.03), darker(c, 0.1))
        p.pattern(body, pat or "stripes", c2, 0.5, 200)
        for fx in (0.04, 0.96):
            p.body(p.rect(fx - 0.04, 0.2, fx + 0.04, 0.95, 0.02), darker(c, 0.3))
        p.body(p.circ(0.5, 0.5, 0.08), rgb("#E6B43A"))
    else:
        body = p.rect(0.05, 0.18, 0.95, 0.86, 0.06)
        p.body(body, c)
        p.body(p.rect(0.0, 0.1, 1.0, 0.2, 0.04), darker(c, 0.15))
        for fx in (0.08, 0.52):
            p.body(p.rect(fx, 0.26, fx + 0.4, 0.8, 0.06), lighter(c, 0.12))
            p.pattern(p.rect(fx + 0.04, 0.3, fx + 0.36, 0.76, 0.06), "flowers" if pat is None else pat, c2, 0.5, 220)
        legs(p, (0.12, 0.88), 0.86, 1.0, darker(c, 0.4), 0.05, 0.02)


@kind("wardrobe", "bookcase", "tool_shelf", "low_shelf")
def tall(p, v, c, c2, pat):
    shelves = p.kind != "wardrobe"
    crown = p.rect(0.0, 0.0, 1.0, 0.05, 0.02)
    body = p.rect(0.03, 0.04, 0.97, 0.96, 0.02)
    p.body(body, c)
    p.body(crown, darker(c, 0.15))
    if shelves:
        n = 4 if p.h > 300 else 2
        for k in range(n):
            y0 = 0.08 + k * 0.88 / n
            y1 = y0 + 0.88 / n - 0.04
            p.fill(p.rect(0.08, y0, 0.92, y1, 0.01), darker(c, 0.35))
            _shelf_things(p, v, c2, y0, y1, k)
    else:
        if v == 1:
            for fx in (0.08, 0.52):
                p.body(p.rect(fx, 0.08, fx + 0.4, 0.9, 0.03), lighter(c, 0.06))
                p.fill(p.rect(fx + 0.05, 0.14, fx + 0.35, 0.5, 0.03), darker(c, 0.1), 110)
                p.fill(p.rect(fx + 0.05, 0.56, fx + 0.35, 0.84, 0.03), darker(c, 0.1), 110)
            p.fill(p.circ(0.46, 0.5, 0.03), c2)
            p.fill(p.circ(0.54, 0.5, 0.03), c2)
        elif v == 2:
            p.body(p.rect(0.08, 0.08, 0.5, 0.9, 0.03), lighter(c, 0.06))
            p.body(p.rect(0.55, 0.1, 0.92, 0.88, 0.2), rgb("#CFE6F2"), gloss=True)
        else:
            p.body(p.poly([(0.08, 0.2), (0.5, 0.08), (0.92, 0.2), (0.92, 0.9), (0.08, 0.9)]), lighter(c, 0.08))
            p.pattern(p.rect(0.12, 0.25, 0.88, 0.85), "flowers", c2, 0.5, 220)
            p.fill(p.rect(0.497, 0.2, 0.503, 0.9), darker(c, 0.3))
    legs(p, (0.08, 0.92), 0.96, 1.0, darker(c, 0.45), 0.06)


def _shelf_things(p, v, c2, y0, y1, k):
    books = [rgb(h) for h in ("#E2474B", "#4C8FD8", "#F6CF45", "#5DAE5A", "#8E5CC8", "#F39237")]
    x = 0.1
    i = k * 2
    while x < 0.88:
        if p.kind == "tool_shelf":
            jar = [rgb("#9EA7B2"), rgb("#CFEAF5"), rgb("#E2474B"), rgb("#F6CF45")][i % 4]
            h = (y1 - y0) * (0.5 + 0.3 * (i % 2))
            p.body(p.rect(x, y1 - h, x + 0.14, y1, 0.03), jar)
            p.fill(p.rect(x, y1 - h, x + 0.14, y1 - h + 0.015), darker(jar, 0.4))
            x += 0.18
        elif v == 2 and (i % 5 == 3):
            p.body(p.rect(x, y1 - (y1 - y0) * 0.45, x + 0.14, y1, 0.02), rgb("#CF6E48"))
            p.body(p.ell(x - 0.02, y0 + (y1 - y0) * 0.1, x + 0.16, y1 - (y1 - y0) * 0.4), rgb("#5DAE5A"))
            x += 0.18
        elif v == 3 and (i % 4 == 1):
            p.body(p.rect(x, y1 - (y1 - y0) * 0.35, x + 0.16, y1, 0.04), c2)
            x += 0.2
        else:
            h = (y1 - y0) * (0.62 + 0.3 * ((i * 37) % 10) / 10)
            p.body(p.rect(x, y1 - h, x + 0.06, y1, 0.01), books[i % 6], width=2)
            x += 0.07
        i += 1


# --- beds ----------------------------------------------------------------------------------------

@kind("bed")
def bed(p, v, c, c2, pat):
    if v == 1:
        head = union(p.rect(0.0, 0.12, 0.14, 0.86, 0.03), p.ell(-0.02, 0.0, 0.16, 0.3))
    elif v == 2:
        head = p.rect(0.0, 0.04, 0.14, 0.86, 0.02)
    else:
        head = union(p.rect(0.0, 0.14, 0.14, 0.86, 0.02), *[p.circ(0.07, 0.06 + k * 0.12, 0.07) for k in range(2)])
    p.body(head, c)
    p.body(p.rect(0.92, 0.42, 1.0, 0.86, 0.02), c)
    frame = p.rect(0.1, 0.6, 0.96, 0.82, 0.02)
    p.body(frame, darker(c, 0.08))
    mattress = p.rect(0.12, 0.42, 0.96, 0.66, 0.08)
    p.body(mattress, rgb("#FBF8F1"))
    cover = p.poly([(0.34, 0.4), (0.97, 0.4), (0.99, 0.78), (0.32, 0.78)])
    p.body(cover, c2)
    p.pattern(cover, pat or ["dots", "stripes", "check"][v - 1], lighter(c2, 0.4), 0.45, 210)
    p.body(p.rect(0.16, 0.3, 0.34, 0.5, 0.1), rgb("#FFFFFF"))
    legs(p, (0.12, 0.94), 0.82, 1.0, darker(c, 0.35), 0.03)


@kind("bunk_bed")
def bunk_bed(p, v, c, c2, pat):
    for y in (0.08, 0.52):
        p.body(p.rect(0.06, y + 0.2, 0.94, y + 0.3, 0.02), darker(c, 0.1))
        p.body(p.rect(0.08, y + 0.1, 0.92, y + 0.22, 0.05), rgb("#FBF8F1"))
        cover = p.rect(0.3, y + 0.08, 0.92, y + 0.26, 0.04)
        p.body(cover, c2)
        p.pattern(cover, ["stars", "stripes", "dots"][v - 1], lighter(c2, 0.45), 0.35, 220)
        p.body(p.rect(0.1, y + 0.04, 0.26, y + 0.16, 0.08), rgb("#FFFFFF"))
    for fx in (0.04, 0.96):
        p.body(p.rect(fx - 0.03, 0.0, fx + 0.03, 1.0, 0.02), c)
    p.body(p.rect(0.06, 0.04, 0.94, 0.1, 0.02), c)
    if v >= 2:
        for k in range(6):
            p.body(p.rect(0.68, 0.3 + k * 0.11, 0.86, 0.33 + k * 0.11), darker(c, 0.2))
        p.body(p.rect(0.67, 0.28, 0.69, 1.0), darker(c, 0.2))
        p.body(p.rect(0.85, 0.28, 0.87, 1.0), darker(c, 0.2))
    if v == 3:
        p.body(p.poly([(0.1, 0.0), (0.5, -0.0), (0.5, 0.04), (0.1, 0.04)]), c2)
        p.body(p.poly([(0.12, 0.05), (0.5, 0.05), (0.88, 0.05), (0.5, -0.0)]), rgb("#F6CF45"))


# --- lamps ---------------------------------------------------------------------------------------

@kind("floor_lamp", "desk_lamp")
def floor_lamp(p, v, c, c2, pat):
    shade_h = 0.25 if p.h > 2 * p.w else 0.4
    if v == 1:
        shade = p.poly([(0.2, 0.0), (0.8, 0.0), (0.98, shade_h), (0.02, shade_h)])
    elif v == 2:
        shade = p.ell(0.1, -shade_h * 0.3, 0.9, shade_h)
    else:
        shade = union(p.ell(0.05, 0.0, 0.95, shade_h * 1.4), p.rect(0.05, shade_h * 0.7, 0.95, shade_h * 0.72))
    p.fill(p.ell(0.0, shade_h * 0.7, 1.0, shade_h * 2.2), rgb("#FFF2B0"), 70)
    p.body(p.rect(0.46, shade_h, 0.54, 0.94), darker(c2, 0.2) if v != 2 else c2)
    p.body(shade, c, gloss=True)
    if v == 1:
        for k in range(9):
            p.fill(p.rect(0.04 + k * 0.105, shade_h, 0.07 + k * 0.105, shade_h + 0.03), darker(c, 0.25))
    p.body(p.ell(0.22, 0.9, 0.78, 1.0), darker(c2, 0.3) if v != 3 else c)


@kind("pendant_lamp", "chandelier")
def pendant(p, v, c, c2, pat):
    grand = p.w > 200
    p.body(p.rect(0.49, 0.0, 0.51, 0.4), rgb("#5B4A3A"))
    p.fill(p.ell(0.1, 0.5, 0.9, 1.0), rgb("#FFF2B0"), 50)
    if grand:
        ring = p.ell(0.1, 0.42, 0.9, 0.7)
        p.body(ring, c)
        p.fill(p.ell(0.18, 0.46, 0.82, 0.64), (0, 0, 0), 0)
        for k in range(5):
            x = 0.16 + k * 0.17
            if v == 1:
                p.body(p.rect(x - 0.015, 0.3, x + 0.015, 0.5), rgb("#FBF8F1"))
                p.body(p.ell(x - 0.02, 0.2, x + 0.02, 0.31), rgb("#F6B83A"))
            elif v == 2:
                for j in range(3):
                    p.body(p.ell(x - 0.02, 0.66 + j * 0.1, x + 0.02, 0.74 + j * 0.1), rgb("#DDF1FA"), gloss=True)
            else:
                p.body(p.poly([(x - 0.03, 0.52), (x + 0.03, 0.52), (x + 0.02, 0.34), (x - 0.02, 0.34)]), rgb("#F6CF45"))
        p.body(p.ell(0.42, 0.34, 0.58, 0.5), c)
    else:
        if v == 1:
            p.body(union(p.ell(0.1, 0.35, 0.9, 0.95), p.rect(0.1, 0.65, 0.9, 0.75)), c, gloss=True)
        elif v == 2:
            p.body(p.circ(0.5, 0.66, 0.32), c, gloss=True)
        else:
            shade = p.poly([(0.3, 0.38), (0.7, 0.38), (0.95, 0.85), (0.05, 0.85)])
            p.body(shade, c)
            p.pattern(shade, "check", darker(c, 0.2), 0.3, 200)
        p.fill(p.ell(0.38, 0.8, 0.62, 0.95), rgb("#FFF6C8"))


@kind("lanterns", "string_lights")
def lights(p, v, c, c2, pat):
    import math
    n = 7 if p.w > 700 else 5
    pts = [(k / 40, 0.15 + 0.25 * math.sin(math.pi * k / 40)) for k in range(41)]
    p.body(p.line(pts, 3), rgb("#4B4E57"))
    bright = [rgb(h) for h in ("#E2474B", "#F6CF45", "#5DAE5A", "#4C8FD8", "#F59BB5")]
    for k in range(n):
        fx = 0.06 + k * 0.88 / (n - 1)
        fy = 0.15 + 0.25 * math.sin(math.pi * fx)
        col = c if v != 2 else bright[k % 5]
        p.fill(p.circ(fx, fy + 0.3, 0.2), rgb("#FFF2B0"), 60)
        if v == 1:
            p.body(p.ell(fx - 0.04, fy + 0.05, fx + 0.04, fy + 0.55), col, gloss=True)
            p.fill(p.rect(fx - 0.02, fy + 0.02, fx + 0.02, fy + 0.07), darker(col, 0.4))
        elif v == 2:
            p.body(p.rect(fx - 0.025, fy + 0.05, fx + 0.025, fy + 0.4, 0.05), col, gloss=True)
        else:
            p.body(p.star(fx, fy + 0.3, 0.18), col)
