"""The pointer that bobs over what the player should tap (Dwellcraft/anims/arrow.csb).

Its timeline runs on any group that holds a sprite "arrow" (the play button's pointer on the control layer, the
item chooser's pointers): frames 0 to 30 are one bob down towards the target and back, played looping.
"""

from layoutlib import Group, Layout, Sprite, Timeline

PICTURE = "Dwellcraft/images/other_ui/ui_arrow.png"


def build():
    root = Group("root", Sprite("arrow", file=PICTURE))
    timeline = Timeline(fps=60, duration=30)
    timeline.animation("bob", 0, 30)
    timeline.track("arrow", "position").key(0, (0, 0), "sineInOut").key(15, (0, -18), "sineInOut").key(30, (0, 0))
    timeline.track("arrow", "scale").key(0, 1, "sineInOut").key(15, [1.06, 0.94], "sineInOut").key(30, 1)
    return Layout("Dwellcraft/anims/arrow.csb", root, timeline)
