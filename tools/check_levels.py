#!/usr/bin/python3
"""Checks the shipped level list and level files (resources/level/) against the level format and the rules of play.

Every problem is printed as "FILE: error: message" or "FILE: warning: message". Errors are levels the game
would misread, ignore in part, or that cannot be played as meant (a region cell that refill never reaches,
a board that play never moves to, a scripted tutorial move that makes no match, a match ready-made at the
start). Warnings are design limits of the shipped levels (5 or 6 colours, regions that fit the screen).
The exit code is 0 when there is no error (no warning either with --strict), 1 otherwise.
"""

import argparse
import json
import os
import sys

from level_moves import SPECIAL_NAMES, UnknownColour, every_outcome, specials_named, swap_groups

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_ROOT = os.path.join(REPO, "resources")

GRID = 40                   # the level grid is 40 x 40 cells
MAX_ROWS, MAX_COLS = 10, 9  # the largest board region
SCREEN_ROWS = 9             # a region of 10 rows (750 points) is cut at the 720-point screen's edges
MAX_GOALS = 2
MAX_TARGET_COUNT = 9999
MAX_GENERATOR_WEIGHT = 1000
UINT32 = 0xFFFFFFFF

UP, LEFT, DOWN, RIGHT = 1, 2, 4, 8
STEP = {UP: (-1, 0), LEFT: (0, -1), DOWN: (1, 0), RIGHT: (0, 1)}  # toward the side pieces come from
DIAGONALS = {UP: ((-1, -1), (-1, 1)), DOWN: ((1, -1), (1, 1)), LEFT: ((-1, -1), (1, -1)),
             RIGHT: ((-1, 1), (1, 1))}

# CandyType by the file's piece code (InitCandyId); every other code is a plain piece.
PLAIN, VERTICAL, HORIZONTAL, BOMB, TIMEBOMB, PLANE, RAINBOW, DROP = 1, 2, 3, 4, 6, 7, 8, 10
CANDY_TYPE = {1: 1, 2: 3, 3: 2, 4: 4, 5: 7, 6: 8, 7: 11, 8: 12, 9: 13, 10: 10, 11: 14, 12: 15, 13: 16, 14: 17,
              15: 19, 16: 6, 17: 9, 18: 20, 19: 18, 255: 0}
SPECIALS = {VERTICAL, HORIZONTAL, BOMB, PLANE, RAINBOW}
TAPPABLE = {VERTICAL, HORIZONTAL, BOMB, PLANE}
MATCHABLE = {PLAIN, TIMEBOMB}
SWITCHING_GOALS = set(range(12, 24)) | {27}  # goals that move play on to the next board when done there
COLOUR_GOALS = range(1, 7)
DROP_GOAL = 16



def candy_type(piece_code):
    return CANDY_TYPE.get(piece_code, PLAIN)


def decode_map(code):
    """A cell's map code as a dict of its fields (gravity 0 reads as 1, up)."""
    gravity = code >> 20 & 0xF
    return {"present": bool(code & 1), "passThrough": bool(code >> 1 & 1), "hideExitArrow": bool(code >> 2 & 1),
            "exit": bool(code >> 3 & 1), "portalIn": code >> 4 & 0xFF, "portalOut": code >> 12 & 0xFF,
            "gravity": gravity or UP, "walls": code >> 24 & 0xF, "conveyer": code >> 28 & 0xF}


def encode_map(present=True, pass_through=False, hide_exit_arrow=False, exit_cell=False, portal_in=0,
               portal_out=0, gravity=0, walls=0, conveyer=0):
    return (int(present) | int(pass_through) << 1 | int(hide_exit_arrow) << 2 | int(exit_cell) << 3
            | portal_in << 4 | portal_out << 12 | gravity << 20 | walls << 24 | conveyer << 28)


def decode_layout(code):
    return {"id": code & 0xFF, "color": code >> 8 & 0xF, "bottom": code >> 12 & 0xF, "frozen": code >> 16 & 3,
            "sticky": code >> 18 & 7, "shutter": code >> 21 & 1, "tied": code >> 22 & 3, "param": code >> 24 & 0xFF}


def decode_generator_kind(code):
    param = code >> 16 & 0xFFFF
    return {"type": candy_type(code & 0xFF), "color": code >> 8 & 0xFF, "param": param - 0x10000 if param & 0x8000
            else param}


class Report:
    """Collects the problems of one file."""

    def __init__(self, name):
        self.name, self.errors, self.warnings = name, [], []

    def error(self, message):
        self.errors.append(message)

    def warning(self, message):
        self.warnings.append(message)

    def lines(self):
        return ([f"{self.name}: error: {m}" for m in self.errors]
                + [f"{self.name}: warning: {m}" for m in self.warnings])


def is_int(value):
    return isinstance(value, int) and not isinstance(value, bool)


def read_json(path, report):
    try:
        with open(path, "rb") as source:
            text = source.read().decode("utf-8-sig")
        document = json.loads(text)
    except (OSError, UnicodeDecodeError, ValueError) as problem:
        report.error(f"cannot be read as JSON: {problem}")
        return None
    if not isinstance(document, dict):
        report.error("must hold a JSON object")
        return None
    return document


class Level:
    """The parts of a level file the checks look at, decoded as the game reads them."""

    def __init__(self, document, report):
        self.report = report
        self.doc = document
        self.boards = []      # (startRow, startCol, rows, cols, link)
        self.cells = {}       # (row, col) -> decoded map code
        self.pieces = {}      # (row, col) -> decoded layout code
        self.generators = {}  # (row, col) -> (weight, kinds)
        self.colors = []
        self.targets = []     # (code, count)
        self.read()

    # Reading, key by key, with the format errors of each.

    def read(self):
        self.read_numbers()
        self.read_targets()
        self.read_colors()
        self.read_boards()
        self.map_codes = self.read_triples("map")
        self.layout_codes = self.read_triples("layout")
        self.cells = {pos: decode_map(code) for pos, code in self.map_codes.items()}
        self.pieces = {pos: decode_layout(code) for pos, code in self.layout_codes.items()}
        self.read_generators()
        self.steps = self.read_tutorials()

    def int_key(self, key, low, high):
        value = self.doc.get(key)
        if not is_int(value):
            self.report.error(f'"{key}" must be an integer, not {json.dumps(value)}')
            return 0
        if not low <= value <= high:
            self.report.error(f'"{key}" {value} is outside {low}..{high}')
        return value

    def read_numbers(self):
        self.mode = self.int_key("mode", 0, 1)
        self.movecount = self.int_key("movecount", 1, 999)
        scores = self.doc.get("scores")
        if not (isinstance(scores, list) and len(scores) == 3 and all(is_int(s) for s in scores)):
            self.report.error('"scores" must be three integers (one, two and three stars)')
            self.scores = [0, 0, 0]
            return
        self.scores = scores
        if not 0 < scores[0] < scores[1] < scores[2]:
            self.report.error(f'"scores" {scores} must be positive and strictly ascending')

    def read_targets(self):
        targets = self.doc.get("targets")
        if not isinstance(targets, list) or not targets:
            self.report.error('"targets" must be a non-empty array of goals')
            return
        if len(targets) > MAX_GOALS:
            self.report.error(f'"targets" has {len(targets)} goals; only the first {MAX_GOALS} are read')
        for i, entry in enumerate(targets[:MAX_GOALS]):
            if not isinstance(entry, dict) or not is_int(entry.get("target")) or not is_int(entry.get("count")):
                self.report.error(f'goal {i} must be an object with integer "target" and "count"')
                continue
            code, count = entry["target"], entry["count"]
            if not 1 <= code <= 27:
                self.report.error(f"goal {i}: target code {code} is outside 1..27 (the goal is skipped)")
            elif not 1 <= count <= MAX_TARGET_COUNT:
                self.report.error(f"goal {i}: count {count} is outside 1..{MAX_TARGET_COUNT}")
            else:
                self.targets.append((code, count))
        codes = [code for code, _ in self.targets]
        if len(set(codes)) != len(codes):
            self.report.error(f"goals {codes} repeat a target code")

    def read_colors(self):
        mask = self.doc.get("color")
        if not is_int(mask) or not 0 < mask < 64:
            self.report.error(f'"color" must be a bit mask of colours 1..6 (1..63), not {json.dumps(mask)}')
            return
        self.colors = [k for k in range(1, 7) if mask >> (k - 1) & 1]
        if len(self.colors) < 3:
            self.report.error(f"{len(self.colors)} colours in play; new pieces need at least 3")
        elif len(self.colors) < 5:
            self.report.warning(f"{len(self.colors)} colours in play; shipped levels use 5 or 6")

    def read_boards(self):
        boards = self.doc.get("boards")
        if not isinstance(boards, list) or not boards:
            self.report.error('"boards" must be a non-empty array of board regions')
            return
        for i, entry in enumerate(boards):
            keys = ("startRow", "startCol", "rows", "cols")
            if not isinstance(entry, dict) or not all(is_int(entry.get(k)) for k in keys):
                self.report.error(f'board {i} must be an object with integer "startRow", "startCol", "rows", "cols"')
                continue
            row, col, rows, cols = (entry[k] for k in keys)
            link = entry.get("link", 0)
            if not is_int(link):
                self.report.error(f'board {i}: "link" must be an integer')
                link = 0
            if rows < 1 or cols < 1 or rows > MAX_ROWS or cols > MAX_COLS:
                self.report.error(f"board {i}: size {rows} x {cols} is outside 1 x 1 .. {MAX_ROWS} x {MAX_COLS}")
                continue
            if row < 0 or col < 0 or row + rows > GRID or col + cols > GRID:
                self.report.error(f"board {i}: region ({row}, {col}) {rows} x {cols} leaves the {GRID} x {GRID} grid")
                continue
            if rows > SCREEN_ROWS:
                self.report.warning(f"board {i}: {rows} rows do not fit the screen's height")
            self.boards.append((row, col, rows, cols, link))

    def read_triples(self, key):
        values = self.doc.get(key)
        if not isinstance(values, list) or len(values) % 3 or not all(is_int(v) for v in values):
            self.report.error(f'"{key}" must be a flat array of (row, column, code) integer triples')
            return {}
        codes = {}
        for i in range(0, len(values), 3):
            row, col, code = values[i:i + 3]
            if not (0 <= row < GRID and 0 <= col < GRID):
                self.report.error(f'"{key}": cell ({row}, {col}) lies outside the {GRID} x {GRID} grid')
            elif not 0 <= code <= UINT32:
                self.report.error(f'"{key}": code {code} at ({row}, {col}) is no 32-bit code')
            elif (row, col) in codes:
                self.report.error(f'"{key}": cell ({row}, {col}) is given twice')
            elif not self.board_of(row, col):
                self.report.error(f'"{key}": cell ({row}, {col}) lies outside every board region')
            else:
                codes[(row, col)] = code
        return codes

    def read_generators(self):
        values = self.doc.get("generators", [])
        if not isinstance(values, list) or not all(is_int(v) for v in values):
            self.report.error('"generators" must be a flat array of integers')
            return
        at = 0
        while at < len(values):
            if at + 4 > len(values) or values[at + 3] < 0 or at + 4 + values[at + 3] > len(values):
                self.report.error(f'"generators": the record at index {at} is cut short or has a negative count')
                return
            row, col, weight, count = values[at:at + 4]
            kinds = values[at + 4:at + 4 + count]
            at += 4 + count
            where = f'"generators": record at ({row}, {col})'
            if (row, col) in self.generators:
                self.report.error(f"{where} is given twice")
            if not 0 <= weight <= MAX_GENERATOR_WEIGHT:
                self.report.error(f"{where}: weight {weight} is outside 0..{MAX_GENERATOR_WEIGHT}")
            if count > 2:
                self.report.error(f"{where}: {count} kinds; only the first two are read")
            decoded = [decode_generator_kind(k) for k in kinds[:2] if 0 <= k <= UINT32]
            if len(decoded) != len(kinds[:2]):
                self.report.error(f"{where}: a kind code is no 32-bit code")
            for kind in decoded:
                if kind["type"] == 0:
                    self.report.error(f"{where}: a kind of piece code 255 (no piece)")
                if kind["color"] > 6:
                    self.report.error(f"{where}: kind colour {kind['color']} is outside 0..6")
            if count > 0 and weight == 0:
                self.report.warning(f"{where}: weight 0 makes every new piece there one of its kinds")
            self.generators[(row, col)] = (weight, decoded)

    def read_tutorials(self):
        steps = []
        entries = self.doc.get("tutorials", [])
        if not isinstance(entries, list):
            self.report.error('"tutorials" must be an array of steps')
            return steps
        for i, entry in enumerate(entries):
            num = entry.get("num") if isinstance(entry, dict) else None
            text = entry.get("key") if isinstance(entry, dict) else None
            if not isinstance(num, list) or len(num) < 2 or len(num) % 2 or not all(is_int(n) for n in num):
                self.report.error(f'tutorial {i}: "num" must be [type, panel, row, column, ...] integers')
                continue
            if num[0] not in (0, 1):
                self.report.error(f"tutorial {i}: type {num[0]} is neither 0 (message) nor 1 (scripted move)")
            if not isinstance(text, str) or not text.strip():
                self.report.error(f'tutorial {i}: "key" must be the text the step shows')
            cells = [(num[k], num[k + 1]) for k in range(2, len(num), 2)]
            steps.append({"type": num[0], "panel": num[1], "cells": cells, "text": text})
        return steps

    # Queries.

    def board_of(self, row, col):
        return [b for b in self.boards if b[0] <= row < b[0] + b[2] and b[1] <= col < b[1] + b[3]]

    def cell(self, pos):
        """The decoded cell at a position (absent, gravity up, when the map does not name it)."""
        return self.cells.get(pos) or decode_map(0)

    def present(self, pos):
        return self.cell(pos)["present"]

    def middle(self, pos):
        """(CandyType, colour) of the initial middle piece; colour 0 on a plain piece means a random one."""
        piece = self.pieces.get(pos)
        if piece is None:
            return PLAIN, 0
        return candy_type(piece["id"]), piece["color"]


def region_cells(board):
    row, col, rows, cols, _ = board
    return [(r, c) for r in range(row, row + rows) for c in range(col, col + cols)]


def intersects(a, b):
    """Regions as closed rectangles: sharing an edge line counts."""
    return not (a[1] + a[3] < b[1] or b[1] + b[3] < a[1] or a[0] + a[2] < b[0] or b[0] + b[2] < a[0])


def shares_cells(a, b):
    return set(region_cells(a)) & set(region_cells(b))


def check_cells(level):
    report = level.report
    for pos, cell in sorted(level.cells.items()):
        if cell["gravity"] not in STEP:
            report.error(f"cell {pos}: gravity {cell['gravity']} is none of 1, 2, 4, 8")
        if cell["walls"] > 3:
            report.error(f"cell {pos}: wall bits {cell['walls']}; only 1 (top) and 2 (left) exist")
        if cell["conveyer"] > 12:
            report.error(f"cell {pos}: conveyer {cell['conveyer']} is outside 0..12")
        if cell["present"] and cell["passThrough"]:
            report.warning(f"cell {pos}: pass-through is meant for absent cells")
        if cell["exit"] and not cell["present"]:
            report.error(f"cell {pos}: an exit cell must be present")
    ins = {c["portalIn"]: p for p, c in level.cells.items() if c["present"] and c["portalIn"]}
    outs = {c["portalOut"]: p for p, c in level.cells.items() if c["present"] and c["portalOut"]}
    for ident in sorted(set(ins) ^ set(outs)):
        side = "entry" if ident in ins else "exit"
        report.error(f"portal {ident}: {side} at {ins.get(ident) or outs.get(ident)} has no partner")
    for ident in sorted(set(ins) & set(outs)):
        if not any(set(region_cells(b)) >= {ins[ident], outs[ident]} for b in level.boards):
            report.error(f"portal {ident}: entry and exit lie on different boards")
    for pos, piece in sorted(level.pieces.items()):
        if not level.present(pos):
            report.error(f"layout {pos}: a piece on an absent cell")
        kind = candy_type(piece["id"])
        if piece["id"] not in CANDY_TYPE and piece["id"] != 0:
            report.warning(f"layout {pos}: piece code {piece['id']} reads as a plain piece")
        if piece["color"] > 6:
            report.error(f"layout {pos}: colour {piece['color']} is outside 0..6")
        elif piece["color"] and kind in MATCHABLE and piece["color"] not in level.colors:
            report.error(f"layout {pos}: colour {piece['color']} is not in play")
    if not any(level.present(p) for b in level.boards for p in region_cells(b)):
        report.error("no board region holds a present cell")
    for i, board in enumerate(level.boards):
        if not any(level.present(p) for p in region_cells(board)):
            report.error(f"board {i} holds no present cell")


# Obstacle goals whose pieces only the level file places (none grows, falls in or is thrown): how many of
# them a cell's decoded layout holds. A pear platter's master holds eight pears.
PLACED_GOALS = {
    12: ("apples", lambda p: p["id"] == 7),
    13: ("pears", lambda p: 8 * (p["id"] == 15 and p["param"] == 1)),
    14: ("statues", lambda p: p["id"] == 8),
    15: ("paper boxes", lambda p: p["id"] == 9),
    17: ("crates", lambda p: p["id"] == 11),
    18: ("nuts", lambda p: p["id"] == 12),
    22: ("ties", lambda p: p["tied"] > 0),
    23: ("ice covers", lambda p: p["frozen"] > 0),
    27: ("marble tiles", lambda p: p["bottom"] in (3, 4)),
}


def check_goals(level):
    report = level.report
    exits = [p for p, c in level.cells.items() if c["present"] and c["exit"]]
    for code, count in level.targets:
        if code in PLACED_GOALS:
            what, holds = PLACED_GOALS[code]
            placed = sum(int(holds(piece)) for pos, piece in level.pieces.items() if level.present(pos))
            if placed < count:
                report.error(f"goal {code} asks for {count} {what}, but the level places only {placed}")
        if code in COLOUR_GOALS and code not in level.colors:
            report.error(f"goal of colour {code}: that colour is not in play")
        if code == DROP_GOAL and not exits:
            report.error("a drop goal needs exit cells")
    if exits and DROP_GOAL not in [c for c, _ in level.targets]:
        report.warning(f"exit cells {exits[:3]} without a drop goal")
    if len(level.boards) > 1 and not SWITCHING_GOALS & {c for c, _ in level.targets}:
        report.error("play moves to the next board only when an obstacle or collectable goal (codes 12..23, 27) "
                     "has nothing left on the board; with these goals the later boards are never played")


def check_board_links(level):
    for i in range(1, len(level.boards)):
        previous, board = level.boards[i - 1], level.boards[i]
        linked = intersects(previous, board)
        if board[4] != int(linked):
            state = "touches or overlaps" if linked else "is apart from"
            level.report.error(f'board {i} {state} board {i - 1}, so its "link" must be {int(linked)}')
        if not shares_cells(previous, board) and DROP_GOAL in [c for c, _ in level.targets]:
            level.report.error(f"board {i} shares no cell with board {i - 1}: drops cannot be carried over")
    if level.boards and level.boards[0][4] != 0:
        level.report.error('board 0 has no board before it, so its "link" must be 0')


# Refill: entry cells, and a gravity walk from every cell back to one.

def upstream(pos, direction):
    return pos[0] + STEP[direction][0], pos[1] + STEP[direction][1]


def wall_between(level, a, b):
    """A wall between two side neighbours (stored on the lower or the right cell of the pair)."""
    lower_or_right, other = (a, b) if a > b else (b, a)
    if lower_or_right[0] != other[0]:
        return bool(level.cell(lower_or_right)["walls"] & 1) and level.present(lower_or_right)
    return bool(level.cell(lower_or_right)["walls"] & 2) and level.present(lower_or_right)


def entry_cells(level, board, by_kinds=True):
    """The cells whose candy source makes new pieces while this board is enabled. A cell with generator kinds is
    one whatever lies above it; without `by_kinds` only the cells that the board's shape makes entries count."""
    cells = set(region_cells(board))
    entries = set()
    for pos in cells:
        cell = level.cell(pos)
        if by_kinds and level.generators.get(pos, (0, []))[1]:
            entries.add(pos)
            continue
        if not cell["present"] or cell["portalOut"] or cell["gravity"] not in STEP:
            continue
        walk = upstream(pos, cell["gravity"])
        while walk in cells and not level.present(walk) and level.cell(walk)["passThrough"]:
            walk = upstream(walk, cell["gravity"])
        if walk not in cells:
            entries.add(pos)
            continue
        straight = upstream(pos, cell["gravity"])
        dr, dc = STEP[cell["gravity"]]
        beside = [(straight[0] + dc, straight[1] + dr), (straight[0] - dc, straight[1] - dr)]
        fed = level.present(straight) or level.cell(straight)["passThrough"]
        fed = fed or any(p in cells and level.present(p) for p in beside)
        if not fed:
            entries.add(pos)
    return entries


def refill_sources(level, board, pos):
    """The cells a refill of `pos` may take its piece from: portal entry, straight upstream, diagonals."""
    cells = set(region_cells(board))
    cell = level.cell(pos)
    if cell["portalOut"]:
        return [p for p in cells if level.present(p) and level.cell(p)["portalIn"] == cell["portalOut"]], []
    straight, walk, blocked = [], pos, True
    while level.cell(walk)["gravity"] in STEP:
        nxt = upstream(walk, level.cell(walk)["gravity"])
        if nxt not in cells or (level.present(nxt) and wall_between(level, walk, nxt)):
            break
        if level.present(nxt):
            straight, blocked = [nxt], False
            break
        if not level.cell(nxt)["passThrough"]:
            break
        walk = nxt
    diagonal = []
    if blocked:
        for dr, dc in DIAGONALS.get(cell["gravity"], ()):
            d = (pos[0] + dr, pos[1] + dc)
            routes = [(d[0], pos[1]), (pos[0], d[1])]
            open_route = any(not (level.present(r) and (wall_between(level, r, pos) or wall_between(level, r, d)))
                             for r in routes)
            if d in cells and level.present(d) and open_route:
                diagonal.append(d)
    return straight, diagonal


def check_refill(level):
    for i, board in enumerate(level.boards):
        present = [p for p in region_cells(board) if level.present(p)]
        entries = entry_cells(level, board)
        filled = {p for p in present if p in entries}
        sources = {p: refill_sources(level, board, p) for p in present}
        changed = True
        while changed:
            changed = False
            for pos in present:
                if pos not in filled and any(s in filled for part in sources[pos] for s in part):
                    filled.add(pos)
                    changed = True
        for pos in sorted(set(present) - filled):
            level.report.error(f"board {i}: cell {pos} is never refilled (no path back to an entry cell)")
        for pos in sorted(entries):
            if pos not in level.generators:
                level.report.error(f"board {i}: entry cell {pos} has no \"generators\" record")
    check_drop_ends(level)
    all_entries = set().union(*(entry_cells(level, b, False) for b in level.boards)) if level.boards else set()
    for pos in sorted(level.generators):
        if not level.present(pos):
            level.report.error(f'"generators": record at {pos} names an absent cell')
        elif pos not in all_entries:
            level.report.error(f'"generators": record at {pos} is no entry cell (pieces fall into it from above)')


def check_drop_ends(level):
    """A drop leaves only on an exit cell: every cell that passes its piece on to no other cell must be one."""
    if DROP_GOAL not in [code for code, _ in level.targets]:
        return
    for i, board in enumerate(level.boards):
        later = set(region_cells(level.boards[i + 1])) if i + 1 < len(level.boards) else set()
        present = [p for p in region_cells(board) if level.present(p)]
        fed_from = {s for p in present for part in refill_sources(level, board, p) for s in part}
        for pos in present:
            if pos not in fed_from and not level.cell(pos)["exit"] and pos not in later:
                level.report.warning(f"board {i}: a drop that comes to rest at {pos} leaves only when swapped aside "
                                     "(no exit there)")


def build_order(level):
    """Cells in the order the board layer builds them: board by board, rows first, each position once."""
    order = {}
    for board in level.boards:
        for pos in region_cells(board):
            order.setdefault(pos, len(order))
    return order


def check_start_matches(level):
    """No match may be ready-made: random colours avoid only the pieces placed above and to the left."""
    order = build_order(level)

    def fixed_colour(pos):
        kind, colour = level.middle(pos)
        return colour if kind in MATCHABLE and level.present(pos) else None

    def can_be(pos, colour, members):
        if not level.present(pos) or pos not in order:
            return False
        kind, fixed = level.middle(pos)
        if kind not in MATCHABLE:
            return False
        if fixed:
            return fixed == colour
        for near in ((pos[0] - 1, pos[1]), (pos[0], pos[1] - 1)):
            if near in order and order[near] < order[pos] and (near in members or fixed_colour(near) == colour):
                return False
        return True

    shapes = []
    for board in level.boards:
        cells = set(region_cells(board))
        for r, c in cells:
            for shape in (((r, c), (r, c + 1), (r, c + 2)), ((r, c), (r + 1, c), (r + 2, c)),
                          ((r, c), (r, c + 1), (r + 1, c), (r + 1, c + 1))):
                if all(p in cells for p in shape):
                    shapes.append(shape)
    for shape in sorted(set(shapes)):
        for colour in level.colors:
            if all(can_be(p, colour, shape) for p in shape):
                level.report.error(f"the pieces at {list(shape)} can start as a ready-made match of colour {colour}")
                break


# Tutorials: a scripted move must be possible and its swap must make exactly the match its step shows.

class StartColours:
    """The start colours of one board: fixed by the level file, or random by the colour rule (a random piece
    differs from the piece above it and the one to its left)."""

    def __init__(self, level, board):
        self.level, self.cells = level, set(region_cells(board))

    def fixed(self, pos):
        """The colour the file gives the piece at pos; 0 for no matchable piece there, None for a random one."""
        if pos not in self.cells or not self.level.present(pos):
            return 0
        kind, colour = self.level.middle(pos)
        if kind not in MATCHABLE:
            return 0
        return colour or None

    def fixed_only(self, pos):
        return self.fixed(pos) or 0

    def colour(self, pos, chosen):
        fixed = self.fixed(pos)
        if fixed is not None:
            return fixed
        if pos not in chosen:
            raise UnknownColour(pos)
        return chosen[pos]

    def choices(self, pos, chosen):
        """The colours a random piece at pos can start with, beside the colours chosen so far."""
        r, c = pos
        taken = {chosen.get(p) if self.fixed(p) is None else self.fixed(p) for p in ((r - 1, c), (r, c - 1))}
        taken |= {chosen.get(p) for p in ((r + 1, c), (r, c + 1)) if self.fixed(p) is None}
        return [k for k in self.level.colors if k not in taken]


def check_tutorials(level):
    for i, step in enumerate(level.steps):
        name = f"tutorial {i}"
        board_cells = [p for p in step["cells"] if level.board_of(*p) and level.present(p)]
        if len(board_cells) != len(step["cells"]):
            level.report.error(f"{name}: cells {step['cells']} must all be present cells of a board")
            continue
        if step["type"] != 1:
            continue
        if i > 0:
            level.report.error(f"{name}: a scripted move after the first turn cannot be promised (the pieces have "
                               "moved by then) and would refuse every other move")
            continue
        check_scripted_move(level, name, step)


def check_scripted_move(level, name, step):
    cells = step["cells"]
    kinds = {p: level.middle(p) for p in cells}
    if len(cells) == 1:
        if kinds[cells[0]][0] not in TAPPABLE:
            level.report.error(f"{name}: a scripted tap needs a line piece, bomb or plane at {cells[0]}")
        return
    if any(k in MATCHABLE and not colour for k, colour in kinds.values()):
        level.report.error(f"{name}: every piece of a scripted move must have a fixed colour or be a special")
        return
    start = StartColours(level, level.board_of(*cells[0])[0])
    if len(cells) == 2:
        a, b = cells
        if abs(a[0] - b[0]) + abs(a[1] - b[1]) != 1:
            level.report.error(f"{name}: the two cells of a scripted swap must be neighbours")
            return
        ta, tb = kinds[a][0], kinds[b][0]
        if (ta in SPECIALS and tb in SPECIALS) or RAINBOW in (ta, tb) or ta in TAPPABLE or tb in TAPPABLE:
            return
        swaps = [(a, b)] if swap_groups(start.fixed_only, a, b) else []
        if not swaps:
            level.report.error(f"{name}: the scripted swap {a} <-> {b} makes no match")
    else:
        # the step takes any swap whose match lies inside its cells with at least all cells but one
        wanted = set(cells)
        swaps = sorted({tuple(sorted((a, (a[0] + dr, a[1] + dc)))) for a in cells for dr, dc in STEP.values()
                        if any(len(g) >= len(cells) - 1 and set(g) <= wanted
                               for _, g in swap_groups(start.fixed_only, a, (a[0] + dr, a[1] + dc)))})
        if not swaps:
            level.report.error(f"{name}: no swap makes a match of at least {len(cells) - 1} pieces inside its cells")
    for a, b in swaps:
        check_exact_match(level, name, step, start, a, b)


def check_exact_match(level, name, step, start, a, b):
    """Whatever colours the random pieces start with, the swap makes one match: the step's cells (the cell the
    moving piece lands on and the match's pieces) when it names more than two, and the special its text names."""
    cells = set(step["cells"]) if len(step["cells"]) > 2 else None
    expected = specials_named(step["text"])
    outcomes = every_outcome(lambda chosen: swap_groups(lambda p: start.colour(p, chosen), a, b), start.choices)
    for chosen, groups in outcomes:
        problem = match_problem(groups, expected, cells, a, b)
        if problem:
            random = sorted({p for _, members in groups for p in members if p in chosen})
            when = (" when " + ", ".join(f"the random piece at {p} starts as colour {chosen[p]}" for p in random)
                    if random else "")
            level.report.error(f"{name}: the scripted swap {a} <-> {b} {problem}{when}")
            return


def match_problem(groups, expected, cells, a, b):
    """What is wrong with the matches of a scripted swap, or None."""
    if not groups:
        return "makes no match"
    if len(groups) > 1:
        return "makes two matches, " + " and ".join(f"{SPECIAL_NAMES[k]} of {m}" for k, m in groups)
    kind, members = groups[0]
    if cells and (set(members) | {a, b} != cells or len(set(members)) != len(cells) - 1):
        return f"matches the pieces at {members}, not the step's cells"
    if kind not in expected:
        asked = " or ".join(sorted({SPECIAL_NAMES[k] for k in expected}))
        return f"makes {SPECIAL_NAMES[kind]} of {len(members)} pieces where its text asks for {asked}"
    return None


def check_level(path, name):
    report = Report(name)
    document = read_json(path, report)
    if document is None:
        return report
    known = {"mode", "movecount", "targets", "scores", "color", "boards", "map", "layout", "generators", "tutorials"}
    for key in sorted(set(document) - known):
        report.warning(f'unknown key "{key}" is not read')
    level = Level(document, report)
    if report.errors:
        return report
    check_cells(level)
    check_goals(level)
    check_board_links(level)
    check_refill(level)
    check_start_matches(level)
    check_tutorials(level)
    return report


def check_all(root):
    """Reports of the level list and of every level file it counts, in order."""
    list_report = Report("level/levels.txt")
    reports = [list_report]
    document = read_json(os.path.join(root, "level", "levels.txt"), list_report)
    levels = document.get("levels") if document else None
    if document is not None and not isinstance(levels, list):
        list_report.error('must hold the array "levels", one element per level')
    count = len(levels) if isinstance(levels, list) else 0
    if document is not None and count == 0:
        list_report.error("lists no level")
    for n in range(1, count + 1):
        path = os.path.join(root, "level", f"{n}.txt")
        name = f"level/{n}.txt"
        if not os.path.isfile(path):
            missing = Report(name)
            missing.error("is listed in level/levels.txt but missing")
            reports.append(missing)
            continue
        reports.append(check_level(path, name))
    folder = os.path.join(root, "level")
    extra = sorted(f for f in os.listdir(folder) if f.endswith(".txt") and f != "levels.txt"
                   and not (f[:-4].isdigit() and 1 <= int(f[:-4]) <= count)) if os.path.isdir(folder) else []
    for name in extra:
        list_report.warning(f"level/{name} is not counted by the level list and is never played")
    return reports


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=DEFAULT_ROOT, help="the asset root holding level/ (default: resources/)")
    parser.add_argument("--strict", action="store_true", help="fail on warnings too")
    parser.add_argument("files", nargs="*", help="check only these level files (paths), not the level list")
    args = parser.parse_args(argv)
    if args.files:
        reports = [check_level(path, path) for path in args.files]
    else:
        reports = check_all(args.root)
    errors = sum(len(r.errors) for r in reports)
    warnings = sum(len(r.warnings) for r in reports)
    for report in reports:
        for line in report.lines():
            print(line)
    checked = sum(1 for r in reports if r.name != "level/levels.txt")
    print(f"check_levels: {checked} level files, {errors} errors, {warnings} warnings")
    return 1 if errors or (args.strict and warnings) else 0


if __name__ == "__main__":
    sys.exit(main())
