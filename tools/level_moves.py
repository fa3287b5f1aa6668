"""Match shapes of the board rules, and the outcomes of a swap over every start colour the random pieces can take."""

import re

# Convert type of a match shape, as the special it makes.
NO_SPECIAL, LINE_H, LINE_V, MAKE_BOMB, MAKE_RAINBOW, MAKE_PLANE = 0, 1, 2, 3, 4, 5
SPECIAL_NAMES = {NO_SPECIAL: "a plain match", LINE_H: "a line piece", LINE_V: "a line piece", MAKE_BOMB: "a bomb",
                 MAKE_RAINBOW: "a rainbow", MAKE_PLANE: "a plane"}
NAMED_IN_TEXT = [(re.compile(r"\bline pieces?\b"), {LINE_H, LINE_V}), (re.compile(r"\bbombs?\b"), {MAKE_BOMB}),
                 (re.compile(r"\bplanes?\b"), {MAKE_PLANE}), (re.compile(r"\brainbows?\b"), {MAKE_RAINBOW})]


def runs(colour_at, pos, colour):
    """Lengths of the runs of `colour` left, right, up and down of `pos` (the cell itself excluded)."""
    out = []
    for dr, dc in ((0, -1), (0, 1), (-1, 0), (1, 0)):
        n, at = 0, (pos[0] + dr, pos[1] + dc)
        while colour_at(at) == colour:
            n += 1
            at = (at[0] + dr, at[1] + dc)
        out.append(n)
    return out


def match_shape(colour_at, pos):
    """(convert type, members) of the match at `pos` as the board's match detection sees it; None when none."""
    colour = colour_at(pos)
    if not colour:
        return None
    left, right, up, down = runs(colour_at, pos, colour)
    h, v = left + right, up + down
    row_run = [(pos[0], c) for c in range(pos[1] - left, pos[1] + right + 1) if c != pos[1]]
    col_run = [(r, pos[1]) for r in range(pos[0] - up, pos[0] + down + 1) if r != pos[0]]
    longer = max(h, v)
    if longer >= 4:
        members = [pos] + (row_run if h >= v else col_run)
        if longer <= 5:  # the arms of the other direction join when they hold two or more
            before, after = ((up, -1), (down, 1)) if h >= v else ((left, -1), (right, 1))
            for n, sign in (before, after):
                if n >= 2:
                    members += [(pos[0] + sign * k, pos[1]) if h >= v else (pos[0], pos[1] + sign * k)
                                for k in range(1, n + 1)]
        return MAKE_RAINBOW, members
    if longer == 3:
        if min(h, v) >= 2:
            return MAKE_BOMB, [pos] + col_run + row_run
        return (LINE_V, [pos] + row_run) if h == 3 else (LINE_H, [pos] + col_run)
    if h == 2 and v == 2:
        return MAKE_BOMB, [pos] + col_run + row_run
    if h >= 1 and v >= 1:
        for (sr, sc), a, b in (((-1, -1), left, up), ((-1, 1), right, up), ((1, -1), left, down),
                               ((1, 1), right, down)):
            corner = (pos[0] + sr, pos[1] + sc)
            if a >= 1 and b >= 1 and colour_at(corner) == colour:
                return MAKE_PLANE, [pos] + col_run + row_run + [corner]
    if h == 2 or v == 2:
        return NO_SPECIAL, [pos] + (row_run if h >= v else col_run)
    return None


def swap_groups(colour_at, a, b):
    """(convert type, members) of each match the swap of the pieces at a and b makes, first at a, then at b.

    Members are named by the cells they start in, so the piece moved from a to b is named a."""
    back = {a: b, b: a}

    def swapped(pos):
        return colour_at(back.get(pos, pos))

    groups = []
    for at in (a, b):
        shape = match_shape(swapped, at)
        if shape:
            groups.append((shape[0], sorted(back.get(p, p) for p in shape[1])))
    return groups


def specials_named(text):
    """The convert types a tutorial text asks for: the specials it names, or a plain match when it names none."""
    named = set()
    for pattern, kinds in NAMED_IN_TEXT:
        if pattern.search(text.lower()):
            named |= kinds
    return named or {NO_SPECIAL}


class UnknownColour(Exception):
    """A random piece whose start colour the outcome depends on and that has none chosen yet."""

    def __init__(self, pos):
        super().__init__(pos)
        self.pos = pos


def every_outcome(evaluate, colour_choices):
    """[(chosen colours, result)] of `evaluate(chosen)` over every start colour of the random pieces it reads.

    `evaluate` raises UnknownColour when it reads a random piece that `chosen` (position -> colour) gives no colour;
    it is then tried again with each of `colour_choices(pos, chosen)` for that piece. Only the pieces an outcome
    depends on are ever given a colour, so the search stays small.
    """
    outcomes = []
    pending = [{}]
    while pending:
        chosen = pending.pop()
        try:
            outcomes.append((chosen, evaluate(chosen)))
        except UnknownColour as unknown:
            pending += [{**chosen, unknown.pos: colour} for colour in colour_choices(unknown.pos, chosen)]
    return outcomes
