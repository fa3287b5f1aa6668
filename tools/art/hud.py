"""Level-screen HUD panels and goal-banner bands: the side panels behind goals and boosters, the banner strips."""

from art.paint import (Canvas, blur, cut, darker, flat, grow, intersect, lighter, polygon, rgb, rounded_rect, shift,
                       shrink, soften, vertical_gradient)
from art.palette import UI

BANDS = {
    "normal": (rgb("#4A8CEB"), rgb("#2A58BC")),   # face top and bottom
    "hard": (rgb("#E0405A"), rgb("#8E1B45")),
}


def side_panel(width, height):
    """A navy panel standing beside the board: soft shadow, dark rim, a light top edge on a gently shaded face."""
    cv = Canvas(width, height)
    shape = rounded_rect(cv, (6, 6, width - 6, height - 10), 34)
    flat(cv, blur(shift(shape, 0, 5), 4), (10, 10, 30), 110)
    flat(cv, grow(shape, 3), rgb("#151C44"))
    flat(cv, shape, rgb("#2E4185"))
    face = shrink(shape, 8)
    cv.paint(face, vertical_gradient(cv, rgb("#4660B0"), rgb("#34498F")))
    flat(cv, intersect(face, cut(face, shift(face, 0, 5))), rgb("#6E88D6"), 170)
    return cv.result()


def banner_band(kind, width=16, height=280):
    """A vertical slice of a goal banner, stretched across the screen: gold edges round a shaded band."""
    top, bottom = BANDS[kind]
    cv = Canvas(width, height)
    edge = 12
    whole = rounded_rect(cv, (-8, 4, width + 8, height - 4), 0)
    face = rounded_rect(cv, (-8, 4 + edge, width + 8, height - 4 - edge), 0)
    flat(cv, blur(shift(whole, 0, 4), 3), (10, 10, 30), 100)
    flat(cv, whole, UI["gold_dark"])
    flat(cv, shrink(whole, 2), UI["gold"])
    flat(cv, rounded_rect(cv, (-8, 6, width + 8, 9), 0), lighter(UI["gold"], 0.5), 200)
    flat(cv, grow(face, 2), darker(bottom, 0.4))
    cv.paint(face, vertical_gradient(cv, top, bottom, 4 + edge, height - 4 - edge))
    flat(cv, rounded_rect(cv, (-8, 4 + edge + 2, width + 8, 4 + edge + 8), 0), lighter(top, 0.3), 120)
    return cv.result()


def banner_ray(width=64, height=300):
    """One ray of the banners' shine: a wedge from a point at the bottom, brightest halfway and fading out toward
    both ends, so many rays meeting at their points make no hard spot (drawn white; the layout adds it)."""
    from PIL import Image, ImageChops

    cv = Canvas(width, height)
    wedge = soften(polygon(cv, [(width / 2 - 1, height), (width / 2 + 1, height), (width, 0), (0, 0)]), 2)
    fade = Image.new("L", (1, 256))
    for y in range(256):
        t = y / 255                                    # 0 at the wide end, 1 at the point
        fade.putpixel((0, y), int(255 * 4 * t * (1 - t)))
    across = Image.new("L", (256, 1))
    for x in range(256):
        edge = 1 - abs(x - 127.5) / 127.5
        across.putpixel((x, 0), int(255 * min(1.0, edge * 2.2)))
    mask = ImageChops.multiply(ImageChops.multiply(wedge, fade.resize(wedge.size)), across.resize(wedge.size))
    flat(cv, mask, (255, 255, 255))
    return cv.result()
