"""Board-layer decoration layouts (elems/*.csb): the cell border node's parts, the exit arrow, the portal
swirls, the walls and the three conveyer belts.

The board layer places each at the cell centre and scales it: cell width / 122 for the cell-centred board
parts (drawn in 150 x 150 canvases, so every part sits at (0, 0)), cell size / 128 for the belts. It turns
exits, portals and belts itself (by gravity or belt type), so each is drawn for one heading: exits and
portals for pieces falling down, "conveyer_l2r" left to right, "conveyer_cw" in from the left and out at the
bottom, "conveyer_ccw" in from the bottom and out at the left. Belts loop their whole timeline from frame 0.
"""

import math

from _parts import border_children
from layoutlib import Group, Layout, Sprite, Timeline, bob, loop_keys

FPS = 60
BELT_LOOP = 60          # frames for an arrow to move to the next arrow's place
ARROW_OPACITY = 220
ARROW_LEAD = 4          # the chevron sits this far right of its frame's centre


def board(name):
    return f"images/game/board/{name}.png"


def cell_border():
    return Layout("elems/cell_border.csb", Group("root", *border_children("cell")))


def drop_out():
    tl = Timeline(fps=FPS)
    tl.animation("normal", 0, 59)
    bob(tl, "arrow", (0, 0), -7, 59)
    loop_keys(tl.track("arrow", "opacity"), [0, 30, 59], [255, 170, 255])
    return Layout("elems/drop_out.csb", Group("root", Sprite("arrow", frame=board("drop_out"))), tl)


def portal(path, frame, y):
    """Two swirl rings over the hole, breathing out of step."""
    tl = Timeline(fps=FPS)
    tl.animation("normal", 0, 89)
    loop_keys(tl.track("swirl1", "scale"), [0, 45, 89], [0.8, 1.1, 0.8])
    loop_keys(tl.track("swirl1", "opacity"), [0, 45, 89], [255, 120, 255])
    loop_keys(tl.track("swirl2", "scale"), [0, 45, 89], [1.1, 0.8, 1.1])
    loop_keys(tl.track("swirl2", "opacity"), [0, 45, 89], [120, 255, 120])
    root = Group("root", Sprite("swirl1", frame=board(frame), position=(0, y)),
                 Sprite("swirl2", frame=board(frame), position=(0, y), scale=0.7))
    return Layout(path, root, tl)


def wall(side):
    return Layout(f"elems/wall_{side}.csb", Group("root", Sprite("wall", frame=board(f"wall_{side}"))))


def arrow_track(tl, name, places, fade_in, fade_out):
    """An arrow moving through `places` (position, heading) over one loop; it fades in at the belt's start
    and out at its end, so each arrow takes the next one's place and the loop shows no seam."""
    steps = len(places) - 1
    position = tl.track(name, "position")
    rotation = tl.track(name, "rotation")
    for i, (point, heading) in enumerate(places):
        frame = round(i * BELT_LOOP / steps)
        position.key(frame, [round(point[0], 2), round(point[1], 2)])
        rotation.key(frame, round(heading, 2))
    opacity = tl.track(name, "opacity")
    if fade_in:
        opacity.key(0, 0).key(BELT_LOOP // 3, ARROW_OPACITY)
    elif fade_out:
        opacity.key(0, ARROW_OPACITY).key(BELT_LOOP // 3, ARROW_OPACITY).key(2 * BELT_LOOP // 3, 0)
    else:
        opacity.key(0, ARROW_OPACITY)
    opacity.key(BELT_LOOP, 0 if fade_out else ARROW_OPACITY)


def belt(path, frame, arrow_places):
    tl = Timeline(fps=FPS)
    tl.animation("normal", 0, BELT_LOOP)
    arrows = [Sprite(f"arrow{i}", frame=board("conveyer_arrow")) for i in range(len(arrow_places))]
    for i, places in enumerate(arrow_places):
        arrow_track(tl, f"arrow{i}", places, i == 0, i == len(arrow_places) - 1)
    return Layout(path, Group("root", Sprite("belt", frame=board(frame)), *arrows), tl)


def straight_places():
    """Three arrows 42 points apart moving left to right (belt art coordinates, centre (0, 0))."""
    starts = [-50, -8, 34]
    return [[((x - ARROW_LEAD + 42 * t, 0), 0) for t in (0, 1)] for x in starts]


def curve_places(clockwise):
    """Three arrows 31 degrees apart on the quarter ring round the lower left corner, moving toward the
    bottom edge (clockwise) or toward the left edge (counter-clockwise)."""
    corner, radius, steps = (-64, -64), 64, 10
    starts = [14, 45, 76] if clockwise else [76, 45, 14]
    step = 31 if clockwise else -31
    places = []
    for start in starts:
        run = []
        for k in range(steps + 1):
            deg = start + step * k / steps
            a = math.radians(deg)
            heading = deg if clockwise else deg + 180
            x = corner[0] + radius * math.sin(a)
            y = corner[1] + radius * math.cos(a)
            # the chevron's point leads its frame centre along the heading
            h = math.radians(heading)
            run.append(((x - ARROW_LEAD * math.cos(h), y + ARROW_LEAD * math.sin(h)), heading))
        places.append(run)
    return places


def build():
    return [
        cell_border(),
        drop_out(),
        portal("elems/hole_in.csb", "portal_swirl_in", -58),
        portal("elems/hole_out.csb", "portal_swirl_out", 58),
        wall("top"),
        wall("left"),
        belt("elems/conveyer_l2r.csb", "conveyer_belt_straight", straight_places()),
        belt("elems/conveyer_cw.csb", "conveyer_belt_curve", curve_places(True)),
        belt("elems/conveyer_ccw.csb", "conveyer_belt_curve", curve_places(False)),
    ]
