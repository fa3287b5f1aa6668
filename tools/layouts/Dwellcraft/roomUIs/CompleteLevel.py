"""The level-won dialog (Dwellcraft/roomUIs/CompleteLevel.csb).

A card under a ribbon celebrates the win in front of a slowly turning "starburst" (the game turns it). The room
coins won count up in "txtCoin" beside "coinicon", where the coins fly to. They fly from the reward strip on the
left, whose two rows stand where the game starts its two volleys: the win's 100 coins at (146.5, 336.5) and the
moves-left bonus at (114, 195.5). "btnNext" ends the level. "show" pops the counter once the coins are in.
"""

from _parts import INK, TEXT_FONT, TITLE_FONT, WHITE, ui
from layoutlib import Button, Group, Layout, Sprite, Text, Timeline

DLG = "images/ui/dlg/"
GOLD = [255, 214, 64, 255]
GOLD_OUTLINE = [150, 70, 8, 255, 6]
TITLE_OUTLINE = [176, 40, 90, 255, 5]
CAPTION = [110, 72, 44, 255]
COUNTER = (640, 352)
SHOW_FRAMES = 40


def starburst():
    rays = [Sprite(f"ray{k}", frame=DLG + "banner_ray.png", anchor=(0.5, 0), rotation=k * 30, scale=(2.2, 1.05),
                   opacity=120, blend="additive") for k in range(12)]
    return Group("starburst", *rays, position=(640, 400))


def reward_strip():
    return Group(
        "rewards",
        Sprite("rewards_bg", frame=ui("panel_small"), position=(140, 268), scale=(0.46, 0.8)),
        Sprite("win_coin", frame=ui("roomcoin"), position=(146.5, 336.5), scale=1.1),
        Text("lbl_win", text="Level won", font=TEXT_FONT, fontSize=24, textColor=CAPTION, position=(140, 380)),
        Sprite("moves_coin", frame=ui("roomcoin"), position=(114, 195.5), scale=0.9),
        Text("lbl_moves", text="Moves left", font=TEXT_FONT, fontSize=24, textColor=CAPTION, position=(140, 242)),
        Text("lbl_moves_bonus", text="bonus", font=TEXT_FONT, fontSize=22, textColor=CAPTION, position=(178, 196)),
    )


def build():
    root = Group(
        "root",
        starburst(),
        Sprite("bg", frame=ui("panel_small"), position=(640, 330), scale=(1.0, 1.02)),
        Sprite("ribbon", frame=ui("ribbon"), position=(640, 512), scale=0.78),
        Text("lbl_title", text="Level complete!", font=TITLE_FONT, fontSize=44, textColor=WHITE, outline=TITLE_OUTLINE,
             position=(640, 522)),
        Text("lbl_coins", text="Room coins won", font=TEXT_FONT, fontSize=28, textColor=CAPTION, position=(640, 424)),
        Sprite("counter_bg", frame=ui("inner_panel"), position=COUNTER, scale=(0.62, 0.62)),
        Sprite("coinicon", frame=ui("roomcoin"), position=(COUNTER[0] - 92, COUNTER[1]), scale=1.1),
        Text("txtCoin", text="0", font=TITLE_FONT, fontSize=56, textColor=GOLD, outline=GOLD_OUTLINE,
             position=(COUNTER[0] + 30, COUNTER[1] + 2)),
        Button("btnNext", normal=ui("btn_green"), pressed=ui("btn_green_pressed"), title="Continue", font=TITLE_FONT,
               fontSize=48, titleColor=[255, 255, 255], position=(640, 218), scale=0.72),
        reward_strip(),
        size=(1280, 720),
    )
    timeline = Timeline(fps=60, duration=SHOW_FRAMES)
    timeline.animation("show", 0, SHOW_FRAMES)
    timeline.track("txtCoin", "scale", [(0, 1, "quadOut"), (10, 1.35, "sineInOut"), (22, 0.95, "sineOut"),
                                        (SHOW_FRAMES, 1)])
    timeline.track("coinicon", "scale", [(0, 1.1, "quadOut"), (8, 1.45, "sineInOut"), (20, 1.0, "sineOut"),
                                         (SHOW_FRAMES, 1.1)])
    timeline.track("coinicon", "rotation", [(0, 0, "sineOut"), (8, -12, "sineInOut"), (18, 8, "sineOut"),
                                            (SHOW_FRAMES, 0)])
    return Layout("Dwellcraft/roomUIs/CompleteLevel.csb", root, timeline)
