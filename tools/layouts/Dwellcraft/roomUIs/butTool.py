"""The tool button beside a room item (Dwellcraft/roomUIs/butTool.csb).

"imgCTA" is the call-to-action icon; the game loads the icon picture of the item's kind into it (add, build,
paint, ...) and places it at (-230, 0). Inside it "background" is the panel that opens beside the icon with the
item's name ("txtTitle"), its price ("txtCoin") and a room coin ("coin_icon"). "btnCancel" closes the panel.
The game loops "idle" (the icon breathes) while the button waits, and plays "hide" when it retracts.
"""

from _parts import INK, TITLE_FONT, WHITE, ui
from layoutlib import Button, Group, ImageView, Layout, Sprite, Text, Timeline

ICON = 160                 # the icon's box; the icon pictures are stretched into it
PANEL_X = ICON + 250       # the panel's centre, right of the icon
PRICE_COLOUR = [255, 214, 64, 255]


def panel():
    return ImageView(
        "background",
        Text("txtTitle", text="Sofa", font=TITLE_FONT, fontSize=48, textColor=INK, position=(250, 128)),
        Sprite("coin_icon", frame=ui("roomcoin"), position=(190, 58), scale=1.1),
        Text("txtCoin", text="1,200", font=TITLE_FONT, fontSize=52, textColor=PRICE_COLOUR,
             outline=[150, 80, 10, 255, 4], anchor=(0, 0.5), position=(232, 58)),
        frame=ui("inner_panel"), size=(500, 180), position=(PANEL_X, ICON / 2), touchEnabled=True, z=-1,
    )


def build():
    cta = ImageView("imgCTA", panel(), frame=ui("btn_round_green"), size=(ICON, ICON), position=(-230, 0),
                    touchEnabled=True)
    cancel = Button("btnCancel", Sprite("icon", frame=ui("icon_close"), position=(48, 48)),
                    normal=ui("btn_round_red"), pressed=ui("btn_round_red_pressed"), position=(450, 120),
                    visible=False)
    root = Group("root", cta, cancel)

    timeline = Timeline(fps=60, duration=100)
    timeline.animation("idle", 0, 60)
    timeline.animation("hide", 70, 100)
    timeline.track("imgCTA", "scale").key(0, 1).key(15, 1.08, "sineInOut").key(30, 0.96, "sineInOut") \
        .key(45, 1.04, "sineInOut").key(60, 1).key(70, 1, "backIn").key(100, 0)
    timeline.track("imgCTA", "opacity").key(70, 255).key(90, 255).key(100, 0)
    return Layout("Dwellcraft/roomUIs/butTool.csb", root, timeline)
