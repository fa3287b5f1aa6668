"""Explosion effect layouts (effects/*.csb and the flying plane elems/plane_flying.csb).

Each timeline lasts as long as the game waits for it: the line-piece burst and beam follow the sweep (a
cell k steps away is hit 0.3928571 + 0.06 x k s after the start; "go<k>" ends when the beam reaches that
cell), the bomb blast lasts its 0.625 s, the bomb with a line its 1.3 s, the plane's take-off its 1 s. Art
is drawn for 122-point cells.
"""

from layoutlib import Group, Layout, Particle, Sprite, Timeline

FPS = 60
CELL = 122
SWEEP_START = 0.3928571     # seconds before the first cell of a sweep is hit
SWEEP_STEP = 0.06           # seconds per further cell
PLANE_TAKE_OFF = 1.0        # the plane's sides are hit and the flying plane starts 1 s after it goes off
MAX_BEAM_CELLS = 9          # a region has at most 10 rows and 9 columns
SMOKE = "effects/particles/smoke.plist"
TAIL = "effects/particles/tail.plist"
SPARK = "effects/particles/spark.plist"


def fx(name):
    return f"images/game/effect/{name}.png"


def frames(seconds):
    return round(seconds * FPS)


def burst(tl, target, end, grow=(0.4, 1.6), fade_from=None):
    """A node that grows and fades out by `end`."""
    tl.track(target, "scale").key(0, grow[0], "sineOut").key(end, grow[1])
    tl.track(target, "opacity").key(0, 255).key(fade_from if fade_from is not None else end // 2, 255).key(end, 0)


def hori_center():
    end = frames(SWEEP_START)
    tl = Timeline(fps=FPS)
    burst(tl, "flash", end)
    burst(tl, "ring", end, grow=(0.3, 1.2))
    root = Group("root", Sprite("flash", frame=fx("flash"), blend="additive"),
                 Sprite("ring", frame=fx("ring")), Particle("sparks", file=SPARK))
    return Layout("effects/explode_hori_center.csb", root, tl)


def hori_right():
    start = frames(SWEEP_START)
    per_cell = SWEEP_STEP * FPS
    last = round(start + per_cell * MAX_BEAM_CELLS)
    end = last + 10
    tl = Timeline(fps=FPS)
    head = tl.track("head", "position")
    head.key(0, (0, 0)).key(start, (0, 0)).key(last, (CELL * MAX_BEAM_CELLS, 0))
    tl.track("head", "opacity").key(0, 0).key(start, 255).key(last, 255).key(end, 0)
    for k in range(1, MAX_BEAM_CELLS + 1):
        tl.animation(f"go{k}", 0, round(start + per_cell * k))
    root = Group("root",
                 Group("head", Sprite("beam", frame=fx("line_beam"), blend="additive"),
                       Particle("tail", file=TAIL)),
                 Particle("smoke", file=SMOKE))
    return Layout("effects/explode_hori_right.csb", root, tl)


def plane_blast():
    """The take-off: the plane piece stays for its 1 s, then the flying plane starts at "plane_flying1"
    (its rotation is the heading, 0 = up) when this timeline ends."""
    end = frames(PLANE_TAKE_OFF)
    tl = Timeline(fps=FPS)
    burst(tl, "flash", end, grow=(0.4, 1.8), fade_from=frames(0.7))
    burst(tl, "smoke", end, grow=(0.6, 1.8), fade_from=frames(0.6))
    root = Group("root", Sprite("smoke", frame=fx("smoke")), Sprite("flash", frame=fx("flash"), blend="additive"),
                 Group("plane_flying1", position=(0, 30)))
    return Layout("effects/explode_plane.csb", root, tl)


def plane_flying():
    """The flying plane: the game turns the root to its heading (0 = up) and sets the picture of "body",
    drawn pointing right, so the body is turned a quarter left."""
    tl = Timeline(fps=FPS)
    tl.animation("normal", 0, 30)
    tl.track("body", "rotation").key(0, -94, "sineInOut").key(15, -86, "sineInOut").key(30, -94)
    root = Group("root", Particle("smoke", file=SMOKE),
                 Sprite("body", frame=fx("plane_flying_normal"), rotation=-90))
    return Layout("elems/plane_flying.csb", root, tl)


def bomb():
    end = frames(0.625)
    tl = Timeline(fps=FPS)
    burst(tl, "flash", end, grow=(0.5, 2.6))
    burst(tl, "ring", end, grow=(0.4, 4.2))
    root = Group("root", Sprite("ring", frame=fx("ring")), Sprite("flash", frame=fx("flash"), blend="additive"),
                 Particle("sparks", file=SPARK))
    return Layout("effects/explode_bomb.csb", root, tl)


def bomb_linear():
    end = frames(1.3)
    tl = Timeline(fps=FPS)
    burst(tl, "glow", end, grow=(0.5, 3.0), fade_from=frames(0.9))
    tl.track("glow", "rotation").key(0, 0).key(end, 360)
    burst(tl, "flash", frames(0.6), grow=(0.3, 2.0))
    root = Group("root", Sprite("glow", frame=fx("glow"), blend="additive"),
                 Sprite("flash", frame=fx("flash"), blend="additive"))
    return Layout("effects/explode_bomblinear.csb", root, tl)


def rainbow_simple():
    end = frames(0.5)
    tl = Timeline(fps=FPS)
    burst(tl, "circle", end, grow=(0.3, 1.4))
    root = Group("root", Sprite("circle", frame=fx("ring")), Particle("particle", file=SPARK))
    return Layout("effects/explode_rainbow_simple.csb", root, tl)


def wall(side):
    end = frames(0.4)
    tl = Timeline(fps=FPS)
    offsets = [(-30, 20), (0, 34), (30, 18)] if side == "top" else [(-22, -30), (-36, 0), (-20, 30)]
    base = (0, CELL // 2) if side == "top" else (-CELL // 2, 0)
    shards = []
    for i, (dx, dy) in enumerate(offsets):
        name = f"shard{i}"
        shards.append(Sprite(name, frame=fx("shard_wood"), position=base))
        tl.track(name, "position").key(0, base, "quadOut").key(end, (base[0] + dx, base[1] + dy))
        tl.track(name, "opacity").key(0, 255).key(end, 0)
        tl.track(name, "rotation").key(0, 0).key(end, 120 * (i - 1))
    return Layout(f"effects/explode_wall_{side}.csb", Group("root", *shards), tl)


def convert_special():
    end = frames(0.3)
    tl = Timeline(fps=FPS)
    burst(tl, "glow", end, grow=(0.2, 1.3))
    return Layout("effects/convert_special.csb", Group("root", Sprite("glow", frame=fx("glow"), blend="additive")), tl)


def build():
    return [hori_center(), hori_right(), plane_blast(), plane_flying(), bomb(), bomb_linear(), rainbow_simple(),
            wall("top"), wall("left"), convert_special()]
