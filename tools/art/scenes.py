"""Full-screen pictures: the level background, the title and loading backgrounds, the logo, streak, cloud."""

import math
import os

from PIL import Image, ImageDraw, ImageFilter, ImageFont

from art.paint import (Canvas, blur, circle, cut, darker, ellipse, flat, grow, intersect, lighter, line, outlined,
                       polygon, rgb, rounded_rect, shift, shrink, soften, star_points, styled, text_mask, union, SS)
from art.palette import UI

W, H = 1280, 720
FONT_BOLD = os.path.join(os.path.dirname(__file__), "..", "..", "resources", "fonts", "Cooper Black.ttf")


def font(size):
    return ImageFont.truetype(FONT_BOLD, int(size * SS))


def _gradient(size, top, bottom):
    w, h = size
    col = Image.new("RGB", (1, h))
    for y in range(h):
        t = y / (h - 1)
        col.putpixel((0, y), tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)))
    return col.resize((w, h))


def room_background(wall_top, wall_bottom, floor, accent):
    """A calm, slightly soft living room: striped wallpaper, a window with sky, a plant, a rug and a floor."""
    cv = Canvas(W, H)
    cv.image = _gradient(cv.image.size, wall_top, wall_bottom).convert("RGBA")
    for k in range(0, W, 80):
        flat(cv, rounded_rect(cv, (k, 0, k + 36, H * 0.72), 0), lighter(wall_top, 0.12), 120)
    flat(cv, rounded_rect(cv, (0, H * 0.70, W, H * 0.73), 0), darker(wall_bottom, 0.15))
    flat(cv, rounded_rect(cv, (0, H * 0.73, W, H), 0), floor)
    for k in range(0, W, 160):
        flat(cv, rounded_rect(cv, (k, H * 0.73, k + 4, H), 0), darker(floor, 0.12), 160)
    for x0 in (70, 1000):
        window = rounded_rect(cv, (x0, 90, x0 + 210, 380), 18)
        flat(cv, grow(window, 10), (255, 255, 255))
        flat(cv, window, rgb("#9FD8FF"))
        flat(cv, intersect(ellipse(cv, (x0 + 20, 250, x0 + 190, 420)), window), rgb("#8ED96B"), 255)
        flat(cv, intersect(ellipse(cv, (x0 + 30, 120, x0 + 120, 160)), window), (255, 255, 255), 200)
        flat(cv, cut(grow(window, 10), window), (255, 255, 255))
        flat(cv, rounded_rect(cv, (x0 + 101, 90, x0 + 109, 380), 0), (255, 255, 255))
        flat(cv, rounded_rect(cv, (x0, 230, x0 + 210, 238), 0), (255, 255, 255))
    rug = ellipse(cv, (240, H * 0.78, W - 240, H * 1.02))
    flat(cv, rug, accent, 255)
    flat(cv, cut(ellipse(cv, (270, H * 0.80, W - 270, H * 1.0)), ellipse(cv, (290, H * 0.815, W - 290, H * 0.985))),
         lighter(accent, 0.4), 220)
    for x0 in (40, W - 150):
        cx, top = x0 + 55, H * 0.62
        flat(cv, rounded_rect(cv, (cx - 3, top - 60, cx + 3, top), 2), rgb("#3E7A2A"))
        for k, (dx, dy, r) in enumerate(((-30, -52, 30), (28, -56, 30), (0, -84, 34), (-14, -30, 24), (18, -32, 24))):
            flat(cv, circle(cv, cx + dx, top + dy, r), rgb("#4FAE3C") if k % 2 else rgb("#5EC24A"))
            flat(cv, circle(cv, cx + dx - r * 0.3, top + dy - r * 0.35, r * 0.35), rgb("#7ED957"), 200)
        pot = polygon(cv, [(x0 + 20, top), (x0 + 90, top), (x0 + 80, H * 0.74), (x0 + 30, H * 0.74)])
        flat(cv, pot, rgb("#E98A5B"))
        flat(cv, rounded_rect(cv, (x0 + 16, top - 4, x0 + 94, top + 10), 4), rgb("#D9774A"))
    image = cv.result().convert("RGB")
    return image.filter(ImageFilter.GaussianBlur(1.2))


def level_background():
    return room_background(rgb("#F9E3C8"), rgb("#F3CFA8"), rgb("#D9A06A"), rgb("#8FC7E8"))


def loading_background():
    return room_background(rgb("#DDEBFF"), rgb("#C8DBF7"), rgb("#C99366"), rgb("#FFB1C4"))


def title_background():
    """A sunny sky over a hill with a little house: the game's world at a glance."""
    cv = Canvas(W, H)
    cv.image = _gradient(cv.image.size, rgb("#7CC8F5"), rgb("#D8F1FF")).convert("RGBA")
    flat(cv, blur(circle(cv, 1060, 130, 120), 20), rgb("#FFF6C9"), 200)
    flat(cv, circle(cv, 1060, 130, 62), rgb("#FFE27A"))
    for cx, cy, s in ((220, 130, 1.0), (560, 80, 0.7), (880, 210, 0.8)):
        cloud = union(ellipse(cv, (cx - 90 * s, cy - 20 * s, cx + 90 * s, cy + 30 * s)),
                      circle(cv, cx - 30 * s, cy - 20 * s, 40 * s), circle(cv, cx + 30 * s, cy - 30 * s, 48 * s))
        flat(cv, cloud, (255, 255, 255), 235)
    flat(cv, ellipse(cv, (-300, 470, 760, 1100)), rgb("#79CF58"))
    flat(cv, ellipse(cv, (420, 500, 1600, 1160)), rgb("#8ED96B"))
    flat(cv, ellipse(cv, (-200, 600, 1500, 1200)), rgb("#6CC24C"))
    x0, y0 = 980, 430
    flat(cv, rounded_rect(cv, (x0, y0, x0 + 170, y0 + 130), 6), rgb("#FFF1D6"))
    flat(cv, soften(polygon(cv, [(x0 - 20, y0 + 6), (x0 + 85, y0 - 70), (x0 + 190, y0 + 6)]), 3), UI["red"])
    flat(cv, rounded_rect(cv, (x0 + 66, y0 + 60, x0 + 104, y0 + 130), 6), rgb("#B06A2E"))
    for wx in (x0 + 20, x0 + 120):
        flat(cv, rounded_rect(cv, (wx, y0 + 30, wx + 32, y0 + 62), 4), rgb("#9FD8FF"))
    for k in range(18):
        x = (k * 151) % 1240 + 20
        y = 600 + (k * 37) % 100
        flat(cv, circle(cv, x, y, 6), [rgb("#FFFFFF"), UI["gold"], UI["pink"]][k % 3], 230)
    return cv.result().convert("RGB")


def logo():
    """The game's name in a chunky rounded face with a dark outline, a roof over the first letter."""
    w, h = 880, 260
    cv = Canvas(w, h)
    text = text_mask(cv, "Roomvista", font(150), w / 2, h / 2 + 34)
    rx = w / 2 - 402 + 50          # the middle of the first letter
    roof = soften(polygon(cv, [(rx - 80, 98), (rx, 26), (rx + 80, 98), (rx + 56, 98), (rx, 48), (rx - 56, 98)]), 2)
    chimney = rounded_rect(cv, (rx + 38, 36, rx + 56, 72), 3)
    shape = union(text, roof, chimney)
    flat(cv, blur(shift(grow(shape, 11), 0, 7), 3), (20, 20, 60), 110)
    flat(cv, grow(shape, 11), UI["ink"])
    flat(cv, grow(shape, 5), (255, 255, 255))
    body = cv.mask()
    body.paste(shape)
    grad = Canvas(w, h)
    grad.image = _gradient(grad.image.size, rgb("#FFD23F"), rgb("#FF8A3D")).convert("RGBA")
    cv.paint(text, grad.image)
    flat(cv, union(roof, chimney), UI["red"])
    flat(cv, intersect(text, cut(text, shift(text, 0, 7))), (255, 255, 255), 140)
    return cv.result()


def streak():
    """The light streak texture: soft white across its width."""
    img = Image.new("RGBA", (32, 32))
    for x in range(32):
        a = int(255 * max(0.0, 1 - abs(x - 15.5) / 16) ** 1.5)
        for y in range(32):
            img.putpixel((x, y), (255, 255, 255, a))
    return img


def cloud_coming_soon():
    cv = Canvas(460, 260)
    cloud = union(ellipse(cv, (20, 110, 440, 240)), circle(cv, 140, 110, 80), circle(cv, 270, 90, 95), circle(cv, 370, 140, 60))
    flat(cv, blur(shift(cloud, 0, 8), 6), (60, 80, 140), 90)
    flat(cv, cloud, (255, 255, 255))
    flat(cv, intersect(cloud, shift(cloud, 0, 14)), rgb("#EEF5FF"))
    words = text_mask(cv, "Coming soon", font(46), 230, 170)
    flat(cv, grow(words, 4), UI["blue_dark"])
    flat(cv, words, UI["blue"])
    return cv.result()
