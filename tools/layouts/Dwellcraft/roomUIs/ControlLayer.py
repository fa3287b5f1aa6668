"""The room screen's controls (Dwellcraft/roomUIs/ControlLayer.csb).

Top left, "infos": lives ("btnAddLife", "txtLifeCount" with "txtLifeTime"), room coins ("btnAddCoin",
"txtCoin") and coins ("txtJewels" with the shop button "btnAddJewels"). Top right the settings button
"btnSetting"; bottom left the blueprint "btnBluePrint" and the carousel "btnSelectRooms"; bottom right the
play button "btnPlay" (titled with the top level) with its pointer "arrow", which bobs by
Dwellcraft/anims/arrow.csb. "hide" slides the controls off the edges, "show" brings them back.
"""

from _parts import TITLE_FONT, WHITE, ui
from layoutlib import Button, Group, Layout, Sprite, Text, Timeline

OTHER_UI = "Dwellcraft/images/other_ui/"
NUMBER_OUTLINE = [21, 28, 68, 255, 3]
INFOS_AT = (30, 672)
BOTTOM_Y = 78
PLAY_AT = (1110, 88)


def counter(prefix, icon_button, text_name, x, text, extra=()):
    return Group(f"{prefix}Panel",
                 Sprite("pill", file=OTHER_UI + "ui_counter.png", position=(125, 0), scale=[0.86, 0.9]),
                 icon_button,
                 Text(text_name, *extra, text=text, font=TITLE_FONT, fontSize=32, textColor=WHITE,
                      outline=NUMBER_OUTLINE, anchor=(0, 0.5), position=(62, 0)),
                 position=(x, 0))


def round_button(name, colour, symbol, at):
    return Button(name, Sprite("icon", **symbol, position=(48, 50)),
                  normal=ui(f"btn_round_{colour}"), pressed=ui(f"btn_round_{colour}_pressed"), position=at, scale=1.05)


def build():
    lives = counter("life", Button("btnAddLife", normal=ui("heart"), position=(18, 0)), "txtLifeCount", 0, "5",
                    [Text("txtLifeTime", text="Full", font=TITLE_FONT, fontSize=22, textColor=WHITE,
                          outline=NUMBER_OUTLINE, anchor=(0, 0.5), position=(40, 16))])
    room_coins = counter("roomCoin", Button("btnAddCoin", normal=ui("roomcoin"), position=(18, 0)), "txtCoin", 250,
                         "560")
    coins = counter("coin", Sprite("coin_icon", frame=ui("coin"), position=(18, 0)), "txtJewels", 500, "0")
    coins.children.append(Button("btnAddJewels", normal=ui("badge_plus"), position=(222, 0), scale=1.1))
    infos = Group("infos", lives, room_coins, coins, position=INFOS_AT)
    play = Button("btnPlay",
                  Sprite("icon", frame=ui("icon_play"), position=(62, 58), scale=0.8),
                  Group("arrow", Sprite("arrow", file=OTHER_UI + "ui_arrow.png"), position=(150, 160)),
                  normal=ui("btn_green"), pressed=ui("btn_green_pressed"), title="1", font=TITLE_FONT, fontSize=60,
                  titleColor=[255, 255, 255], position=PLAY_AT, scale=0.82)
    root = Group("root",
                 infos,
                 round_button("btnSetting", "blue", {"frame": ui("icon_settings")}, (1214, 660)),
                 round_button("btnBluePrint", "blue", {"file": OTHER_UI + "ui_blueprint.png"}, (72, BOTTOM_Y)),
                 round_button("btnSelectRooms", "orange", {"file": OTHER_UI + "ui_rooms.png"}, (190, BOTTOM_Y)),
                 play,
                 size=(1280, 720))

    timeline = Timeline(fps=60, duration=50)
    timeline.animation("show", 0, 20)
    timeline.animation("hide", 30, 50)
    moves = [("infos", INFOS_AT, (INFOS_AT[0], INFOS_AT[1] + 160)),
             ("btnSetting", (1214, 660), (1214, 820)),
             ("btnBluePrint", (72, BOTTOM_Y), (72, BOTTOM_Y - 200)),
             ("btnSelectRooms", (190, BOTTOM_Y), (190, BOTTOM_Y - 200)),
             ("btnPlay", PLAY_AT, (PLAY_AT[0], PLAY_AT[1] - 220))]
    for target, shown, hidden in moves:
        timeline.track(target, "position").key(0, hidden, "backOut").key(20, shown).key(30, shown, "backIn") \
            .key(50, hidden)
    return Layout("Dwellcraft/roomUIs/ControlLayer.csb", root, timeline)
