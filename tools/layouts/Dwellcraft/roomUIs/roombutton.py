"""A room's card in the room carousel (Dwellcraft/roomUIs/roombutton.csb), centred on its root.

"imgRoomBack" shows the room's picture (tap it to bring the card to the centre), "imgCharacter" the room's host
standing at its lower left, "txtRoomName" and "txtRoomContent" the room's name and description under it, and
"btnLoading" the Enter button with its caption "txtBtnCaption". "blackcover" darkens a room not yet opened and
shows a lock. "showComplete" sets a gold check badge on a finished room.
"""

from _parts import INK, TEXT_FONT, TITLE_FONT, WHITE, ui
from layoutlib import Button, Group, ImageView, LayerColor, Layout, Sprite, Text, Timeline

PICTURE = (480, 270)
PICTURE_Y = 80


def build():
    w, h = PICTURE
    card = Group(
        "root",
        Sprite("frame", frame=ui("panel_small"), position=(0, 20), scale=(0.98, 1.3)),
        ImageView("imgRoomBack", frame=ui("inner_panel"), size=PICTURE, position=(0, PICTURE_Y), touchEnabled=True),
        LayerColor("blackcover", Sprite("lock", frame=ui("icon_lock"), position=(w / 2, h / 2), scale=1.6),
                   color=[0, 0, 0], alpha=150, size=PICTURE, position=(-w / 2, PICTURE_Y - h / 2), visible=False),
        ImageView("imgCharacter", frame=ui("star_big"), anchor=(0.5, 0), position=(-210, -90), scale=0.7),
        Text("txtRoomName", text="Living Room", font=TITLE_FONT, fontSize=36, textColor=INK, position=(40, -100)),
        Text("txtRoomContent", text="A cosy place to start.", font=TEXT_FONT, fontSize=22, textColor=INK,
             areaSize=(380, 60), hAlign="center", vAlign="top", anchor=(0.5, 1), position=(40, -124)),
        Button("btnLoading", Text("txtBtnCaption", text="Enter", font=TITLE_FONT, fontSize=44, textColor=WHITE,
                                  outline=[31, 110, 40, 255, 4], position=(150, 60)),
               normal=ui("btn_green"), pressed=ui("btn_green_pressed"), disabled=ui("btn_grey"),
               position=(0, -230)),
        Sprite("completeBadge", Sprite("check", frame=ui("icon_check"), position=(48, 48)), frame=ui("btn_round_orange"),
               position=(w / 2 - 20, PICTURE_Y + h / 2 - 20), scale=0),
    )
    timeline = Timeline(fps=60, duration=40)
    timeline.animation("showComplete", 0, 40)
    timeline.track("completeBadge", "scale").key(0, 0, "backOut").key(24, 1.2).key(40, 1.1)
    timeline.track("completeBadge", "rotation").key(0, -30, "sineOut").key(24, 12)
    return Layout("Dwellcraft/roomUIs/roombutton.csb", card, timeline)
