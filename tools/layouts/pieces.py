"""Piece layouts (elems/*.csb): each piece's "body" with its "spawn" and "normal" animations and the named
animations of its kind, the blob nodes of bubble, grass, oil and sticky, and the candy source's generator.

Timelines run on the body itself (target ""), so their tracks animate the image the piece shows. The game
scales and places the body itself (cell size / 122, at the piece's origin), so body tracks animate rotation,
opacity and colour only. Art is drawn for 122-point cells; every part sits at the cell centre (0, 0).
"""

from _parts import BITMAP_FONT, border_children, candy, sticky_children
from layoutlib import CheckBox, Group, Layout, Sprite, TextBMFont, Timeline, loop_keys

COLOURS = ["red", "yellow", "green", "blue", "purple", "cyan"]
SPAWN = 12                 # frames of the pop-in
NORMAL = (SPAWN + 1, SPAWN + 120)   # the idle loop
SHADOW = [60, 40, 30]


def board(name):
    return f"images/game/board/{name}.png"


def piece_timeline(extra=(), sway=3):
    """spawn (fade and turn in), normal (a slow sway) and any extra (name, length, keys-maker) animations."""
    tl = Timeline(fps=60)
    tl.animation("spawn", 0, SPAWN)
    start, end = NORMAL
    tl.animation("normal", start, end)
    tl.track("", "opacity").key(0, 0, "sineOut").key(SPAWN, 255)
    turn = tl.track("", "rotation")
    turn.key(0, -20, "backOut").key(SPAWN, 0)
    quarter = (end - start) // 4
    loop_keys(turn, [start, start + quarter, start + 3 * quarter, end], [0, sway, -sway, 0])
    frame = end
    for name, length, keys in extra:
        tl.animation(name, frame + 1, frame + length)
        keys(tl, frame + 1, frame + length, turn)
        frame += length
    return tl


def heat(tl, a, b, turn):
    """The shiver of a piece waiting for its colour-bomb destroy."""
    loop_keys(turn, [a, a + 7, a + 22, b], [0, 8, -8, 0])
    loop_keys(tl.track("", "color"), [a, (a + b) // 2, b], [[255, 255, 255], [255, 230, 160], [255, 255, 255]])


def piece(path, body, extra=(), external=False):
    return Layout(path, Group("root", body), piece_timeline(extra), external=external)


def plain(colour):
    body = Sprite("body", Sprite("mask", frame=candy(f"simple_{colour}"), position=(64, 58), color=SHADOW,
                                 opacity=90),
                  frame=candy(f"simple_{colour}"))
    return piece(f"elems/simple_{colour}.csb", body, [("heat", 30, heat)])


def special(path, frame):
    return piece(path, Sprite("body", frame=candy(frame)), [("heat", 30, heat)])


def timebomb():
    def step(tl, a, b, turn):
        loop_keys(turn, [a, a + 5, a + 12, b], [0, 12, -12, 0])

    def urgent(tl, a, b, turn):
        loop_keys(tl.track("", "color"), [a, (a + b) // 2, b], [[255, 255, 255], [255, 120, 120], [255, 255, 255]])

    body = Sprite("body", TextBMFont("time", text="9", fnt=BITMAP_FONT, position=(61, 52)),
                  frame=candy("time_red"))
    return piece("elems/timebomb.csb", body, [("step", 20, step), ("urgent", 40, urgent), ("heat", 30, heat)])


def pear_platter():
    pears = []
    # Children of a picture are placed from its bottom-left corner: the spots are offsets from its centre.
    spots = [(-50, 40), (-17, 52), (17, 52), (50, 40), (-50, 0), (-17, -12), (17, -12), (50, 0)]
    spots = [(x + 122, y + 122) for x, y in spots]
    for i, (x, y) in enumerate(spots):
        pears += [Sprite(f"shadow{i}", frame=candy("pear_shadow"), position=(x + 4, y - 6)),
                  Sprite(f"pear{i}", frame=candy("pear"), position=(x, y)),
                  Sprite(f"shade{i}", frame=candy("pear_shade"), position=(x, y))]
    body = Sprite("body", *pears, frame=candy("pear_platter"))

    def hit(tl, a, b, turn):
        loop_keys(turn, [a, a + 6, b], [0, -4, 0])

    return piece("elems/pear_platter.csb", body, [("hit", 18, hit)])


def drop_baker():
    led = dict(background=candy("drop_baker_led_off"), cross=candy("drop_baker_led_on"), selected=True)
    # Positions from the 244-point picture's bottom-left corner (its centre is at 122, 122).
    body = Sprite("body", CheckBox("led1", position=(82, 212), **led), CheckBox("led2", position=(162, 212), **led),
                  Group("drop", position=(122, 162)), frame=candy("drop_baker"))

    def step(i):
        def keys(tl, a, b, turn):
            loop_keys(turn, [a, a + 8, b], [0, 3 * i, 0])
        return (f"step{i}", 30, keys)

    return piece("elems/drop_baker.csb", body, [step(i) for i in range(1, 5)])


def shutter():
    # Children sit from the 122-point picture's bottom-left corner: the mask covers it, the bottom strip
    # runs along its lower edge.
    body = Sprite("body", Sprite("mask", file="images/shutter_pattern.png", opacity=120, position=(61, 61)),
                  Sprite("bottom", frame=board("shutter_bottom"), position=(61, 9), visible=False),
                  frame=board("shutter_back"))

    def rollup(tl, a, b, turn):
        tl.track("", "position").key(a, (0, 0), "sineIn").key(b, (0, 122))
        tl.track("", "opacity").key(a, 255).key(b, 0)

    return piece("elems/shutter.csb", body, [("rollup", 30, rollup)])


def shutter_box():
    tl = Timeline(fps=60)
    tl.animation("normal", 0, 60)
    tl.animation("rollup_explode", 61, 90)
    scale = tl.track("box", "scale")
    scale.key(0, 1.0).key(60, 1.0).key(61, 1.0, "backIn").key(90, 0.0)
    tl.track("box", "opacity").key(0, 255).key(75, 255).key(90, 0)
    return Layout("elems/shutter_box.csb", Group("root", Sprite("box", frame=board("shutter_box"))), tl)


def generator():
    # The badge stays still as part of the board; it bobs once when its source drops a piece. Its icons sit
    # inside the tab on the cell's upper edge (61 points above the centre), far smaller than a piece.
    tl = Timeline(fps=60)
    tl.animation("normal", 0, 119)
    tl.animation("emit", 120, 140)
    scale = tl.track("body", "scale")
    scale.key(0, 1.0).key(119, 1.0)
    scale.key(120, 1.0, "sineOut").key(128, 1.08, "sineIn").key(140, 1.0)
    body = Group("body", Sprite("bg", frame=board("generator")),
                 Sprite("candy0", frame=candy("simple_red"), scale=0.2, position=(0, 61), visible=False),
                 Sprite("candy1", frame=candy("simple_red"), scale=0.2, position=(-15, 61), visible=False),
                 Sprite("candy2", frame=candy("simple_red"), scale=0.2, position=(15, 61), visible=False))
    return Layout("elems/generator.csb", Group("root", body), tl)


def blobs():
    return [
        Layout("elems/bubble.csb", Group("root", Sprite("bubble", frame=candy("bubble")))),
        Layout("elems/oil.csb", Group("root", Sprite("oil", frame=candy("oil")))),
        Layout("elems/grass.csb", Group("root", *border_children("grass"))),
        Layout("elems/sticky.csb", Group("root", *sticky_children())),
    ]


def build():
    layouts = [plain(c) for c in COLOURS]
    layouts += [special("elems/vertical.csb", "vertical"), special("elems/horizontal.csb", "horizontal"),
                special("elems/crossbomb.csb", "bomb"), special("elems/plane.csb", "plane"),
                special("elems/rainbow.csb", "rainbow"), special("elems/drop.csb", "drop")]
    layouts += [timebomb(), pear_platter(), drop_baker(), shutter(), shutter_box(), generator()]
    return layouts + blobs()
