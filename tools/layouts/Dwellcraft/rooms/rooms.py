"""The 15 room layouts: the room background, and per item its group with the worn look, three variants and anchor."""

import os
import sys

ROOMS_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "rooms")
sys.path.insert(0, os.path.abspath(ROOMS_DIR))

import design  # noqa: E402
import pictures  # noqa: E402
from layoutlib import Group, Layout, Sprite  # noqa: E402

SHADOW_SIZE = (256, 64)


ICON_LEFT = 108        # the buy control shows its icon this far left of its anchor
TOP_BAR_BELOW = 590   # icons stay under the counters along the top
CORNER_ABOVE = 185    # and above the buttons in the lower corners (x below 290 or above 950)


def cta_offset(item):
    """Where the item's buy control is anchored, from the group's centre, so that its icon sits on the item
    (a little above its middle) clear of the screen's own buttons."""
    w, h = item["size"]
    x, y = item.get("icon", (0, round(h * 0.15)))
    if item["id"] == "walls":
        x, y = -360, round(h * 0.2)
    elif item["kind"] in ("floor", "deck", "lawn"):
        x, y = -300, 0
    cx, cy = item["at"]
    y = min(y, TOP_BAR_BELOW - cy)
    if cx + x < 290 or cx + x > 950:
        y = max(y, CORNER_ABOVE - cy)
    return (x + ICON_LEFT, y)


def picture(room, item, look, visible):
    scale = pictures.picture_scale(item["size"])
    members = {"file": pictures.item_picture(room, item, look), "visible": visible}
    if scale != 1:
        members["scale"] = scale
    return Sprite(f"{item['id']}_{look}", **members)


def item_group(room, item):
    """The item's group: its shadow, its worn look (shown), its variants (shown when bought) and its anchor."""
    w, h = item["size"]
    children = []
    if item["shadow"]:
        children.append(Sprite("shadow", file=pictures.SHADOW, position=(0, round(-h / 2 + 8)), visible=item["zero"],
                               scale=[round(w * 0.95 / SHADOW_SIZE[0], 3), 0.7]))
    clean = item["cta"] == "clean"
    for look in pictures.looks(item):
        children.append(picture(room, item, look, visible=look == 0 or clean))
    children.append(Group(item["id"] + "_cta", position=cta_offset(item)))
    return Group(item["id"], *children, position=item["at"])


def outside_parts(room, item):
    """The second part of each variant, placed outside the group ("curtains-1" ... "curtains-3")."""
    if not item["outside"]:
        return []
    at, size = item["outside"]
    scale = pictures.picture_scale(size)
    parts = []
    for look in (1, 2, 3):
        members = {"file": pictures.outside_picture(room, item, look), "position": at, "visible": False}
        if scale != 1:
            members["scale"] = scale
        parts.append(Sprite(f"{item['id']}-{look}", **members))
    return parts


def room_layout(room):
    children = [Sprite("background", file=pictures.background(room), position=(640, 360), scale=2)]
    for item in sorted(room["items"], key=lambda i: i["z"]):
        children.append(item_group(room, item))
        children += outside_parts(room, item)
    return Layout(pictures.layout_path(room), Group("root", *children, size=(1280, 720)))


def build():
    return [room_layout(room) for room in design.ROOMS]
