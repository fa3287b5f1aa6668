"""The first-room tutorial (Dwellcraft/roomUIs/tutorial.csb): the decorator and her speech bubble.

The game places the node at the point a step is about: step 1 at the screen centre (the room's first tool
button), step 2 at the play button's pointer (bottom right). "tut1" and "tut2" bring the helper "avatar" in
beside that point so it never covers it; the game writes the step's words into "txtTitle" inside "avatar" (on
the speech bubble, so it pops in with it).
"""

from _parts import INK, TEXT_FONT
from layoutlib import Group, Layout, Sprite, Text, Timeline

# Where the helper stands relative to the point of each step.
STEP1_AT = (-300, -230)
STEP2_AT = (-640, 170)


def build():
    avatar = Group("avatar",
                   Sprite("bubble",
                          Text("txtTitle", text="Tap the glowing button to fix up the room!", font=TEXT_FONT,
                               fontSize=30, textColor=INK, areaSize=(490, 120), hAlign="center", vAlign="center",
                               position=(280, 111)),
                          file="Dwellcraft/images/other_ui/ui_bubble.png", position=(300, 80)),
                   Sprite("helper", file="Dwellcraft/images/other_ui/ui_helper.png", position=(0, 0), scale=0.8),
                   position=STEP1_AT)
    root = Group("root", avatar)
    timeline = Timeline(fps=60, duration=70)
    timeline.animation("tut1", 0, 24)
    timeline.animation("tut2", 40, 64)
    slide = timeline.track("avatar", "position")
    slide.key(0, (STEP1_AT[0] - 420, STEP1_AT[1]), "backOut").key(20, STEP1_AT)
    slide.key(40, (STEP2_AT[0] - 420, STEP2_AT[1]), "backOut").key(60, STEP2_AT)
    fade = timeline.track("avatar", "opacity")
    fade.key(0, 0).key(10, 255).key(39, 255).key(40, 0).key(50, 255)
    pop = timeline.track("bubble", "scale")
    pop.key(0, 0.3).key(12, 0.3, "backOut").key(24, 1).key(40, 0.3).key(52, 0.3, "backOut").key(64, 1)
    return Layout("Dwellcraft/roomUIs/tutorial.csb", root, timeline)
