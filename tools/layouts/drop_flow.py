"""The gravity arrow (effects/drop_flow.csb): one soft chevron the board shows on each cell to tell which way
pieces fall there.

The game turns the node by the cell's gravity and moves it along the fall itself; unturned, the arrow points
right (pieces coming from the left). The looping timeline only breathes: a small push along the arrow and a
fade, so a board full of arrows reads as a gentle flow, not a flicker.
"""

from layoutlib import Group, Layout, Sprite, Timeline, loop_keys

ARROW_FRAME = "images/game/effect/flow_arrow.png"  # drawn pointing down
PERIOD = 48                                          # 0.8 s at 60 frames a second
PUSH = 6                                             # points along the arrow at the loop's middle


def drop_flow():
    arrow = Sprite("arrow", frame=ARROW_FRAME, rotation=-90, scale=0.8)
    root = Group("root", arrow)
    timeline = Timeline(fps=60, duration=PERIOD)
    timeline.animation("normal", 0, PERIOD)
    loop_keys(timeline.track("arrow", "position"), [0, PERIOD // 2, PERIOD], [(0, 0), (PUSH, 0), (0, 0)])
    loop_keys(timeline.track("arrow", "opacity"), [0, PERIOD // 2, PERIOD], [255, 170, 255])
    return Layout("effects/drop_flow.csb", root, timeline)


def build():
    return drop_flow()
