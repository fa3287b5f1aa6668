"""Title scene: the game's name over a sunny hill, pieces floating round it, and the play button."""

from _parts import TEXT_FONT, TITLE_FONT, candy, ui
from layoutlib import Button, Group, Layout, Sprite, Text, Timeline, bob, loop_keys

PERIOD = 240    # one loop of every animation, in frames (4 s)

# (node name, piece, position, scale, rotation, bob height, bob period)
PIECES = [
    ("piece_red", "simple_red", (210, 380), 1.0, -10, 12, 120),
    ("piece_blue", "simple_blue", (330, 215), 0.85, 8, 10, 80),
    ("piece_purple", "simple_purple", (115, 545), 0.8, 12, 8, 240),
    ("piece_yellow", "simple_yellow", (1075, 560), 0.95, -8, 12, 120),
    ("piece_green", "simple_green", (930, 330), 0.85, 14, 10, 80),
    ("piece_cyan", "simple_cyan", (1180, 330), 0.8, -6, 8, 240),
    ("piece_rainbow", "rainbow", (470, 300), 0.7, 0, 9, 120),
    ("piece_bomb", "bomb", (790, 260), 0.7, 0, 9, 240),
]


def build():
    pieces = [Sprite(name, frame=candy(frame), position=pos, scale=scale, rotation=rot)
              for name, frame, pos, scale, rot, _, _ in PIECES]
    root = Group(
        "root",
        Sprite("bg", file="images/background/title.jpg", position=(640, 360)),
        Group("pieces", *pieces),
        Sprite("logo", file="images/title/logo.png", position=(640, 505)),
        Text("lbl_tagline", text="Match pieces, make a home", font=TEXT_FONT, fontSize=34,
             textColor=[255, 255, 255, 255], outline=[31, 95, 176, 255, 3], position=(640, 375)),
        Button("btn_play", normal=ui("btn_green"), pressed=ui("btn_green_pressed"), title="Play",
               font=TITLE_FONT, fontSize=58, titleColor=[255, 255, 255], position=(640, 190)),
        size=(1280, 720),
    )
    timeline = Timeline(fps=60, duration=PERIOD - 1)
    timeline.animation("normal", 0, PERIOD - 1)
    bob(timeline, "logo", (640, 505), 10, PERIOD - 1)
    loop_keys(timeline.track("btn_play", "scale"), [0, 60, 119, 179, PERIOD - 1],
              [[1, 1], [1.05, 1.05], [1, 1], [1.05, 1.05], [1, 1]])
    for name, _, pos, _, rot, height, period in PIECES:
        keys = list(range(0, PERIOD, period // 2)) + [PERIOD - 1]
        ups = [(pos[0], pos[1] + (height if i % 2 else 0)) for i in range(len(keys))]
        ups[-1] = pos
        loop_keys(timeline.track(name, "position"), keys, ups)
        loop_keys(timeline.track(name, "rotation"), [0, PERIOD // 2, PERIOD - 1], [rot, -rot, rot])
    return Layout("scene/StartScene.csb", root, timeline)
