"""Drawing helpers for the room art: pictures in fractions of their size, colour words, patterns and wear."""

import contextlib
import math
import random
import re

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageOps

from art.paint import (Canvas, blur, circle, cut, darker, ellipse, grow, intersect, lighter, line, mix, polygon,
                       rgb, rounded_rect, shift, star_points, styled, union)

# Colour words of the item looks (first one named is the main colour, the second the trim).
COLOUR_WORDS = [
    ("butter-yellow", "#F7D76A"), ("sky-blue", "#7CC3F2"), ("bottle-green", "#2E7A4E"), ("duck-egg", "#A9D8D3"),
    ("royal", "#3552C4"), ("cherry-red", "#D8323C"), ("mustard", "#D9A521"), ("coral", "#F27C6B"),
    ("red", "#E2474B"), ("pink", "#F59BB5"), ("rose", "#EFA2A8"), ("peach", "#F8BE98"), ("orange", "#F39237"),
    ("yellow", "#F6CF45"), ("lemon", "#F4E26A"), ("sunflowers", "#F6C333"), ("sunny", "#F9D65B"),
    ("gold", "#E6B43A"), ("golden", "#E6B43A"), ("brass", "#C9A246"), ("copper", "#C87A45"), ("bronze", "#A8733E"),
    ("cream", "#F4E6C8"), ("white", "#F7F4EE"), ("whitewashed", "#EDE9E0"), ("white-washed", "#EDE9E0"),
    ("beige", "#E3CFAE"), ("sand", "#E6CFA3"), ("ochre", "#D6A24A"), ("honey", "#D9A15B"), ("oak", "#C48E55"),
    ("pine", "#DDB27A"), ("beech", "#D9AE7E"), ("birch", "#E6CFA5"), ("walnut", "#7F5233"), ("cherry", "#A0442E"),
    ("leather", "#8C5533"), ("brown", "#8E6040"), ("wooden", "#B9824E"), ("wood", "#B9824E"), ("log", "#9A6A40"),
    ("wicker", "#D4A766"), ("willow", "#B99A5C"), ("rope", "#CDAE78"), ("crate", "#C9A06A"), ("terracotta", "#CF6E48"),
    ("brick", "#B9553D"), ("sage", "#A5C296"), ("mint", "#A6E0C4"), ("olive", "#8D9A4A"), ("green", "#5DAE5A"),
    ("emerald", "#2F9C6A"), ("ivy", "#4E9A48"), ("herbs", "#6FB15A"), ("fern", "#4E9A48"), ("lawn", "#6CC24C"),
    ("teal", "#2F9C9C"), ("aqua", "#71D3D3"), ("blue", "#4C8FD8"), ("navy", "#2C3E7A"), ("lilac", "#C2A8E4"),
    ("lavender", "#A98AD8"), ("purple", "#8E5CC8"), ("plum", "#84406F"), ("burgundy", "#7E2636"),
    ("fuchsias", "#E25CA8"), ("orchids", "#D79AE0"), ("geraniums", "#E4474F"), ("strawberr", "#E0404A"),
    ("chocolate", "#6E4028"), ("grey", "#A4A6AD"), ("slate", "#6F7682"), ("silver", "#C8CCD4"),
    ("steel", "#9EA7B2"), ("zinc", "#AAB3B8"), ("glass", "#CFEAF5"), ("crystal", "#DDF1FA"), ("iron", "#4B4E57"),
    ("black", "#3A3A44"), ("sepia", "#C9A77A"), ("marble", "#EDEAE6"), ("concrete", "#B8B5AE"), ("gravel", "#C9C1B1"),
    ("stone", "#B3ADA2"), ("sheepskin", "#F3EEE2"), ("lace", "#FBF8F1"), ("rainbow", "#E2474B"),
]
PATTERN_WORDS = [("stripe", "stripes"), ("striped", "stripes"), ("dot", "dots"), ("polka", "dots"),
                 ("flower", "flowers"), ("blossom", "flowers"), ("vine", "flowers"), ("daisies", "flowers"),
                 ("check", "check"), ("chequer", "check"), ("gingham", "check"), ("hopscotch", "check"),
                 ("star", "stars"), ("panel", "panels"), ("cladding", "planks"), ("board", "planks"),
                 ("tile", "tiles"), ("brick", "bricks"), ("herringbone", "herringbone"), ("hexagon", "tiles"),
                 ("cloud", "clouds"), ("balloon", "balloons"), ("rainbow", "rainbow"), ("note", "notes"),
                 ("clef", "notes"), ("damask", "damask"), ("lemons", "lemons"), ("mosaic", "tiles"),
                 ("metro", "tiles"), ("parquet", "herringbone"), ("slat", "planks"), ("marble", "marble"),
                 ("garland", "flowers")]
WORN = rgb("#9C8F7E")


def look_colours(text, default):
    """(main, trim) colours named in a look's description, in the order they appear; defaults fill in."""
    low = text.lower()
    found = []
    for word, hex_text in COLOUR_WORDS:
        match = re.search(r"\b" + re.escape(word), low)
        pos = match.start() if match else -1
        if pos >= 0 and not any(pos >= a and pos < b for a, b, _ in found):
            found.append((pos, pos + len(word), rgb(hex_text)))
    found.sort()
    # "sage green", "dusty blue": a colour word right after another one only names its shade
    found = [f for k, f in enumerate(found) if k == 0 or f[0] - found[k - 1][1] > 1]
    colours = [c for _, _, c in found]
    main = colours[0] if colours else default
    trim = colours[1] if len(colours) > 1 else (darker(main, 0.3) if sum(main) > 500 else lighter(main, 0.5))
    return main, trim


def look_pattern(text):
    low = text.lower()
    hits = sorted((low.find(w), p) for w, p in PATTERN_WORDS if w in low)
    return hits[0][1] if hits else None


class Pic:
    """A picture drawn in the house style; coordinates are fractions of its width and height, y down."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.cv = Canvas(w, h)
        self.kind, self.shell, self.look = "", "indoor", ""
        self.top, self.span = 0.0, 1.0      # the band of the picture that fractions of y address

    @contextlib.contextmanager
    def below(self, top):
        """Draws what follows into the part of the picture below `top` (a fraction of its height), so that a
        piece of furniture leaves room above it for the things standing on it."""
        saved = self.top, self.span
        self.top, self.span = top, 1.0 - top
        try:
            yield self
        finally:
            self.top, self.span = saved

    def _size(self):
        return min(self.w, self.h * self.span)

    def xy(self, fx, fy):
        return fx * self.w, (self.top + fy * self.span) * self.h

    def box(self, x0, y0, x1, y1):
        return self.xy(x0, y0) + self.xy(x1, y1)

    def rect(self, x0, y0, x1, y1, r=0.0):
        return rounded_rect(self.cv, self.box(x0, y0, x1, y1), r * self._size())

    def ell(self, x0, y0, x1, y1):
        return ellipse(self.cv, self.box(x0, y0, x1, y1))

    def circ(self, fx, fy, fr):
        x, y = self.xy(fx, fy)
        return circle(self.cv, x, y, fr * self._size())

    def poly(self, points):
        return polygon(self.cv, [self.xy(x, y) for x, y in points])

    def line(self, points, width):
        return line(self.cv, [self.xy(x, y) for x, y in points], width)

    def star(self, fx, fy, fr, inner=0.45, count=5):
        r = fr * self._size()
        x, y = self.xy(fx, fy)
        return polygon(self.cv, star_points(x, y, r, r * inner, count))

    def body(self, mask, colour, outline=None, gloss=False, width=3.0):
        styled(self.cv, mask, colour, outline=outline, outline_width=width, shadow=False, highlight=gloss)

    def fill(self, mask, colour, alpha=255):
        if self.cv.image.getbbox() is None:       # the first paint: lay the colour with the mask as its alpha
            layer = Image.new("RGBA", self.cv.image.size, tuple(colour) + (255,))
            layer.putalpha(mask if alpha == 255 else mask.point(lambda v: v * alpha // 255))
            self.cv.image = layer
        else:
            self.cv.paint(mask, colour, alpha)

    def pattern(self, mask, kind, colour, scale=1.0, alpha=200):
        """Lays a pattern over a shape: stripes, dots, check, flowers, stars, panels, planks, tiles, ..."""
        pat = pattern_mask(self, kind, scale)
        if pat is not None:
            self.fill(intersect(pat, mask), colour, alpha)

    def image(self):
        return self.cv.result()


def pattern_mask(p, kind, scale=1.0):
    cv = p.cv
    m = cv.mask()
    d = ImageDraw.Draw(m)
    S = 4
    step = max(8, int(36 * scale))
    W, H = p.w, p.h
    if kind == "stripes":
        for x in range(0, W, step):
            d.rectangle((x * S, 0, (x + step // 2.6) * S, H * S), fill=255)
    elif kind in ("dots", "balloons"):
        for j, y in enumerate(range(step // 2, H, step)):
            for x in range((step // 2) * (j % 2), W, step):
                r = step * (0.16 if kind == "dots" else 0.26)
                d.ellipse(((x - r) * S, (y - r) * S, (x + r) * S, (y + r) * S), fill=255)
    elif kind == "check":
        for j, y in enumerate(range(0, H, step)):
            for i, x in enumerate(range(0, W, step)):
                if (i + j) % 2 == 0:
                    d.rectangle((x * S, y * S, (x + step) * S, (y + step) * S), fill=255)
    elif kind in ("flowers", "damask", "lemons", "notes", "clouds", "stars"):
        for j, y in enumerate(range(step // 2, H + step, int(step * 1.3))):
            for x in range((step // 2) * (j % 2) + step // 4, W + step, int(step * 1.3)):
                _motif(d, kind, x * S, y * S, step * S * 0.3)
    elif kind == "panels":
        pw = max(step * 3, W // 5)
        for x in range(pw // 6, W, pw):
            d.rounded_rectangle((x * S, H * 0.08 * S, (x + pw * 0.72) * S, H * 0.9 * S), radius=6 * S,
                                outline=255, width=int(3 * S))
    elif kind in ("planks", "herringbone"):
        for x in range(0, W, max(10, step // 2 if kind == "planks" else step)):
            d.rectangle((x * S, 0, (x + 1.6) * S, H * S), fill=255)
        if kind == "herringbone":
            for x in range(0, W, step):
                for y in range(0, H, step // 2):
                    d.line(((x) * S, y * S, (x + step) * S, (y + step // 2) * S), fill=255, width=int(1.6 * S))
    elif kind in ("tiles", "bricks"):
        th = step // (2 if kind == "bricks" else 1)
        for j, y in enumerate(range(0, H, th)):
            d.rectangle((0, y * S, W * S, (y + 1.6) * S), fill=255)
            off = (step // 2) * (j % 2) if kind == "bricks" else 0
            for x in range(off, W, step):
                d.rectangle((x * S, y * S, (x + 1.6) * S, (y + th) * S), fill=255)
    elif kind == "rainbow":
        for k in range(5):
            r = (0.9 - k * 0.12) * min(W, H)
            d.arc(((W / 2 - r) * S, (H * 0.9 - r) * S, (W / 2 + r) * S, (H * 0.9 + r) * S), 180, 360,
                  fill=255, width=int(step * 0.25 * S))
    elif kind == "marble":
        rnd = random.Random(W * 7 + H)
        for _ in range(6):
            pts = [(rnd.uniform(0, W) * S, 0)]
            for _k in range(6):
                pts.append((pts[-1][0] + rnd.uniform(-30, 30) * S, pts[-1][1] + H * S / 6))
            d.line(pts, fill=255, width=int(1.5 * S))
    else:
        return None
    return m


def _motif(d, kind, x, y, r):
    if kind == "flowers" or kind == "damask":
        for k in range(5):
            import math
            a = math.radians(k * 72)
            cx, cy = x + math.cos(a) * r * 0.6, y + math.sin(a) * r * 0.6
            d.ellipse((cx - r * 0.45, cy - r * 0.45, cx + r * 0.45, cy + r * 0.45), fill=255)
    elif kind == "stars":
        d.polygon(star_points(x, y, r, r * 0.45), fill=255)
    elif kind == "lemons":
        d.ellipse((x - r, y - r * 0.7, x + r, y + r * 0.7), fill=255)
    elif kind == "notes":
        d.ellipse((x - r * 0.5, y, x + r * 0.4, y + r * 0.7), fill=255)
        d.rectangle((x + r * 0.25, y - r * 1.1, x + r * 0.4, y + r * 0.4), fill=255)
    elif kind == "clouds":
        for dx, rr in ((-0.5, 0.5), (0, 0.7), (0.55, 0.45)):
            d.ellipse((x + dx * r - rr * r, y - rr * r, x + dx * r + rr * r, y + rr * r * 0.6), fill=255)


def wear(image, seed, cracks=6, boards=False, peel=False):
    """The worn look of a picture: faded, greyed colours, stains, cracks and dust, inside its own outline;
    boards nailed across (a broken window) or torn patches of paper showing the plaster (peeling walls)."""
    rnd = random.Random(seed)
    alpha = image.getchannel("A")
    base = image.convert("RGB")
    grey = ImageOps.grayscale(base)
    faded = Image.blend(base, ImageOps.colorize(grey, (70, 58, 46), (206, 194, 172)), 0.75)
    out = faded.convert("RGBA")
    w, h = image.size
    marks = Image.new("RGBA", image.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(marks)
    for _ in range(max(2, (w * h) // 9000)):
        cx, cy, r = rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(6, 6 + min(w, h) * 0.12)
        d.ellipse((cx - r, cy - r * 0.7, cx + r, cy + r * 0.7), fill=(96, 78, 52, 70))
    marks = marks.filter(ImageFilter.GaussianBlur(3))
    d = ImageDraw.Draw(marks)
    for _ in range(cracks):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        pts = [(x, y)]
        for _k in range(rnd.randint(3, 6)):
            x += rnd.uniform(-18, 18)
            y += rnd.uniform(6, 20)
            pts.append((x, y))
        d.line(pts, fill=(58, 44, 34, 210), width=2)
    for _ in range((w * h) // 1500):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        d.point((x, y), fill=(80, 70, 60, 160))
    if peel:
        for _ in range(5):
            cx, cy = rnd.uniform(0.05, 0.95) * w, rnd.uniform(0.1, 0.8) * h
            rx, ry = rnd.uniform(0.04, 0.08) * w, rnd.uniform(0.08, 0.16) * h
            pts = [(cx + math.cos(a) * rx * rnd.uniform(0.6, 1.2), cy + math.sin(a) * ry * rnd.uniform(0.6, 1.2))
                   for a in (k * math.pi / 7 for k in range(14))]
            d.polygon(pts, fill=(214, 204, 186, 255), outline=(120, 100, 80, 255))
            lip = [(cx - rx * 0.9, cy - ry * 0.2), (cx - rx * 0.2, cy - ry * 1.1), (cx - rx * 0.5, cy - ry * 0.1)]
            d.polygon(lip, fill=(170, 156, 136, 255), outline=(110, 92, 72, 255))
    if boards:
        for k in range(2):
            y = h * (0.35 + 0.3 * k)
            ang = rnd.uniform(-0.12, 0.12) * h
            d.polygon([(w * 0.05, y - 9 + ang), (w * 0.95, y - 9 - ang), (w * 0.95, y + 9 - ang), (w * 0.05, y + 9 + ang)],
                      fill=(140, 104, 66, 255), outline=(84, 60, 38, 255))
            for fx in (0.1, 0.9):
                d.ellipse((w * fx - 3, y - 3 + (ang if fx < 0.5 else -ang), w * fx + 3, y + 3 + (ang if fx < 0.5 else -ang)),
                          fill=(60, 60, 66, 255))
    out.alpha_composite(marks)
    out.putalpha(alpha if not boards else ImageChops.lighter(alpha, marks.getchannel("A").point(lambda v: 255 if v > 200 else 0)))
    return out


def quantized(image, colours=160):
    """A palette picture with alpha (much smaller PNG files; flat art loses nothing visible)."""
    return image.quantize(colours, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)


__all__ = ["Pic", "look_colours", "look_pattern", "wear", "quantized", "darker", "lighter", "mix", "rgb", "union",
           "cut", "intersect", "grow", "shift", "blur", "WORN"]
