"""Booster and start-item effect layouts: the banners over the whole screen when a board is reshuffled
(effects/no_moves.csb when no move is left, effects/reshuffle.csb for the shuffle booster) or double planes
start (effects/play_double_planes.csb, animation "play"), the burst where a start item appears on a cell
(effects/spawn_start_item.csb, animation "spawn") and the hammer blow (effects/booster_hammer.csb).

The banners are played in screen coordinates, so their nodes stand at design points of a 1280 x 720 tree; each
timeline leaves its nodes hidden on its last frame. The cell effects are drawn for 122-point cells; the game
draws the hammer at 2.5 times that scale, so one cell there is 122 / 2.5 points of the layout. The hammer lands
at 0.15 s, when the game breaks the piece under it.
"""

from _parts import TITLE_FONT, WHITE
from layoutlib import Group, Layout, Sprite, Text, Timeline

FPS = 60
EFFECT = "images/game/effect/"
ICONS = "images/game/icons/"
BAND = "images/ui/dlg/banner_band_hard.png"
BAND_SCALE_X = 88           # a 16-point slice stretched past both screen edges
CENTRE = (640, 360)
HAMMER_CELL = 122 / 2.5     # one cell in the hammer layout's points
HAMMER_LANDS = 9            # frame of the blow (0.15 s)


def banner(path, name, title, icon, outline, end=84, animation=None):
    """A band that opens across the screen with an icon and a title, holds, and closes by `end`."""
    root = Group("root",
                 Group(name,
                       Sprite("band", frame=BAND, scale=(BAND_SCALE_X, 0)),
                       Sprite("icon", frame=ICONS + icon, position=(-250, 0), scale=0),
                       Text("lbl_title", text=title, font=TITLE_FONT, fontSize=72, textColor=WHITE,
                            outline=outline + [255, 6], position=(60, 0), opacity=0),
                       Sprite("sparkle", frame=EFFECT + "flash.png", position=(-250, 0), opacity=0,
                              blend="additive"),
                       position=CENTRE),
                 size=(1280, 720))
    tl = Timeline(fps=FPS, duration=end)
    if animation:
        tl.animation(animation, 0, end)
    tl.track(name, "visible", [(0, True), (end, False)])
    tl.track("band", "scale", [(0, (BAND_SCALE_X, 0), "backOut"), (12, (BAND_SCALE_X, 0.62)),
                               (end - 12, (BAND_SCALE_X, 0.62), "sineIn"), (end, (BAND_SCALE_X, 0))])
    tl.track("icon", "scale", [(0, 0), (6, 0, "backOut"), (20, 1.0), (end - 12, 1.0, "sineIn"), (end, 0)])
    tl.track("icon", "rotation", [(6, -25, "sineInOut"), (30, 10, "sineInOut"), (54, -6, "sineInOut"),
                                  (end, 0)])
    tl.track("lbl_title", "position", [(0, (160, 0), "sineOut"), (18, (60, 0))])
    tl.track("lbl_title", "opacity", [(0, 0), (14, 255), (end - 12, 255), (end, 0)])
    tl.track("sparkle", "opacity", [(0, 0), (14, 0), (20, 230, "quadOut"), (44, 0)])
    tl.track("sparkle", "scale", [(14, 0.5, "sineOut"), (44, 2.4)])
    return Layout(path, root, tl)


def spawn_start_item():
    """A flash, a ring and stars bursting out where the new special stands (0.5 s)."""
    end = 30
    stars = [Sprite(f"star{k}", frame=EFFECT + "star.png", scale=0.6, opacity=0) for k in range(6)]
    root = Group("root",
                 Sprite("ring", frame=EFFECT + "ring.png", scale=0.3),
                 Sprite("flash", frame=EFFECT + "flash.png", blend="additive", scale=0.4),
                 *stars)
    tl = Timeline(fps=FPS, duration=end)
    tl.animation("spawn", 0, end)
    tl.track("flash", "scale", [(0, 0.4, "sineOut"), (14, 1.6), (end, 1.2)])
    tl.track("flash", "opacity", [(0, 255), (12, 255), (end, 0)])
    tl.track("ring", "scale", [(0, 0.3, "quadOut"), (end, 1.5)])
    tl.track("ring", "opacity", [(0, 220), (end, 0)])
    directions = [(1, 0), (0.5, 0.87), (-0.5, 0.87), (-1, 0), (-0.5, -0.87), (0.5, -0.87)]
    for k, (dx, dy) in enumerate(directions):
        tl.track(f"star{k}", "position", [(0, (0, 0), "quadOut"), (end, (dx * 95, dy * 95))])
        tl.track(f"star{k}", "opacity", [(0, 0), (3, 255), (end - 8, 255), (end, 0)])
        tl.track(f"star{k}", "rotation", [(0, 0), (end, 200 if k % 2 else -200)])
    return Layout("effects/spawn_start_item.csb", root, tl)


def booster_hammer():
    """The hammer swings down from the upper right onto the piece, which breaks under a flash (0.75 s)."""
    end = 45
    head = (HAMMER_CELL * 0.1, HAMMER_CELL * 0.25)
    root = Group("root",
                 Sprite("hit_ring", frame=EFFECT + "ring.png", scale=0, opacity=0),
                 Sprite("hit_flash", frame=EFFECT + "flash.png", scale=0, opacity=0, blend="additive"),
                 Group("swing",
                       Sprite("hammer", frame=ICONS + "item_hammer.png", position=head, scale=0.6),
                       position=(HAMMER_CELL * 0.45, -HAMMER_CELL * 0.35)))
    tl = Timeline(fps=FPS, duration=end)
    tl.track("swing", "rotation", [(0, 55, "quadIn"), (HAMMER_LANDS, -15, "sineOut"), (HAMMER_LANDS + 6, -5),
                                   (end, -5)])
    tl.track("swing", "opacity", [(0, 0), (3, 255), (30, 255), (end, 0)])
    tl.track("hit_flash", "scale", [(HAMMER_LANDS, 0.3, "sineOut"), (HAMMER_LANDS + 14, 0.9)])
    tl.track("hit_flash", "opacity", [(0, 0), (HAMMER_LANDS, 255), (HAMMER_LANDS + 20, 0)])
    tl.track("hit_ring", "scale", [(HAMMER_LANDS, 0.2, "quadOut"), (HAMMER_LANDS + 24, 0.8)])
    tl.track("hit_ring", "opacity", [(0, 0), (HAMMER_LANDS, 230), (HAMMER_LANDS + 24, 0)])
    return Layout("effects/booster_hammer.csb", root, tl)


def build():
    return [
        banner("effects/no_moves.csb", "no_moves", "No more moves!", "item_shuffle.png", [110, 14, 40]),
        banner("effects/reshuffle.csb", "reshuffle", "Shuffle!", "item_shuffle.png", [31, 95, 176]),
        banner("effects/play_double_planes.csb", "double_planes", "Double planes!", "item_start3.png",
               [176, 84, 10], end=90, animation="play"),
        spawn_start_item(),
        booster_hammer(),
    ]
