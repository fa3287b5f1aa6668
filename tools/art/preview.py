"""Assembles blob and border parts on a sample board shape, the way the game's border nodes show them."""

from PIL import Image, ImageDraw

# neighbour bits of the eight-neighbour mask: a bit is set when that neighbour is missing
UP, LEFT, DOWN, RIGHT, UL, DL, DR, UR = 1, 2, 4, 8, 16, 32, 64, 128
OFFSETS = {UP: (-1, 0), LEFT: (0, -1), DOWN: (1, 0), RIGHT: (0, 1), UL: (-1, -1), DL: (1, -1), DR: (1, 1), UR: (-1, 1)}


def mask_of(cells, r, c):
    return sum(bit for bit, (dr, dc) in OFFSETS.items() if (r + dr, c + dc) not in cells)


def has(m, *bits):
    return all(m & b for b in bits)


def border_parts_shown(m):
    """Which parts a cell-border or grass node shows for a mask (the rule of the border node)."""
    shown = ["bg"]
    only = lambda a, b: (m & a) and not (m & b)  # noqa: E731  "of a and b only a"
    rules = [("edge_top", m & UP), ("edge_top_link", (m & UP) and only(UR, RIGHT)),
             ("corner_lt", has(m, UP, LEFT, UL)), ("corner_rt", has(m, UP, RIGHT, UR)),
             ("inner_tl", (m & UP) and not (m & UL)), ("inner_tr", (m & UP) and not (m & UR)),
             ("edge_left", m & LEFT), ("edge_left_link", (m & LEFT) and only(DL, DOWN)),
             ("inner_lt", (m & LEFT) and not (m & UL)), ("edge_bottom", m & DOWN),
             ("edge_bottom_link", (m & DOWN) and only(DR, RIGHT)), ("corner_lb", has(m, DOWN, LEFT, DL)),
             ("corner_rb", has(m, DOWN, RIGHT, DR)), ("edge_right", m & RIGHT),
             ("edge_right_link", (m & RIGHT) and only(DR, DOWN)), ("inner_rt", (m & RIGHT) and not (m & UR))]
    return shown + [name for name, on in rules if on]


def sticky_parts_shown(m):
    """Which parts the sticky cover's node shows for a mask."""
    no = lambda *bits: not any(m & b for b in bits)  # noqa: E731
    only = lambda a, b: (m & a) and not (m & b)  # noqa: E731
    rules = [("bg_lt", no(UP, LEFT)), ("bg_rt", no(UP, RIGHT)),
             ("bg_lb", no(LEFT, DL) or no(DL, DOWN) or no(LEFT, DOWN)),
             ("bg_rb", no(RIGHT, DR) or no(DR, DOWN) or no(RIGHT, DOWN)),
             ("edge_top_link_l", (m & UP) and only(UL, LEFT)), ("edge_top_link_r", (m & UP) and only(UR, RIGHT)),
             ("corner_lt", has(m, UP, LEFT)), ("corner_rt", has(m, UP, RIGHT)),
             ("inner_tl", (m & UP) and no(LEFT, UL)), ("inner_tr", (m & UP) and no(RIGHT, UR)),
             ("edge_left_link_t", (m & LEFT) and only(UL, UP)), ("edge_left_link_b", (m & LEFT) and only(DL, DOWN)),
             ("inner_lt", (m & LEFT) and no(UP, UL)), ("edge_bottom_link_l", (m & DOWN) and only(DL, LEFT)),
             ("edge_bottom_link_r", (m & DOWN) and only(DR, RIGHT)), ("corner_lb", has(m, DOWN, LEFT)),
             ("corner_rb", has(m, DOWN, RIGHT)), ("edge_right_link_t", (m & RIGHT) and only(UR, UP)),
             ("edge_right_link_b", (m & RIGHT) and only(DR, DOWN)), ("inner_rt", (m & RIGHT) and no(UP, UR))]
    return [name for name, on in rules if on]


SAMPLE = ["..XXXX...",
          ".XXXXXX..",
          "XXX..XXXX",
          "XXX..XXX.",
          ".XXXXXX.X",
          "..X.XX.XX"]


def assemble(parts, rule, shape=SAMPLE, cell=122, background=(86, 140, 205, 255), under=None):
    """Draws every cell of the shape with the parts its mask shows; under(r, c) may add a picture below."""
    cells = {(r, c) for r, row in enumerate(shape) for c, ch in enumerate(row) if ch == "X"}
    rows, cols = len(shape), len(shape[0])
    margin = cell // 2
    image = Image.new("RGBA", (cols * cell + 2 * margin, rows * cell + 2 * margin), background)
    for r, c in sorted(cells):
        for name in rule(mask_of(cells, r, c)):
            part = parts[name]
            x = margin + c * cell + cell // 2 - part.width // 2
            y = margin + r * cell + cell // 2 - part.height // 2
            image.alpha_composite(part, (x, y))
    if under:
        for r, c in sorted(cells):
            pic = under(r, c)
            if pic is not None:
                image.alpha_composite(pic, (margin + c * cell + (cell - pic.width) // 2,
                                            margin + r * cell + (cell - pic.height) // 2))
    ImageDraw.Draw(image)
    return image
