"""Drawing helpers for the game's flat art: supersampled shape masks, soft outlines, shading and highlights."""

import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

SS = 4  # supersampling factor: shapes are drawn 4x larger and reduced, for smooth edges


def rgb(hex_text):
    hex_text = hex_text.lstrip("#")
    return tuple(int(hex_text[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def darker(color, t=0.45):
    return mix(color, (30, 20, 40), t)


def lighter(color, t=0.45):
    return mix(color, (255, 255, 255), t)


class Canvas:
    """A supersampled RGBA picture; coordinates are given in final pixels, y down, origin top left."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.image = Image.new("RGBA", (width * SS, height * SS), (0, 0, 0, 0))

    def mask(self):
        return Image.new("L", self.image.size, 0)

    def paint(self, mask, color, alpha=255):
        """Lays a colour (or an RGBA picture of the canvas size) over the canvas through the mask."""
        if alpha < 255:
            mask = mask.point(lambda v: v * alpha // 255)
        layer = color if isinstance(color, Image.Image) else Image.new("RGBA", self.image.size, color + (255,))
        self.image = Image.composite(layer, self.image, mask) if self.image.getbbox() is None \
            else _over(self.image, layer, mask)

    def result(self):
        return self.image.resize((self.width, self.height), Image.LANCZOS)


def _over(base, layer, mask):
    top = layer.copy()
    top.putalpha(ImageChops.multiply(layer.getchannel("A"), mask))
    return Image.alpha_composite(base, top)


# --- masks ---------------------------------------------------------------------------------------

def S(v):
    return v * SS


def pts(points):
    return [(S(x), S(y)) for x, y in points]


def polygon(canvas, points, mask=None):
    mask = mask or canvas.mask()
    ImageDraw.Draw(mask).polygon(pts(points), fill=255)
    return mask


def ellipse(canvas, box, mask=None, fill=255):
    mask = mask or canvas.mask()
    x0, y0, x1, y1 = box
    ImageDraw.Draw(mask).ellipse((S(x0), S(y0), S(x1), S(y1)), fill=fill)
    return mask


def circle(canvas, cx, cy, r, mask=None):
    return ellipse(canvas, (cx - r, cy - r, cx + r, cy + r), mask)


def rounded_rect(canvas, box, radius, mask=None):
    mask = mask or canvas.mask()
    x0, y0, x1, y1 = box
    ImageDraw.Draw(mask).rounded_rectangle((S(x0), S(y0), S(x1), S(y1)), radius=S(radius), fill=255)
    return mask


def line(canvas, points, width, mask=None, round_ends=True):
    mask = mask or canvas.mask()
    draw = ImageDraw.Draw(mask)
    p = pts(points)
    draw.line(p, fill=255, width=int(S(width)), joint="curve")
    if round_ends:
        for x, y in (p[0], p[-1]):
            r = S(width) / 2
            draw.ellipse((x - r, y - r, x + r, y + r), fill=255)
    return mask


def star_points(cx, cy, outer, inner, count=5, turn=-90):
    out = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / count)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def heart_points(cx, cy, size, steps=120):
    out = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        out.append((cx + x * size / 32, cy - y * size / 32 - size * 0.05))
    return out


def drop_points(cx, cy, r, tip, steps=90):
    """A water drop: a circle of radius r at (cx, cy) drawn out to a point `tip` above its centre."""
    phi = math.acos(min(1.0, r / tip))
    start, end = -math.pi / 2 + phi, 3 * math.pi / 2 - phi
    out = [(cx, cy - tip)]
    for i in range(steps + 1):
        a = start + (end - start) * i / steps
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def rotate_points(points, cx, cy, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def soften(mask, radius):
    """Rounds the corners of a mask by blurring and cutting at half."""
    return mask.filter(ImageFilter.GaussianBlur(S(radius))).point(lambda v: 255 if v >= 128 else (v * 2 if v > 100 else 0))


def grow(mask, radius):
    """Widens a mask by about `radius` pixels with rounded corners and a narrow soft edge (no halo)."""
    if radius <= 0:
        return mask
    return mask.filter(ImageFilter.GaussianBlur(S(radius) / 2)).point(lambda v: max(0, min(255, (v - 4) * 12)))


def shrink(mask, radius):
    inverted = ImageChops.invert(mask)
    return ImageChops.invert(grow(inverted, radius))


def shift(mask, dx, dy):
    return ImageChops.offset(mask, int(S(dx)), int(S(dy)))


def cut(mask, minus):
    return ImageChops.subtract(mask, minus)


def union(*masks):
    out = masks[0]
    for m in masks[1:]:
        out = ImageChops.lighter(out, m)
    return out


def intersect(a, b):
    return ImageChops.multiply(a, b)


def blur(mask, radius):
    return mask.filter(ImageFilter.GaussianBlur(S(radius)))


def vertical_gradient(canvas, top, bottom, y0=0, y1=None):
    y1 = canvas.height if y1 is None else y1
    h = canvas.image.size[1]
    column = Image.new("RGBA", (1, h))
    for y in range(h):
        t = min(1, max(0, (y / SS - y0) / max(1, (y1 - y0))))
        column.putpixel((0, y), mix(top, bottom, t) + (255,))
    return column.resize(canvas.image.size)


# --- the house style -----------------------------------------------------------------------------

def styled(canvas, body, color, outline=None, outline_width=4.0, shade=True, highlight=True,
           shadow=True, gloss_box=None):
    """Draws a shape in the house style: soft dark outline, gently shaded body, a glossy highlight."""
    outline = outline or darker(color, 0.5)
    if shadow:
        canvas.paint(blur(shift(grow(body, outline_width), 0, 3), 2), (20, 20, 50), 70)
    canvas.paint(grow(body, outline_width), outline)
    canvas.paint(body, vertical_gradient(canvas, lighter(color, 0.18), darker(color, 0.12)))
    if shade:
        inner = cut(body, shift(body, 0, -5))
        canvas.paint(blur(intersect(inner, body), 2.5), darker(color, 0.35), 150)
    if highlight:
        add_gloss(canvas, body, gloss_box)


def add_gloss(canvas, body, box=None):
    """A soft white highlight in the upper left part of the shape, and a small sparkle."""
    x0, y0, x1, y1 = _bbox(body)
    w, h = x1 - x0, y1 - y0
    box = box or (x0 + w * 0.16, y0 + h * 0.10, x0 + w * 0.62, y0 + h * 0.42)
    gloss = intersect(ellipse(canvas, box), shrink(body, 4))
    canvas.paint(blur(gloss, 1.2), (255, 255, 255), 120)
    sx, sy = box[0] + (box[2] - box[0]) * 0.28, box[1] + (box[3] - box[1]) * 0.45
    dot = intersect(circle(canvas, sx, sy, max(2.0, w * 0.045)), shrink(body, 3))
    canvas.paint(blur(dot, 0.4), (255, 255, 255), 230)


def _bbox(mask):
    box = mask.getbbox() or (0, 0, mask.size[0], mask.size[1])
    return tuple(v / SS for v in box)


def flat(canvas, mask, color, alpha=255):
    canvas.paint(mask, color, alpha)


def outlined(canvas, mask, color, outline=None, width=3.0, alpha=255):
    """A flat fill with a soft outline (for small details: leaves, badges, bands)."""
    canvas.paint(grow(mask, width), outline or darker(color, 0.5), alpha)
    canvas.paint(mask, color, alpha)


def text_mask(canvas, text, font, cx, cy, anchor="mm"):
    mask = canvas.mask()
    ImageDraw.Draw(mask).text((S(cx), S(cy)), text, font=font, fill=255, anchor=anchor)
    return mask
