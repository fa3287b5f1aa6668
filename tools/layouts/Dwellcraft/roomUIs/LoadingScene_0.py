"""Loading screen: a cosy room, the logo, a ring of pieces and a friendly tip (shown for 1.5 s)."""

import math

from _parts import TEXT_FONT, TITLE_FONT, candy
from layoutlib import Group, Layout, Sprite, Text, Timeline

RING = ["simple_red", "simple_yellow", "simple_green", "simple_blue", "simple_purple", "simple_cyan"]


def build():
    ring = []
    for i, frame in enumerate(RING):
        a = math.radians(90 - i * 60)
        ring.append(Sprite(f"ring_{i}", frame=candy(frame), position=(round(72 * math.cos(a), 1), round(72 * math.sin(a), 1)),
                           scale=0.55))
    root = Group(
        "root",
        Sprite("bg", file="images/background/loading.jpg", position=(640, 360)),
        Sprite("logo", file="images/title/logo.png", position=(640, 560), scale=0.62),
        Group("spinner", *ring, position=(640, 330)),
        Text("lbl_loading", text="Loading...", font=TITLE_FONT, fontSize=44, textColor=[255, 255, 255, 255],
             outline=[31, 95, 176, 255, 4], position=(640, 185)),
        Text("lbl_tip", text="Tip: line up four pieces to make a line piece!", font=TEXT_FONT, fontSize=28,
             textColor=[74, 46, 30, 255], position=(640, 110)),
        size=(1280, 720),
    )
    timeline = Timeline(fps=60, duration=119)
    timeline.animation("normal", 0, 119)
    timeline.track("spinner", "rotation").key(0, 0).key(119, 360)
    return Layout("Dwellcraft/roomUIs/LoadingScene_0.csb", root, timeline)
