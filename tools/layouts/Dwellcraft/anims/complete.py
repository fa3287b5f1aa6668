"""The banner of a finished room (Dwellcraft/anims/complete.csb): a pink ribbon with the title ("txtTitle" in
"parent"), three gold stars that pop in over it, and a burst of sparkles. "show" pops it in, holds it and fades it
away; the game removes the banner at its end. The root sits at the screen centre.
"""

from _parts import TITLE_FONT, WHITE, ui
from layoutlib import Group, Layout, Sprite, Text, Timeline

STARS = [(-170, 120, 0.7, 14), (0, 160, 0.9, 0), (170, 120, 0.7, -14)]
SIZE = 1.5            # the game shows the banner at 0.65: this makes it about 600 points wide on screen


def build():
    stars = [Sprite(f"star{i}", frame=ui("star_big"), position=(x, y), scale=0, rotation=r)
             for i, (x, y, _, r) in enumerate(STARS)]
    parent = Group(
        "parent",
        Sprite("ribbon", frame=ui("ribbon"), position=(0, 0), scale=1.3),
        Text("txtTitle", text="Great Job!", font=TITLE_FONT, fontSize=64, textColor=WHITE,
             outline=[176, 40, 90, 255, 6], position=(0, 14)),
        *stars,
        scale=0,
    )
    root = Group("root", parent)

    timeline = Timeline(fps=60, duration=150)
    timeline.animation("show", 0, 150)
    timeline.track("parent", "scale").key(0, 0, "backOut").key(24, SIZE).key(130, SIZE, "sineIn").key(150, SIZE * 1.15)
    timeline.track("parent", "opacity").key(0, 255).key(130, 255).key(150, 0)
    for i, (_, _, scale, _) in enumerate(STARS):
        start = 20 + i * 8
        timeline.track(f"star{i}", "scale").key(start, 0, "backOut").key(start + 16, scale)
    return Layout("Dwellcraft/anims/complete.csb", root, timeline)
