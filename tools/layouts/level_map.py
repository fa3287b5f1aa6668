"""The level map: its panels (scene/LevelSelect.csb), its world (scene/LevelSelectScene.csb), the chapter navigator
(scene/MapDlgNew.csb) and one navigator entry (scene/MapNavNode.csb).

Panels: the lives ("btn_heart": a heart with the lives "count", the unlimited mark "infinite", the time to the next
life "time" and a plus "btn_plus"), the coins ("btn_coin" with "count" and "btn_plus"), settings ("btn_setting")
in the top right corner and the chapter navigator ("btn_map") in the bottom right one.

World: the meadow at the foot of the map ("seg0") and four meadow segments ("seg1" to "seg4", 720 points high)
that the map stacks and recycles as the player scrolls; each holds six level nodes in its "level" group, left and
right of the sandy road that winds up the middle. A level node has its tap area "button", the plates "img_silver"
(locked), "img_blue" (current, or passed with fewer than three stars) and "img_gold" (three stars), its number
"label", and above it the arc "bg_3star" with "star1" to "star3". "maplock" is the cloud bank with a padlock
above the last level shown.

Each segment's "ani" group holds two twinkles (scene/MapSparkle.csb, a star that swells and turns), each tagged so
the map finds the timeline that runs it and restarts it when it stopped.

Navigator: a list "scroll" down the right side of the screen (450 x 720) and "btn_close" beside it; each entry
has its landmark button "btn_mapnav" and the chapter's stars ("label_star" with "lbl_starnumber").
"""

from _parts import BITMAP_FONT, INK, TITLE_FONT, WHITE, ui
from layoutlib import Button, Group, Layout, LayoutRef, ScrollView, Sprite, Text, TextBMFont, Timeline

GOLD_TEXT = [255, 214, 64, 255]
GOLD_OUTLINE = [150, 80, 10, 255, 4]
MAP = "images/map/"
LEVELS_PER_SEGMENT = 6
LEVEL_STEP = 120          # world points between two levels
LEVEL_XS = [470, 810]     # left and right of the road


def round_button(name, colour, icon, position, scale, icon_scale=1.0):
    return Button(name, Sprite("icon", frame=icon, position=(48, 50), scale=icon_scale),
                  normal=ui(f"btn_round_{colour}"), pressed=ui(f"btn_round_{colour}_pressed"), position=position,
                  scale=scale)


def panel(name, icon, children, position):
    return Button(name, Sprite("icon", frame=icon, position=(34, 38), scale=0.9), *children,
                  round_button("btn_plus", "green", ui("icon_plus"), (232, 38), 0.56),
                  normal=ui("inner_panel"), size=(250, 76), position=position)


def ui_layout():
    heart = panel("btn_heart", ui("heart"), [
        Text("count", text="5", font=TITLE_FONT, fontSize=34, textColor=WHITE, outline=[150, 30, 40, 255, 4],
             position=(34, 40)),
        Text("infinite", text="∞", font=TITLE_FONT, fontSize=38, textColor=WHITE, outline=[150, 30, 40, 255, 4],
             position=(34, 40), visible=False),
        Text("time", text="FULL", font=TITLE_FONT, fontSize=30, textColor=INK, position=(128, 38)),
    ], (160, 668))
    coin = panel("btn_coin", ui("coin"), [
        Text("count", text="0", font=TITLE_FONT, fontSize=32, textColor=GOLD_TEXT, outline=GOLD_OUTLINE,
             position=(128, 38)),
    ], (440, 668))
    root = Group(
        "root", heart, coin,
        round_button("btn_setting", "blue", ui("icon_settings"), (1216, 664), 0.9),
        round_button("btn_map", "green", "images/mapnav/BC_landmark_symbol_1.png", (1210, 70), 1.15, 0.62),
        size=(1280, 720),
    )
    return Layout("scene/LevelSelect.csb", root)


def level_node(k, position):
    return Group(
        f"level{k}",
        Button("button", normal="images/plist/UI/empty.png", size=(110, 110)),
        Sprite("img_silver", file=MAP + "level_silver.png"),
        Sprite("img_blue", file=MAP + "level_blue.png", visible=False),
        Sprite("img_gold", file=MAP + "level_gold.png", visible=False),
        TextBMFont("label", text=str(k + 1), fnt=BITMAP_FONT, position=(0, -2), scale=0.9),
        Sprite("bg_3star", file=MAP + "bg_3star.png", position=(0, 66), scale=0.8, visible=False),
        Sprite("star1", frame=ui("star"), position=(-40, 62), scale=0.55, rotation=-18, visible=False),
        Sprite("star2", frame=ui("star"), position=(0, 76), scale=0.62, visible=False),
        Sprite("star3", frame=ui("star"), position=(40, 62), scale=0.55, rotation=18, visible=False),
        position=position,
    )


SPARKLE_FILE = "scene/MapSparkle.csb"
SPARKLE_PERIOD = 150
# Two twinkles per segment, away from the road and the level buttons.
SPARKLE_PLACES = [[(180, 520), (1090, 210)], [(1110, 600), (200, 160)], [(230, 330), (1060, 470)],
                  [(1130, 280), (150, 610)]]


def sparkle_layout():
    root = Group("root", Sprite("star", frame=ui("star"), scale=0.5, opacity=200))
    timeline = Timeline(fps=60, duration=SPARKLE_PERIOD)
    timeline.animation("normal", 0, SPARKLE_PERIOD)
    timeline.track("star", "scale").key(0, 0.5, "sineInOut").key(45, 1.1, "sineInOut").key(90, 0.5).key(
        SPARKLE_PERIOD, 0.5)
    timeline.track("star", "rotation").key(0, 0).key(90, 72).key(SPARKLE_PERIOD, 72)
    timeline.track("star", "opacity").key(0, 60, "sineInOut").key(45, 255, "sineInOut").key(90, 60).key(
        SPARKLE_PERIOD, 60)
    return Layout(SPARKLE_FILE, root, timeline)


def segment(index):
    roads = [Sprite(f"road{j}", file=MAP + "road.png", position=(640, 90 + 180 * j)) for j in range(4)]
    levels = [level_node(j, (LEVEL_XS[(j + index) % 2], 60 + LEVEL_STEP * j)) for j in range(LEVELS_PER_SEGMENT)]
    sparkles = [LayoutRef(f"sparkle{k}", file=SPARKLE_FILE, tag=10 * index + k, position=at)
                for k, at in enumerate(SPARKLE_PLACES[index - 1])]
    return Sprite(f"seg{index}", Group("roads", *roads), Group("ani", *sparkles), Group("level", *levels),
                  file=MAP + f"seg_{index}.png", anchor=(0.5, 0), position=(640, 360 + 720 * (index - 1)))


def world_layout():
    root = Group(
        "root",
        Sprite("seg0", Sprite("road", file=MAP + "road.png", position=(640, 350)), file=MAP + "seg_base.png",
               position=(640, 180)),
        *[segment(i) for i in range(1, 5)],
        Sprite("maplock", file=MAP + "maplock.png", position=(640, 3400)),
        size=(1280, 3240),
    )
    return Layout("scene/LevelSelectScene.csb", root)


def navigator_layout():
    root = Group(
        "root",
        ScrollView("scroll", size=(450, 720), innerSize=(450, 720), backgroundColor=[142, 217, 107, 255],
                   position=(830, 0)),
        round_button("btn_close", "red", ui("icon_close"), (784, 660), 0.8),
        size=(1280, 720),
    )
    return Layout("scene/MapDlgNew.csb", root)


def navigator_entry():
    root = Group(
        "root",
        Button("btn_mapnav", normal="images/mapnav/BC_landmark_symbol_1.png", position=(100, 8)),
        Group("label_star",
              Sprite("star", frame=ui("star"), position=(-44, 0), scale=0.6),
              Text("lbl_starnumber", text="0 / 45", font=TITLE_FONT, fontSize=26, textColor=WHITE,
                   outline=[74, 46, 30, 255, 4], position=(16, 0)),
              position=(100, -66)),
    )
    return Layout("scene/MapNavNode.csb", root)


def build():
    return [ui_layout(), sparkle_layout(), world_layout(), navigator_layout(), navigator_entry()]
