"""The dialogs around a level: level start (scene/LevelStartDlg.csb), retry (scene/LevelRetryDlg.csb), out of moves
(scene/OutofMovesDlg.csb) and level failed (scene/LevelFailDlg.csb).

All four stand on the cream panel under a ribbon. The goal nodes "target%d" are goal icons (0 alone, 1 and 2 side by
side) that the game re-skins and sizes to the sprite given here, each with its "count" (and, in the failure dialogs,
a "check" for a goal already done). The start and retry dialogs carry three start-booster buttons "item1".."item3"
laid out for the game's booster binding. The out-of-moves dialog has one offer panel per row of the continue table
("try1".."try6": the extra moves and the bonus boosters of that row); the game shows the one on offer. The retry
dialog plays the level-failed dialog's timeline, so the two share the nodes it animates ("ribbon", "goals_bg").
Both failure dialogs carry "anim_lose" (elems/lose_heart.csb), a sad heart on the panel's corner whose own timeline
the game restarts in a loop (its node carries the tag of that timeline's action).
"""

from _parts import INK, TEXT_FONT, TITLE_FONT, WHITE, ui
from layoutlib import Button, Group, Layout, LayoutRef, Sprite, Text, Timeline, loop_keys

LEVEL_UI = "images/ui/level/"
ICONS = "images/game/icons/"
TITLE_OUTLINE = [176, 40, 90, 255, 5]
CAPTION = [110, 72, 44, 255]
COIN_TEXT = [255, 255, 255, 255]
COIN_OUTLINE = [31, 110, 40, 255, 4]
GOALS_Y = 438
PERIOD = 120                 # the failure dialogs' own loop: 2 s
LOSE_FILE = "elems/lose_heart.csb"
LOSE_TAG = 9

# Bonus boosters of the continue table rows, by booster type (1-3 start items, 6 cross, 7 bomb).
BOOSTER_ICON = {1: "item_start1", 2: "item_start2", 3: "item_start3", 6: "item_cross", 7: "item_bomb"}
CONTINUE_ROWS = [(5, 0, 0), (5, 1, 0), (5, 1, 3), (5, 6, 1), (5, 7, 2), (15, 6, 2)]


def panel():
    return [Sprite("bg", frame=ui("panel"), position=(640, 352), scale=0.9),
            Sprite("goals_bg", frame=ui("inner_panel"), position=(640, GOALS_Y), scale=(1.08, 0.96))]


def ribbon(name, text):
    return [Sprite("ribbon", frame=ui("ribbon"), position=(640, 612), scale=0.8),
            Text(name, text=text, font=TITLE_FONT, fontSize=46, textColor=WHITE, outline=TITLE_OUTLINE,
                 position=(640, 622))]


def caption(name, text, y):
    return Text(name, text=text, font=TEXT_FONT, fontSize=28, textColor=CAPTION, position=(640, y))


def goal(name, x, with_check):
    children = [Text("count", text="0", font=TITLE_FONT, fontSize=34, textColor=WHITE, outline=[74, 46, 30, 255, 4],
                     position=(82, 8))]
    if with_check:
        children.append(Sprite("check", frame=LEVEL_UI + "check.png", position=(82, 14), scale=0.7, visible=False))
    return Sprite(name, *children, frame=ICONS + "target_red.png", position=(x, GOALS_Y - 8), scale=0.9,
                  visible=False)


def goals(with_check=False):
    return [goal("target0", 640, with_check), goal("target1", 545, with_check), goal("target2", 735, with_check)]


def close_button():
    return Button("btn_close", Sprite("icon", frame=ui("icon_close"), position=(48, 50)), normal=ui("btn_round_red"),
                  pressed=ui("btn_round_red_pressed"), position=(958, 588), scale=0.8)


def booster_item(number, x, y):
    """One start booster laid out for the game's booster binding: button, icon, count badge, plus badge, mark."""
    badge = (38, -38)
    return Group(
        f"item{number}",
        Button("button", normal=LEVEL_UI + "booster_slot.png", scale=0.9),
        Sprite("selected", frame=LEVEL_UI + "booster_slot_selected.png", scale=0.9, visible=False),
        Sprite("icon", frame=f"{ICONS}item_start{number}.png", scale=0.66),
        Sprite("num_bg", frame=ui("badge_red"), position=badge, scale=0.85),
        Text("txt_count", text="0", font=TITLE_FONT, fontSize=24, textColor=WHITE, position=(badge[0], badge[1] + 1)),
        Sprite("num_plus", frame=ui("badge_plus"), position=badge, scale=0.85, visible=False),
        position=(x, y),
    )


def boosters():
    return [caption("lbl_boosters", "Choose your boosters", 342),
            *[booster_item(i + 1, 520 + i * 120, 268) for i in range(3)]]


def big_button(name, colour, title, y=150):
    return Button(name, normal=ui(f"btn_{colour}"), pressed=ui(f"btn_{colour}_pressed"), title=title, font=TITLE_FONT,
                  fontSize=50, titleColor=[255, 255, 255], position=(640, y), scale=0.72)


def level_start():
    root = Group("root", *panel(), *ribbon("lbl_level", "Level 1"), caption("lbl_goals", "Goals", 526), *goals(),
                 *boosters(), big_button("btn_play", "green", "Play"), close_button(), size=(1280, 720))
    return Layout("scene/LevelStartDlg.csb", root)


def level_retry():
    root = Group("root", *panel(), *ribbon("lbl_level", "Level 1"), caption("lbl_goals", "Try again for these goals",
                                                                             526),
                 *goals(), *boosters(), big_button("btn_retry", "orange", "Retry"), close_button(), size=(1280, 720))
    return Layout("scene/LevelRetryDlg.csb", root)


def continue_button(price):
    """A green button whose face is a coin and the price ("lbl_coin") side by side."""
    return Button("btn_continue",
                  Sprite("coin", frame=ui("coin"), position=(92, 56), scale=0.9),
                  Text("lbl_coin", text=str(price), font=TITLE_FONT, fontSize=52, textColor=COIN_TEXT,
                       outline=COIN_OUTLINE, position=(178, 58)),
                  normal=ui("btn_green"), pressed=ui("btn_green_pressed"), position=(640, 150), scale=0.8)


def offer(number, moves, first, second):
    """One row of the continue table: the extra moves and up to two bonus boosters."""
    bonus = [b for b in (first, second) if b]
    width = 150 + 90 * len(bonus)
    left = 640 - width / 2
    children = [Text("lbl_moves", text=f"+{moves}", font=TITLE_FONT, fontSize=56, textColor=[255, 214, 64, 255],
                     outline=[150, 70, 8, 255, 6], position=(left + 75, 300)),
                Text("lbl_moves_caption", text="moves", font=TEXT_FONT, fontSize=26, textColor=CAPTION,
                     position=(left + 75, 256))]
    for k, booster in enumerate(bonus):
        x = left + 165 + 90 * k
        children += [Sprite(f"bonus_slot{k + 1}", frame=ui("inner_slot"), position=(x, 286), scale=0.55),
                     Sprite(f"bonus{k + 1}", frame=ICONS + BOOSTER_ICON[booster] + ".png", position=(x, 286),
                            scale=0.5)]
        children.append(Text(f"plus{k + 1}", text="+", font=TITLE_FONT, fontSize=40, textColor=CAPTION,
                             position=(x - 48, 288)))
    return Group(f"try{number}", *children, visible=number == 1)


def lose_heart():
    """A heart that droops and sighs: it sinks and tilts, and lifts again."""
    root = Group("lose_heart", Sprite("heart", frame=ui("heart"), scale=1.2))
    timeline = Timeline(fps=60, duration=PERIOD - 1)
    timeline.animation("normal", 0, PERIOD - 1)
    loop_keys(timeline.track("heart", "rotation"), [0, PERIOD // 2, PERIOD - 1], [-6, 8, -6])
    loop_keys(timeline.track("heart", "position"), [0, PERIOD // 2, PERIOD - 1], [(0, 0), (0, -6), (0, 0)])
    loop_keys(timeline.track("heart", "scale"), [0, PERIOD // 2, PERIOD - 1], [1.2, 1.1, 1.2])
    return Layout(LOSE_FILE, root, timeline)


def anim_lose():
    return LayoutRef("anim_lose", file=LOSE_FILE, tag=LOSE_TAG, position=(392, 560), rotation=-12)


def failure_timeline():
    timeline = Timeline(fps=60, duration=PERIOD - 1)
    timeline.animation("normal", 0, PERIOD - 1)
    loop_keys(timeline.track("ribbon", "scale"), [0, PERIOD // 2, PERIOD - 1], [0.8, 0.83, 0.8])
    loop_keys(timeline.track("goals_bg", "scale"), [0, PERIOD // 2, PERIOD - 1], [(1.08, 0.96), (1.1, 0.98),
                                                                                   (1.08, 0.96)])
    return timeline


def out_of_moves():
    root = Group("root", *panel(), *ribbon("lbl_title", "Out of moves!"),
                 Text("lbl_text", text="You still need", font=TEXT_FONT, fontSize=28, textColor=CAPTION,
                      position=(640, 526)),
                 *goals(with_check=True), *[offer(i + 1, *row) for i, row in enumerate(CONTINUE_ROWS)],
                 continue_button(900), close_button(), anim_lose(), size=(1280, 720))
    return Layout("scene/OutofMovesDlg.csb", root, failure_timeline())


def level_failed():
    root = Group("root", *panel(), *ribbon("lbl_title", "Level failed"),
                 Text("lbl_text", text="You still need", font=TEXT_FONT, fontSize=28, textColor=CAPTION,
                      position=(640, 526)),
                 *goals(with_check=True),
                 Text("lbl_offer", text="Keep playing from here?", font=TEXT_FONT, fontSize=34, textColor=INK,
                      position=(640, 290)),
                 continue_button(800), close_button(), anim_lose(), size=(1280, 720))
    return Layout("scene/LevelFailDlg.csb", root, failure_timeline())


def build():
    return [lose_heart(), level_start(), level_retry(), out_of_moves(), level_failed()]
