"""Level screen: the HUD layout (scene/GameScene.csb) and the screen's built-in effects (effects/GameScene_effects.csb).

The board lies in the middle of the 1280 x 720 screen (up to 9 columns of 75 points: x 302..978), so the HUD
keeps to the two sides: on the left an information panel (level, moves, goals, score with its three stars), on
the right the settings button and the five boosters. The game takes "top_bar" and "bottom_bar" out of the root
and pins them to the top and the bottom edge; "top_bar" therefore stands at the top-left corner (0, 720) and its
children hang below it (negative y), "bottom_bar" at the origin.
"""

from _parts import INK, TEXT_FONT, TITLE_FONT, WHITE, ui
from hud import goal_node
from layoutlib import Button, Group, LayerColor, Layout, LoadingBar, Sprite, Text, Timeline

TOP = 720
LEFT_X = 150             # centre of the left information panel
RIGHT_X = 1130           # centre of the right column (settings and boosters)
LEVEL_UI = "images/ui/level/"
EFFECT = "images/game/effect/"
CAPTION_COLOUR = [196, 214, 255, 255]
NAVY_OUTLINE = [21, 28, 68, 255, 4]

# Score bar: its fill picture is 292 points wide, drawn at 0.8; the star marks sit at the bar's 45, 67 and 85 percent.
BAR_Y = 258
BAR_SCALE = 0.8
BAR_FILL_WIDTH = 292 * BAR_SCALE
STAR_PERCENTS = (45, 67, 85)

# In-game boosters in catalogue order (hammer, shuffle, cross, bomb, rainbow); the game sets each icon itself.
BOOSTER_ICONS = ["item_hammer", "item_shuffle", "item_cross", "item_bomb", "item_rainbow"]
BOOSTER_TOP_Y = 536
BOOSTER_STEP = 110


def top(y):
    """A design y as a position inside the top bar."""
    return y - TOP


def star_x(percent):
    return LEFT_X - BAR_FILL_WIDTH / 2 + BAR_FILL_WIDTH * percent / 100


def caption(name, text, y):
    return Text(name, text=text, font=TEXT_FONT, fontSize=24, textColor=CAPTION_COLOUR, position=(LEFT_X, top(y)))


def score_stars():
    nodes = []
    for i, percent in enumerate(STAR_PERCENTS, start=1):
        position = (round(star_x(percent), 1), top(BAR_Y + 2))
        nodes.append(Sprite(f"star_empty{i}", frame=LEVEL_UI + "score_star_empty.png", position=position, scale=0.9))
        nodes.append(Sprite(f"star{i}", frame=LEVEL_UI + "score_star.png", position=position, scale=0.9,
                            visible=False))
    return nodes


def top_bar():
    return Group(
        "top_bar",
        Sprite("panel_info", frame=LEVEL_UI + "hud_panel.png", position=(LEFT_X, top(455))),
        Text("lbl_level", text="Level 1", font=TITLE_FONT, fontSize=36, textColor=WHITE, outline=NAVY_OUTLINE,
             position=(LEFT_X, top(672))),
        caption("lbl_moves_title", "Moves", 630),
        Sprite("moves_bg", frame=LEVEL_UI + "moves_panel.png", position=(LEFT_X, top(568)), scale=0.9),
        Text("lbl_move", text="25", font=TITLE_FONT, fontSize=56, textColor=INK, position=(LEFT_X, top(566))),
        caption("lbl_goals_title", "Goals", 498),
        goal_node("target0", (LEFT_X, top(428))),
        goal_node("target1", (LEFT_X - 62, top(428))),
        goal_node("target2", (LEFT_X + 62, top(428))),
        caption("lbl_score_title", "Score", 345),
        Text("lbl_score", text="0", font=TITLE_FONT, fontSize=36, textColor=WHITE, outline=NAVY_OUTLINE,
             position=(LEFT_X, top(306))),
        Sprite("score_bar_bg", frame=LEVEL_UI + "score_bar_bg.png", position=(LEFT_X, top(BAR_Y)), scale=BAR_SCALE),
        LoadingBar("score_bar", frame=LEVEL_UI + "score_bar_fill.png", percent=0, position=(LEFT_X, top(BAR_Y)),
                   scale=BAR_SCALE),
        *score_stars(),
        Button("btn_setting", Sprite("icon", frame=ui("icon_settings"), position=(48, 52), scale=0.8),
               normal=ui("btn_round_blue"), pressed=ui("btn_round_blue_pressed"), position=(RIGHT_X, top(660)),
               scale=0.85),
        position=(0, TOP),
    )


def booster_item(number, icon, y):
    """One booster button laid out for the game's booster binding: button, icon, count badge, plus badge, mark."""
    badge = (34, -34)
    return Group(
        f"item{number}",
        Button("button", normal=LEVEL_UI + "booster_slot.png", scale=0.8),
        Sprite("selected", frame=LEVEL_UI + "booster_slot_selected.png", scale=0.8, visible=False),
        Sprite("icon", frame=f"images/game/icons/{icon}.png", scale=0.6),
        Sprite("num_bg", frame=ui("badge_red"), position=badge, scale=0.8),
        Text("txt_count", text="0", font=TITLE_FONT, fontSize=22, textColor=WHITE, position=(badge[0], badge[1] + 1)),
        Sprite("num_plus", frame=ui("badge_plus"), position=badge, scale=0.8, visible=False),
        position=(RIGHT_X, y),
    )


def bottom_bar():
    items = [booster_item(i + 1, icon, BOOSTER_TOP_Y - i * BOOSTER_STEP) for i, icon in enumerate(BOOSTER_ICONS)]
    return Group("bottom_bar", Sprite("panel_boosters", frame=LEVEL_UI + "booster_panel.png", position=(RIGHT_X, 316)),
                 *items)


def game_scene():
    return Layout("scene/GameScene.csb", Group("root", top_bar(), bottom_bar(), size=(1280, 720)))


# --- built-in effects ----------------------------------------------------------------------------

# Animations, frame ranges at 60 fps. Every effect node is hidden outside its own range, so "normal" (played once
# when the screen is built) leaves the screen clear, and each effect ends hidden on its last frame.
RANGES = {"normal": (0, 2), "awesome": (10, 100), "excellent": (110, 200), "game_over": (210, 330)}
SHADE_ALPHA = 150       # the darkening behind "game_over": a colour layer's opacity is its alpha
SPARKS = [(-250, 40), (-170, -70), (190, 70), (260, -40), (-60, 95), (80, -95)]


def praise_group(name, text, colour, outline):
    """A word of praise over the board with a flash behind it and stars flying out; node names carry the
    effect's name, as the timeline finds its nodes by name in the whole effects tree."""
    sparks = [Sprite(f"{name}_spark{i}", frame=EFFECT + "star.png", position=pos, scale=0.9, opacity=0)
              for i, pos in enumerate(SPARKS)]
    return Group(
        name,
        Sprite(f"{name}_burst", frame=EFFECT + "flash.png", scale=3, opacity=0, blend="additive"),
        *sparks,
        Text("lbl_" + name, text=text, font=TITLE_FONT, fontSize=96, textColor=colour + [255],
             outline=outline + [255, 7]),
        position=(640, 420), visible=False,
    )


def praise_tracks(timeline, name):
    start, end = RANGES[name]
    label = f"lbl_{name}"
    timeline.track(name, "visible", [(0, False), (start, True), (end, False)])
    timeline.track(label, "scale", [(start, 0.2, "backOut"), (start + 14, 1.1, "sineInOut"), (start + 24, 1.0),
                                    (end - 18, 1.04, "quadIn"), (end, 1.5)])
    timeline.track(label, "opacity", [(start, 0), (start + 6, 255), (end - 18, 255, "quadIn"), (end, 0)])
    timeline.track(f"{name}_burst", "opacity", [(start, 0), (start + 4, 220, "quadOut"), (start + 30, 0)])
    timeline.track(f"{name}_burst", "rotation", [(start, 0), (end, 60)])
    for i, (x, y) in enumerate(SPARKS):
        spark = f"{name}_spark{i}"
        delay = start + 4 + 3 * i
        timeline.track(spark, "opacity", [(start, 0), (delay, 0), (delay + 6, 255), (end - 10, 255), (end, 0)])
        timeline.track(spark, "position", [(start, (x * 0.3, y * 0.3)), (delay, (x * 0.3, y * 0.3), "quadOut"),
                                           (delay + 30, (x * 1.25, y * 1.3))])
        timeline.track(spark, "rotation", [(start, 0), (end, 180 if i % 2 else -180)])


def game_scene_effects():
    root = Group(
        "root",
        praise_group("awesome", "Awesome!", [255, 214, 64], [176, 84, 10]),
        praise_group("excellent", "Excellent!", [255, 255, 255], [31, 95, 176]),
        Group("game_over",
              LayerColor("shade", color=[0, 0, 0], alpha=SHADE_ALPHA, size=(1280, 720), position=(-640, -360)),
              Sprite("band", frame="images/ui/dlg/banner_band_hard.png", scale=(86, 0.8)),
              Text("lbl_game_over", text="Oh no!", font=TITLE_FONT, fontSize=100, textColor=WHITE,
                   outline=[110, 14, 40, 255, 7]),
              position=(640, 360), visible=False),
        size=(1280, 720),
    )
    timeline = Timeline(fps=60, duration=RANGES["game_over"][1])
    for name, (start, end) in RANGES.items():
        timeline.animation(name, start, end)
    praise_tracks(timeline, "awesome")
    praise_tracks(timeline, "excellent")
    start, end = RANGES["game_over"]
    timeline.track("game_over", "visible", [(0, False), (start, True), (end, False)])
    timeline.track("shade", "opacity", [(start, 0, "sineOut"), (start + 15, SHADE_ALPHA), (end - 15, SHADE_ALPHA, "sineIn"),
                                      (end, 0)])
    timeline.track("band", "scale", [(start, (86, 0), "backOut"), (start + 16, (86, 0.8)), (end - 14, (86, 0.8), "sineIn"),
                                     (end, (86, 0))])
    timeline.track("lbl_game_over", "position", [(start, (0, 420), "bounceOut"), (start + 36, (0, 0)),
                                                 (end - 14, (0, 0), "sineIn"), (end, (0, -60))])
    timeline.track("lbl_game_over", "opacity", [(start, 0), (start + 8, 255), (end - 14, 255), (end, 0)])
    return Layout("effects/GameScene_effects.csb", root, timeline)


def build():
    return [game_scene(), game_scene_effects()]
