"""The tutorial overlay's layout (scene/TutorialDlg.csb): the panel that carries a tutorial step's text.

The game darkens the screen itself, with holes over the step's cells, and lays this layout over it. "label_bg" is
the text panel, placed above the board's middle rows (where the scripted moves of the first levels are); a step
that asks for the lower place moves it to "anchor_bottom", below them. Inside the panel the game writes the step's
text into "label" and shows "img_continue", a "Tap to continue" sign with a nudging arrow, only for a message step
(one that a tap anywhere closes). The game loops the timeline while the step is on screen.
"""

from _parts import INK, TEXT_FONT, ui
from layoutlib import Group, Layout, Sprite, Text, Timeline, loop_keys

PANEL_FRAME = "images/ui/dlg/tutorial_panel.png"
PANEL_SIZE = (720, 160)             # the frame's size: the card with its rim and shadow; a little wider than a board
TOP_Y = 630                         # over rows 0..1 of a 9-row board, clear of holes from row 2 down
BOTTOM_Y = 90                        # under the last rows of a 7-row board, clear of holes down to row 4
HINT_COLOUR = [150, 102, 62, 255]   # a lighter ink: the sign reads as secondary to the step's text
PERIOD = 72                         # one loop of the sign: 1.2 s
ARROW_X = 10                        # the arrow's rest place in the sign; the caption ends left of it
ARROW_NUDGE = 8


def continue_sign():
    """The sign at the panel's lower right: a caption with a small play arrow that nudges to the right."""
    return Group(
        "img_continue",
        Text("lbl_continue", text="Tap to continue", font=TEXT_FONT, fontSize=20, textColor=HINT_COLOUR,
             anchor=(1, 0.5), position=(-8, 0)),
        Sprite("arrow", frame=ui("icon_play"), position=(ARROW_X, 0), scale=0.36),
        position=(PANEL_SIZE[0] - 76, 37),
        visible=False,
    )


def tutorial_dialog():
    width, height = PANEL_SIZE
    panel = Sprite(
        "label_bg",
        Text("label", text="Swipe the red piece up\nto line up three!", font=TEXT_FONT, fontSize=27, textColor=INK,
             areaSize=(width - 120, 0), hAlign="center", vAlign="center", position=(width / 2, height / 2 + 12)),
        continue_sign(),
        frame=PANEL_FRAME, position=(640, TOP_Y),
    )
    root = Group("root", panel, Group("anchor_bottom", position=(640, BOTTOM_Y)), size=(1280, 720))

    timeline = Timeline(fps=60, duration=PERIOD)
    timeline.animation("normal", 0, PERIOD)
    loop_keys(timeline.track("arrow", "position"), [0, PERIOD // 2, PERIOD],
              [(ARROW_X, 0), (ARROW_X + ARROW_NUDGE, 0), (ARROW_X, 0)])
    loop_keys(timeline.track("lbl_continue", "opacity"), [0, PERIOD // 2, PERIOD], [255, 150, 255])
    return Layout("scene/TutorialDlg.csb", root, timeline)


def build():
    return tutorial_dialog()
