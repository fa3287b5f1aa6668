"""Effect layouts of the special pieces that effects.py does not write: the blocked line beam, the big bomb,
the big plane and a plane's hit, and the colour bomb's beam, emit and hit bursts, spin and big wave.

Each timeline lasts as long as the game waits for it: the big bomb's rings are hit 0.5, 0.56 and 0.62 s after
it goes off; the big plane blasts its block at 0.5 s and launches its three planes (from the markers
"plane_flying1" to "plane_flying3", whose rotation is the heading, 0 = up) when its timeline ends; a colour
bomb's hit burst must end before its beam has faded (0.5 s), because that is when a target is turned into
the special it carries; two colour bombs hold the board busy for their wave's 0.8181818 s. Art is drawn for
122-point cells.
"""

from effects import FPS, SMOKE, SPARK, burst, frames, fx
from layoutlib import Group, Layout, Particle, Sprite, Timeline

BIG_BOMB_LAST_RING = 0.62
BIG_PLANE_BLAST = 0.5
RAINBOW_HIT = 0.3           # shorter than the 0.3 + 0.2 s the landed beam stays
BIG_RAINBOW = 0.8181818
PLANE_MARKERS = [((-56, 40), -50), ((0, 64), 0), ((56, 40), 50)]


def hori_blocked():
    end = frames(0.3)
    tl = Timeline(fps=FPS)
    burst(tl, "flash", end, grow=(0.3, 1.1))
    tl.track("flash", "rotation").key(0, 0).key(end, 40)
    root = Group("root", Sprite("flash", frame=fx("flash"), blend="additive", scale=[0.6, 1.0]),
                 Particle("sparks", file=SPARK))
    return Layout("effects/explode_hori_blocked.csb", root, tl)


def big_bomb():
    end = frames(BIG_BOMB_LAST_RING)
    blast = frames(0.5)
    tl = Timeline(fps=FPS)
    tl.track("glow", "scale").key(0, 0.5, "sineIn").key(blast, 2.0, "sineOut").key(end, 6.5)
    tl.track("glow", "opacity").key(0, 160).key(blast, 255).key(end, 0)
    tl.track("ring", "scale").key(0, 0.2).key(blast, 0.6, "quadOut").key(end, 7.0)
    tl.track("ring", "opacity").key(0, 0).key(blast, 255).key(end, 0)
    burst(tl, "flash", end, grow=(1.0, 5.0), fade_from=blast)
    root = Group("root", Sprite("glow", frame=fx("glow"), blend="additive"), Sprite("ring", frame=fx("ring")),
                 Sprite("flash", frame=fx("flash"), blend="additive"), Particle("sparks", file=SPARK),
                 Particle("smoke", file=SMOKE))
    return Layout("effects/explode_bigbomb.csb", root, tl)


def big_plane():
    end = frames(BIG_PLANE_BLAST)
    tl = Timeline(fps=FPS)
    burst(tl, "flash", end, grow=(0.6, 3.2))
    burst(tl, "smoke", end, grow=(0.8, 3.0))
    markers = []
    for i, (position, heading) in enumerate(PLANE_MARKERS, start=1):
        name = f"plane_flying{i}"
        markers.append(Group(name, position=position, rotation=heading))
    root = Group("root", Sprite("smoke", frame=fx("smoke")), Sprite("flash", frame=fx("flash"), blend="additive"),
                 *markers)
    return Layout("effects/explode_bigplane.csb", root, tl)


def by_plane():
    end = frames(0.4)
    tl = Timeline(fps=FPS)
    burst(tl, "flash", end, grow=(0.4, 1.8))
    burst(tl, "ring", end, grow=(0.3, 1.5))
    root = Group("root", Sprite("ring", frame=fx("ring")), Sprite("flash", frame=fx("flash"), blend="additive"),
                 Particle("sparks", file=SPARK))
    return Layout("effects/explode_by_plane.csb", root, tl)


def rainbow_light():
    """The beam: "main" is 122 points tall at scale 1 (the game stretches it to the target), "bg" takes the
    colour's tint. Its loop only shimmers the glow."""
    tl = Timeline(fps=FPS)
    tl.animation("shine", 0, 20)
    tl.track("bg", "opacity").key(0, 200, "sineInOut").key(10, 255, "sineInOut").key(20, 200)
    root = Group("root", Sprite("bg", frame=fx("beam"), blend="additive", scale=[2.2, 1.0], opacity=200),
                 Sprite("main", frame=fx("beam"), blend="additive"))
    return Layout("effects/explode_rainbow_light.csb", root, tl)


def rainbow_emit():
    end = frames(0.25)
    tl = Timeline(fps=FPS)
    burst(tl, "flash", end, grow=(0.3, 1.2))
    return Layout("effects/explode_rainbow_emit.csb",
                  Group("root", Sprite("flash", frame=fx("flash"), blend="additive", position=(0, 30))), tl)


def rainbow_hit():
    end = frames(RAINBOW_HIT)
    tl = Timeline(fps=FPS)
    burst(tl, "glow", end, grow=(0.4, 1.6))
    burst(tl, "star", end, grow=(0.5, 1.4))
    tl.track("star", "rotation").key(0, 0).key(end, 90)
    root = Group("root", Sprite("glow", frame=fx("glow"), blend="additive"),
                 Sprite("star", frame=fx("spark"), blend="additive"))
    return Layout("effects/explode_rainbow_hit.csb", root, tl)


def rainbow_spin():
    """The colour bomb spinning while its beams fly; "rotate" loops (one turn a second)."""
    tl = Timeline(fps=FPS)
    tl.animation("rotate", 0, 60)
    tl.track("ball", "rotation").key(0, 0).key(60, 360)
    tl.track("halo", "scale").key(0, 1.0, "sineInOut").key(30, 1.25, "sineInOut").key(60, 1.0)
    root = Group("root", Sprite("halo", frame=fx("glow"), blend="additive", scale=1.0),
                 Sprite("ball", frame="images/game/candy/rainbow.png"))
    return Layout("effects/explode_rainbow.csb", root, tl)


def big_rainbow():
    end = frames(BIG_RAINBOW)
    tl = Timeline(fps=FPS)
    tl.track("wave", "scale").key(0, 0.3, "sineIn").key(end, 14.0)
    tl.track("wave", "opacity").key(0, 255).key(end - 10, 200).key(end, 0)
    burst(tl, "flash", end, grow=(0.5, 4.0))
    tl.track("ball", "rotation").key(0, 0).key(end, 720)
    tl.track("ball", "scale").key(0, 1.0).key(end, 0.0)
    root = Group("root", Sprite("wave", frame=fx("ring")), Sprite("flash", frame=fx("flash"), blend="additive"),
                 Sprite("ball", frame="images/game/candy/rainbow.png"))
    return Layout("effects/explode_bigrainbow.csb", root, tl)


def build():
    return [hori_blocked(), big_bomb(), big_plane(), by_plane(), rainbow_light(), rainbow_emit(), rainbow_hit(),
            rainbow_spin(), big_rainbow()]
