"""Goal banners over the board: the level's goals before play (scene/StartGoalsDlg.csb) and "goals met" before bonus
time (scene/EndGoalsDlg.csb), with the shine both play behind their content (elems/goal_banner_shine.csb).

A band crosses the whole screen; the game shows "bg_normal" for normal levels and "bg_hard" for hard ones. The
start banner's "target%d" sprites are the goal icons (0 alone, or 1 and 2 side by side), each with its "count";
the game sizes each icon to the sprite the layout gives. "anim_win" is a nested layout whose own timeline the
game restarts in a loop (its node carries the tag of that timeline's action).
"""

from _parts import TITLE_FONT, WHITE, ui
from layoutlib import Group, Layout, LayoutRef, Sprite, Text, Timeline, loop_keys

DLG = "images/ui/dlg/"
EFFECT = "images/game/effect/"
SHINE_FILE = "elems/goal_banner_shine.csb"
SHINE_TAG = 7
BAND_Y = 360
BAND_SCALE_X = 88            # a 16-point slice stretched past both screen edges
HARD_RIBBON_TINT = [205, 140, 255]
ICON_SCALE = 1.15
PERIOD = 60                  # one loop of the banners' own timelines (1 s)


def background(name, band, title, ribbon_tint=None, title_outline=(176, 40, 90), visible=True):
    """A band across the screen with a ribbon carrying the banner's title (the title is part of the look of the
    mode, so it lives inside the mode's background)."""
    ribbon = dict(frame=ui("ribbon"), position=(640, BAND_Y + 148), scale=0.78)
    if ribbon_tint:
        ribbon["color"] = ribbon_tint
    children = [Sprite("band", frame=DLG + band, position=(640, BAND_Y), scale=(BAND_SCALE_X, 1))]
    if title:
        children += [Sprite("ribbon", **ribbon),
                     Text("lbl_title", text=title, font=TITLE_FONT, fontSize=48, textColor=WHITE,
                          outline=list(title_outline) + [255, 5], position=(640, BAND_Y + 160))]
    return Group(name, *children, visible=visible)


def shine():
    rays = [Sprite(f"ray{k}", frame=DLG + "banner_ray.png", anchor=(0.5, 0), rotation=k * 30, scale=(1.6, 0.72),
                   opacity=90, blend="additive") for k in range(12)]
    sparks = [Sprite(f"spark{i}", frame=EFFECT + "spark.png", position=pos, scale=0.9, opacity=0, blend="additive")
              for i, pos in enumerate([(-420, 70), (-300, -95), (-520, -40), (430, 85), (310, -90), (540, -20)])]
    root = Group("shine", Group("rays", *rays), *sparks)
    timeline = Timeline(fps=60, duration=179)
    timeline.animation("normal", 0, 179)
    timeline.track("rays", "rotation").key(0, 0).key(179, 30)     # twelve rays: a turn of 30 degrees loops
    for i in range(6):
        start = 10 + i * 27       # the sparks twinkle one after another, each for half a second
        track = timeline.track(f"spark{i}", "opacity").key(0, 0)
        track.key(start, 0, "sineOut").key(start + 15, 255, "sineIn").key(start + 30, 0)
        timeline.track(f"spark{i}", "rotation").key(0, 0).key(179, 180)
    return Layout(SHINE_FILE, root, timeline)


def anim_win(y):
    return LayoutRef("anim_win", file=SHINE_FILE, tag=SHINE_TAG, position=(640, y))


def goal_icon(name, x):
    count = Text("count", text="0", font=TITLE_FONT, fontSize=40, textColor=WHITE, outline=[21, 28, 68, 255, 5],
                 position=(48, -14))
    return Sprite(name, count, frame="images/game/icons/target_red.png", position=(x, 0), scale=ICON_SCALE,
                  visible=False)


def start_banner():
    root = Group(
        "root",
        background("bg_normal", "banner_band_normal.png", "Goals"),
        background("bg_hard", "banner_band_hard.png", "Hard level!", ribbon_tint=HARD_RIBBON_TINT,
                   title_outline=(90, 30, 150), visible=False),
        anim_win(BAND_Y - 10),
        Group("goals", goal_icon("target0", 0), goal_icon("target1", -125), goal_icon("target2", 125),
              position=(640, BAND_Y - 2)),
        size=(1280, 720),
    )
    # The goals breathe gently while the banner is up; the icons' own scale is the game's, so their group moves.
    timeline = Timeline(fps=60, duration=PERIOD - 1)
    timeline.animation("normal", 0, PERIOD - 1)
    loop_keys(timeline.track("goals", "scale"), [0, PERIOD // 2, PERIOD - 1], [1, 1.06, 1])
    return Layout("scene/StartGoalsDlg.csb", root, timeline)


def end_banner():
    stars = [Sprite(f"star{i}", frame=ui("star"), position=(x, BAND_Y + dy), scale=s)
             for i, (x, dy, s) in enumerate([(245, 30, 0.9), (1035, 30, 0.9), (320, -55, 0.6), (960, -55, 0.6)])]
    root = Group(
        "root",
        background("bg_normal", "banner_band_normal.png", None),
        background("bg_hard", "banner_band_hard.png", None, visible=False),
        anim_win(BAND_Y),
        *stars,
        Text("lbl_text", text="Goals complete!", font=TITLE_FONT, fontSize=84, textColor=[255, 214, 64, 255],
             outline=[150, 70, 8, 255, 7], position=(640, BAND_Y)),
        size=(1280, 720),
    )
    timeline = Timeline(fps=60, duration=PERIOD - 1)
    timeline.animation("normal", 0, PERIOD - 1)
    loop_keys(timeline.track("lbl_text", "scale"), [0, PERIOD // 2, PERIOD - 1], [1, 1.05, 1])
    for i in range(4):
        loop_keys(timeline.track(f"star{i}", "rotation"), [0, PERIOD // 2, PERIOD - 1],
                  [0, 12 if i % 2 else -12, 0])
    return Layout("scene/EndGoalsDlg.csb", root, timeline)


def build():
    return [shine(), start_banner(), end_banner()]
