"""Tutorial overlay pictures: the hole cut out of the dark screen over one cell, and the panel the step's text sits on."""

from art.paint import Canvas, blur, cut, darker, flat, grow, intersect, lighter, rounded_rect, shift, shrink
from art.palette import UI

HOLE_SIZE = 122          # drawn for one 122-point cell; the game scales it by cell width / 122
HOLE_RADIUS = 30
HOLE_FEATHER = 1.5       # the soft edge; the game cuts the stencil at alpha 0.95, just inside it


def hole_mask():
    """An opaque white rounded square filling the cell with a narrow soft edge. The overlay cuts the dark layer where
    this is opaque, so two neighbouring holes leave only a thin dark seam between the swapped cells."""
    cv = Canvas(HOLE_SIZE, HOLE_SIZE)
    square = rounded_rect(cv, (1, 1, HOLE_SIZE - 1, HOLE_SIZE - 1), HOLE_RADIUS)
    flat(cv, blur(shrink(square, HOLE_FEATHER), HOLE_FEATHER), (255, 255, 255))
    return cv.result()


def text_panel(width=720, height=160):
    """The step's text panel: a cream card with a slim wooden rim, a sandy inner line and a soft drop shadow, low
    enough to sit above or below the board's holes."""
    cv = Canvas(width, height)
    outer = rounded_rect(cv, (8, 6, width - 8, height - 12), 36)
    flat(cv, blur(shift(outer, 0, 6), 5), (12, 12, 40), 110)
    flat(cv, grow(outer, 3), UI["ink"])
    flat(cv, outer, UI["wood"])
    flat(cv, intersect(cut(outer, shift(outer, 0, 4)), outer), lighter(UI["wood"], 0.4), 200)
    flat(cv, rounded_rect(cv, (18, 16, width - 18, height - 22), 27), UI["sand"])
    face = rounded_rect(cv, (24, 22, width - 24, height - 28), 22)
    flat(cv, face, UI["cream"])
    flat(cv, intersect(face, cut(face, shift(face, 0, 5))), darker(UI["sand"], 0.1), 150)
    return cv.result()
