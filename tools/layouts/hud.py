"""The goal node of the level screen's top bar, with its pop when a piece is collected (elems/target.csb) and the
completed mark's check animation (elems/check.csb)."""

from _parts import INK, TITLE_FONT
from layoutlib import Group, Layout, Sprite, Text, Timeline

SLOT = "images/ui/level/target_slot.png"
CHECK = "images/ui/level/check.png"
LAYOUT_GOAL_ICON = "images/game/icons/target_red.png"   # the game shows the goal's own icon here
ICON_SCALE = 0.66
MARK_SCALE = 0.62


def completed_mark():
    """The completed mark: a plain node holding the check, so the check's pop does not undo the node's own
    proportion fix (the game rescales the mark node on stretched screens; the animation scales its child)."""
    return Group("completed", Sprite("mark", frame=CHECK, scale=MARK_SCALE), position=(0, -31), visible=False)


def goal_node(name, position, visible=False):
    """One goal: a cream slot, the goal's icon, its count and the completed mark (hidden)."""
    return Group(
        name,
        Sprite("slot", frame=SLOT),
        Sprite("icon", frame=LAYOUT_GOAL_ICON, position=(0, 14), scale=ICON_SCALE),
        Text("count", text="0", font=TITLE_FONT, fontSize=28, textColor=INK, position=(0, -35)),
        completed_mark(),
        position=position, visible=visible)


def target_layout():
    # "accept": the whole goal pops and its icon wiggles; the goal node's position is left to the layout using it.
    timeline = Timeline(fps=60, duration=20)
    timeline.animation("accept", 0, 20)
    timeline.track("", "scale", [(0, 1, "quadOut"), (5, 1.18, "quadInOut"), (12, 0.94, "sineOut"), (20, 1)])
    timeline.track("icon", "rotation", [(0, 0, "sineOut"), (5, -9, "sineInOut"), (11, 6, "sineOut"), (18, 0)])
    return Layout("elems/target.csb", goal_node("target", (0, 0), visible=True), timeline)


def check_layout():
    # "on": the check springs up from nothing, overshoots and settles at its size in the goal node.
    timeline = Timeline(fps=60, duration=18)
    timeline.animation("on", 0, 18)
    timeline.track("mark", "scale", [(0, 0, "backOut"), (10, MARK_SCALE * 1.35, "sineInOut"), (18, MARK_SCALE)])
    timeline.track("mark", "opacity", [(0, 0), (5, 255)])
    timeline.track("mark", "rotation", [(0, -30, "sineOut"), (10, 8, "sineInOut"), (18, 0)])
    root = Group("completed", Sprite("mark", frame=CHECK, scale=MARK_SCALE))
    return Layout("elems/check.csb", root, timeline)


def build():
    return [target_layout(), check_layout()]
