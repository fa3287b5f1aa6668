"""Effect layouts of the obstacles: a layer breaking off (shards of the obstacle's material flying out of a
flash, more of them for thicker layers), the carpet roll unrolling, ribbons snapping, covers cracking, the
timebomb's coloured blasts and its bang, and the empty pear platter going out.

The game never waits for these timelines (the piece's own delay decides when it goes), except for the
timebomb's bang: the board is held until its timeline ends, then the level fails. Art is drawn for
122-point cells; the numbered files take the layer count the piece had before the hit.
"""

import math

from effects import FPS, SPARK, burst, frames, fx
from layoutlib import Group, Layout, Particle, Sprite, Timeline

# (file prefix, shard picture, highest layer count with a file of its own)
LAYERED = [
    ("sculpture", "shard_stone", 3),
    ("paperbox", "shard_paper", 3),
    ("blocker", "shard_wood", 3),
    ("nut", "shard_nut", 3),
    ("carpetroll", "shard_wood", 5),
    ("ribbon", "shard_paper", 3),
    ("tied", "shard_wood", 3),
    ("frozen", "shard_ice", 3),
    ("sticky", "honey_drop", 2),
]
TIMEBOMB_COLOURS = ["red", "yellow", "green", "blue", "purple", "cyan"]
TIMEBOMB_TINTS = {"red": (255, 90, 80), "yellow": (255, 230, 90), "green": (110, 230, 110),
                  "blue": (100, 150, 255), "purple": (210, 110, 240), "cyan": (90, 230, 240)}
BANG_SECONDS = 1.2


def shards(tl, picture, count, end, reach=52, tint=None):
    """`count` shards thrown out from the centre in a ring, spinning and fading by `end`."""
    nodes = []
    for i in range(count):
        angle = 2 * math.pi * (i + 0.5) / count
        name = f"shard{i}"
        target = (round(math.cos(angle) * reach), round(math.sin(angle) * reach))
        extra = {"color": tint} if tint else {}
        nodes.append(Sprite(name, frame=fx(picture), scale=0.8, **extra))
        tl.track(name, "position").key(0, (0, 0), "quadOut").key(end, target)
        tl.track(name, "rotation").key(0, 0).key(end, 200 if i % 2 else -200)
        tl.track(name, "opacity").key(0, 255).key(end * 2 // 3, 255).key(end, 0)
    return nodes


def layer_break(prefix, picture, layers):
    end = frames(0.4 + 0.05 * layers)
    tl = Timeline(fps=FPS)
    burst(tl, "flash", end, grow=(0.3, 1.0 + 0.2 * layers))
    root = Group("root", Sprite("flash", frame=fx("flash"), blend="additive"),
                 *shards(tl, picture, 3 + 2 * layers, end, reach=40 + 8 * layers))
    return Layout(f"effects/explode_{prefix}{layers}.csb", root, tl)


def timebomb_blast(colour):
    end = frames(0.5)
    tl = Timeline(fps=FPS)
    burst(tl, "ring", end, grow=(0.4, 2.2))
    burst(tl, "flash", end, grow=(0.4, 1.8))
    tint = TIMEBOMB_TINTS[colour]
    root = Group("root", Sprite("ring", frame=fx("ring"), color=tint),
                 Sprite("flash", frame=fx("flash"), blend="additive", color=tint),
                 Particle("sparks", file=SPARK))
    return Layout(f"effects/explode_time_{colour}.csb", root, tl)


def timebomb_bang():
    """The bomb that ran out: a swelling red glow, then a big flash and smoke over the board."""
    end = frames(BANG_SECONDS)
    swell = frames(0.5)
    tl = Timeline(fps=FPS)
    tl.track("glow", "scale").key(0, 0.6, "sineIn").key(swell, 1.6, "quadOut").key(end, 7.0)
    tl.track("glow", "opacity").key(0, 120).key(swell, 255).key(end, 0)
    tl.track("flash", "scale").key(0, 0.1).key(swell, 0.2, "quadOut").key(end, 6.0)
    tl.track("flash", "opacity").key(0, 0).key(swell, 255).key(end, 0)
    tl.track("smoke", "scale").key(0, 0.5).key(swell, 0.5, "sineOut").key(end, 5.0)
    tl.track("smoke", "opacity").key(0, 0).key(swell, 220).key(end, 0)
    root = Group("root", Sprite("smoke", frame=fx("smoke")),
                 Sprite("glow", frame=fx("glow"), blend="additive", color=(255, 80, 60)),
                 Sprite("flash", frame=fx("flash"), blend="additive"), Particle("sparks", file=SPARK))
    return Layout("effects/timebomb_bang.csb", root, tl)


def pear_platter_gone():
    """"go_out": the empty platter's sparkle as it leaves its four cells (the master stands at their centre)."""
    end = frames(0.6)
    tl = Timeline(fps=FPS)
    tl.animation("go_out", 0, end)
    burst(tl, "glow", end, grow=(1.0, 2.6))
    root = Group("root", Sprite("glow", frame=fx("glow"), blend="additive"), *shards(tl, "leaf", 8, end, reach=110),
                 Particle("sparks", file=SPARK))
    return Layout("effects/explode_pear_platter.csb", root, tl)


def build():
    layouts = [layer_break(prefix, picture, n) for prefix, picture, top in LAYERED for n in range(1, top + 1)]
    layouts += [timebomb_blast(colour) for colour in TIMEBOMB_COLOURS]
    layouts += [timebomb_bang(), pear_platter_gone()]
    return layouts
