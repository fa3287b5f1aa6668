"""The curtain that closes a finished room (Dwellcraft/anims/curtain.csb).

Two red stage curtains with soft folds hang beside the screen under a gold-trimmed valance. "show" draws them
together until they meet in the middle; "hide" opens them again onto the next room.
"""

from layoutlib import Group, Layout, LayerColor, Timeline

RED = [196, 38, 58]
FOLD = [150, 22, 44]
LIGHT = [226, 72, 86]
GOLD = [255, 201, 60]
HALF = 660            # each curtain is a little wider than half the screen, so they overlap when closed
FOLDS = 6


def half(name, x):
    folds = []
    step = HALF / FOLDS
    for i in range(FOLDS):
        folds.append(LayerColor(f"fold{i}", color=FOLD, size=(18, 720), position=(round(i * step + step / 2), 0)))
        folds.append(LayerColor(f"light{i}", color=LIGHT, size=(10, 720), position=(round(i * step + step / 2 - 14), 0)))
    return LayerColor(name, *folds, color=RED, size=(HALF, 720), position=(x, 0))


def build():
    left = half("curtainLeft", -HALF)
    right = half("curtainRight", 1280)
    valance = LayerColor("valance", LayerColor("trim", color=GOLD, size=(1280, 10), position=(0, 0)),
                         color=FOLD, size=(1280, 70), position=(0, 650))
    root = Group("root", left, right, valance, size=(1280, 720))

    timeline = Timeline(fps=60, duration=110)
    timeline.animation("show", 0, 50)
    timeline.animation("hide", 60, 110)
    timeline.track("curtainLeft", "position").key(0, (-HALF, 0), "sineInOut").key(50, (0, 0)) \
        .key(60, (0, 0), "sineInOut").key(110, (-HALF, 0))
    timeline.track("curtainRight", "position").key(0, (1280, 0), "sineInOut").key(50, (1280 - HALF, 0)) \
        .key(60, (1280 - HALF, 0), "sineInOut").key(110, (1280, 0))
    return Layout("Dwellcraft/anims/curtain.csb", root, timeline)
