"""The room screen's info message (Dwellcraft/anims/coininfo.csb): "room coins added", "not enough room coins".

The game sets the words of "txtInfo" (white or dark) and places the node at the screen centre; "show" pops the
banner in, holds it, and floats it up as it fades; the node removes itself at the end. The game plays it at
speed 0.4, so the 60 frames last 2.5 s.
"""

from _parts import INK, TITLE_FONT, WHITE
from layoutlib import Group, Layout, Sprite, Text, Timeline


def build():
    banner = Group("panel",
                   Sprite("bg", file="Dwellcraft/images/other_ui/ui_info.png"),
                   Sprite("coin", frame="images/ui/common/roomcoin.png", position=(-250, 0), scale=1.2),
                   Text("txtInfo", text="+100 room coins!", font=TITLE_FONT, fontSize=40, textColor=WHITE,
                        outline=[150, 80, 10, 255, 3], areaSize=(460, 90), hAlign="center", vAlign="center",
                        position=(25, 0)))
    root = Group("root", banner)
    timeline = Timeline(fps=60, duration=60)
    timeline.animation("show", 0, 60)
    timeline.track("panel", "scale").key(0, 0.2, "backOut").key(8, 1).key(44, 1, "sineIn").key(60, 0.9)
    timeline.track("panel", "position").key(0, (0, 0)).key(44, (0, 0), "sineIn").key(60, (0, 70))
    timeline.track("panel", "opacity").key(0, 0).key(4, 255).key(46, 255).key(60, 0)
    return Layout("Dwellcraft/anims/coininfo.csb", root, timeline)
