"""The curtain that closes a finished room (Dwellcraft/anims/curtain.csb).

Two red stage curtains with soft folds hang beside the screen under a gold-trimmed valance. "show" draws them
together until they meet in the middle; "hide" opens them again onto the next room.
"""

from layoutlib import Group, Layout, LayerColor, Timeline

RED = [196, 38, 58]
FOLD = [150, 22, 44]
LIGHT = [226, 72, 86]
GOLD = [255, 201, 60]
HALF = 900            # each curtain reaches past the design's edge, so a wider screen is covered too
OPEN_GAP = 200        # how far beyond the design's edge an open curtain waits
FOLDS = 8


def half(name, x):
    folds = []
    step = HALF / FOLDS
    for i in range(FOLDS):
        folds.append(LayerColor(f"fold{i}", color=FOLD, size=(18, 720), position=(round(i * step + step / 2), 0)))
        folds.append(LayerColor(f"light{i}", color=LIGHT, size=(10, 720), position=(round(i * step + step / 2 - 14), 0)))
    return LayerColor(name, *folds, color=RED, size=(HALF, 720), position=(x, 0))


def build():
    left_open, left_shut = -HALF - OPEN_GAP, 640 - HALF
    right_open, right_shut = 1280 + OPEN_GAP, 640
    left = half("curtainLeft", left_open)
    right = half("curtainRight", right_open)
    valance = LayerColor("valance", LayerColor("trim", color=GOLD, size=(2400, 10), position=(0, 0)),
                         color=FOLD, size=(2400, 70), position=(-560, 650))
    root = Group("root", left, right, valance, size=(1280, 720))

    timeline = Timeline(fps=60, duration=110)
    timeline.animation("show", 0, 50)
    timeline.animation("hide", 60, 110)
    timeline.track("curtainLeft", "position").key(0, (left_open, 0), "sineInOut").key(50, (left_shut, 0)) \
        .key(60, (left_shut, 0), "sineInOut").key(110, (left_open, 0))
    timeline.track("curtainRight", "position").key(0, (right_open, 0), "sineInOut").key(50, (right_shut, 0)) \
        .key(60, (right_shut, 0), "sineInOut").key(110, (right_open, 0))
    return Layout("Dwellcraft/anims/curtain.csb", root, timeline)
