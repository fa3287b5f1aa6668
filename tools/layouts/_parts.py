"""Shared pieces of layout scripts: fonts, colours, and the named part children of border and blob nodes."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from art.board import BORDER_PARTS  # noqa: E402
from art.covers import STICKY_PARTS  # noqa: E402
from layoutlib import Sprite  # noqa: E402

TITLE_FONT = "fonts/Cooper Black.ttf"       # rounded display face for titles and buttons
TEXT_FONT = "fonts/Berlin Sans FB Demi.ttf"  # rounded sans for running text
BITMAP_FONT = "fonts/fnt_common.fnt"
WHITE = [255, 255, 255, 255]
INK = [74, 46, 30, 255]                     # dark warm brown: outlines and text on cream panels
INK_OUTLINE = [74, 46, 30, 255, 3]


def candy(name):
    return f"images/game/candy/{name}.png"


def ui(name):
    return f"images/ui/common/{name}.png"


def border_children(prefix):
    """The 17 parts a cell-border or grass node looks up, each a sprite at the cell centre.

    prefix "cell" or "grass": frames images/game/board/<prefix>_<part>.png, drawn cell-centred (150 x 150
    canvas, trimmed), so every part sits at (0, 0); the node hides and shows them by the border mask.
    """
    return [Sprite(part, frame=f"images/game/board/{prefix}_{part}.png") for part in BORDER_PARTS]


def sticky_children():
    """The 20 quarter parts of the sticky cover's blob node, each at the cell centre."""
    return [Sprite(part, frame=f"images/game/candy/sticky_{part}.png") for part in STICKY_PARTS]
