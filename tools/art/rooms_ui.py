"""Home-screen pictures: call-to-action icons, sparkle, cloud, room coin, close button, scroll and the cast."""

from PIL import ImageFont

from art.paint import text_mask
from art.palette import UI
from art.rooms_paint import Pic, darker, lighter, rgb, union

OTHER = "Dwellcraft/images/other_ui"
SKIN = rgb("#F6C9A4")
INK = UI["ink"]
FONT = "resources/fonts/Cooper Black.ttf"

CTA_COLOURS = {"add": UI["green"], "build": UI["orange"], "upgrade": UI["blue"], "paint": UI["pink"],
               "exclaim": UI["gold"], "fix": rgb("#8E5CC8"), "clean": rgb("#27B8C6")}


def cta_icon(word):
    """A round badge with a white symbol: plus, hammer, arrow, brush, mark, wrench or broom."""
    p = Pic(200, 200)
    colour = CTA_COLOURS[word]
    p.fill(p.circ(0.5, 0.53, 0.47), (20, 20, 50), 70)
    p.body(p.circ(0.5, 0.5, 0.45), colour, gloss=True, width=6)
    white = (255, 255, 255)
    sym = {
        "add": lambda: union(p.rect(0.42, 0.24, 0.58, 0.76, 0.03), p.rect(0.24, 0.42, 0.76, 0.58, 0.03)),
        "build": lambda: union(p.poly([(0.3, 0.75), (0.38, 0.8), (0.62, 0.42), (0.54, 0.37)]),
                               p.poly([(0.44, 0.28), (0.7, 0.44), (0.76, 0.34), (0.54, 0.22)])),
        "upgrade": lambda: union(p.poly([(0.5, 0.2), (0.78, 0.5), (0.6, 0.5), (0.6, 0.78), (0.4, 0.78), (0.4, 0.5),
                                         (0.22, 0.5)])),
        "paint": lambda: union(p.rect(0.26, 0.24, 0.74, 0.42, 0.05), p.rect(0.47, 0.42, 0.53, 0.56),
                               p.rect(0.43, 0.56, 0.57, 0.8, 0.03)),
        "exclaim": lambda: union(p.rect(0.42, 0.2, 0.58, 0.6, 0.06), p.circ(0.5, 0.72, 0.085)),
        "fix": lambda: union(p.line([(0.32, 0.72), (0.6, 0.42)], 18), p.circ(0.64, 0.36, 0.14)),
        "clean": lambda: union(p.line([(0.66, 0.2), (0.46, 0.56)], 12),
                               p.poly([(0.32, 0.5), (0.58, 0.62), (0.46, 0.84), (0.2, 0.72)])),
    }[word]()
    p.body(sym, white, outline=darker(colour, 0.5), width=5)
    if word == "fix":
        p.fill(p.circ(0.68, 0.32, 0.06), colour)
    if word == "paint":
        p.fill(p.rect(0.26, 0.2, 0.74, 0.3, 0.04), rgb("#FF7EA8"))
    return p.image()


def sparkle():
    p = Pic(128, 128)
    p.fill(p.circ(0.5, 0.5, 0.3), rgb("#FFF6C8"), 90)
    p.fill(p.poly([(0.5, 0.0), (0.58, 0.42), (1.0, 0.5), (0.58, 0.58), (0.5, 1.0), (0.42, 0.58), (0.0, 0.5),
                   (0.42, 0.42)]), rgb("#FFF3B0"))
    p.fill(p.circ(0.5, 0.5, 0.1), (255, 255, 255))
    return p.image()


def cloud():
    p = Pic(96, 72)
    puff = union(p.circ(0.3, 0.6, 0.3), p.circ(0.55, 0.45, 0.38), p.circ(0.75, 0.62, 0.28), p.ell(0.1, 0.5, 0.9, 0.95))
    p.fill(puff, (255, 255, 255), 235)
    p.fill(p.ell(0.15, 0.75, 0.85, 0.95), rgb("#DDE6F5"), 200)
    return p.image()


def star():
    p = Pic(64, 64)
    p.fill(p.star(0.5, 0.52, 0.48), (255, 255, 255))
    return p.image()


def room_coin():
    """A gold room coin with a little house on it."""
    p = Pic(96, 96)
    p.body(p.circ(0.5, 0.5, 0.44), UI["gold"], outline=UI["gold_dark"], gloss=True, width=5)
    p.fill(p.circ(0.5, 0.5, 0.33), darker(UI["gold"], 0.1))
    house = union(p.poly([(0.26, 0.5), (0.5, 0.28), (0.74, 0.5)]), p.rect(0.33, 0.48, 0.67, 0.72, 0.02))
    p.body(house, (255, 255, 255), outline=UI["gold_dark"], width=3)
    p.fill(p.rect(0.45, 0.58, 0.55, 0.72), UI["gold_dark"])
    return p.image()


def dark_bevel():
    p = Pic(64, 64)
    p.fill(p.rect(0, 0, 1, 1, 0.12), (16, 14, 24))
    p.fill(p.rect(0.04, 0.04, 0.96, 0.96, 0.1), (30, 28, 40))
    return p.image()


def close_button():
    p = Pic(110, 110)
    p.fill(p.circ(0.5, 0.54, 0.44), (20, 20, 50), 70)
    p.body(p.circ(0.5, 0.5, 0.42), UI["red"], outline=UI["red_dark"], gloss=True, width=5)
    cross = union(p.line([(0.34, 0.34), (0.66, 0.66)], 14), p.line([(0.66, 0.34), (0.34, 0.66)], 14))
    p.body(cross, (255, 255, 255), outline=UI["red_dark"], width=4)
    return p.image()


def paper_scroll():
    """A rolled paper scroll standing upright: the edge that unrolls the blueprint."""
    p = Pic(170, 780)
    p.body(p.rect(0.18, 0.03, 0.82, 0.97, 0.2), rgb("#F4E6C8"))
    p.fill(p.rect(0.32, 0.05, 0.5, 0.95, 0.1), (255, 255, 255), 120)
    for y in (0.0, 0.94):
        p.body(p.rect(0.08, y, 0.92, y + 0.06, 0.3), UI["wood"])
        p.fill(p.rect(0.12, y + 0.01, 0.88, y + 0.025, 0.3), lighter(UI["wood"], 0.3))
    return p.image()


def floor_shadow():
    p = Pic(256, 64)
    from art.paint import blur
    p.cv.paint(blur(p.ell(0.06, 0.2, 0.94, 0.8), 8), rgb("#24346B"), 110)
    return p.image()


# --- the cast --------------------------------------------------------------------------------------

CAST = {
    "mia": {"hair": rgb("#D2452F"), "top": rgb("#F6CF45"), "accent": rgb("#4FAE3C"), "style": "bob"},
    "otto": {"hair": rgb("#F1EEE8"), "top": rgb("#8E6040"), "accent": rgb("#C48E55"), "style": "beard"},
    "rosa": {"hair": rgb("#3A2A22"), "top": rgb("#F59BB5"), "accent": rgb("#F6CF45"), "style": "scarf"},
    "finn": {"hair": rgb("#F1C85A"), "top": rgb("#4C8FD8"), "accent": rgb("#E2474B"), "style": "cap"},
}


def character(name, w, h, wave=False):
    """A friendly half-figure of one of the cast, facing the viewer, drawn in the house style."""
    c = CAST[name]
    p = Pic(w, h)
    # body and arms
    body = p.poly([(0.12, 1.0), (0.16, 0.72), (0.3, 0.6), (0.7, 0.6), (0.84, 0.72), (0.88, 1.0)])
    p.body(body, c["top"])
    if name == "rosa":
        apron = p.poly([(0.34, 0.66), (0.66, 0.66), (0.7, 1.0), (0.3, 1.0)])
        p.body(apron, (255, 255, 255))
        p.pattern(apron, "flowers", rgb("#E2474B"), 0.35, 220)
    if name == "finn":
        p.body(p.rect(0.36, 0.7, 0.64, 1.0, 0.03), darker(c["top"], 0.2))
        for fx in (0.4, 0.6):
            p.fill(p.circ(fx, 0.74, 0.015), rgb("#E6B43A"))
    if name == "otto":
        p.fill(p.rect(0.48, 0.62, 0.52, 1.0), darker(c["top"], 0.3))
        for k in range(4):
            p.fill(p.circ(0.5, 0.7 + k * 0.07, 0.012), rgb("#F4E6C8"))
    p.body(p.rect(0.44, 0.54, 0.56, 0.64, 0.02), SKIN)
    if wave:
        p.body(p.line([(0.82, 0.74), (0.92, 0.56), (0.9, 0.42)], 0.06 * w), c["top"])
        p.body(p.circ(0.9, 0.38, 0.06), SKIN)
    # head
    cx, cy, r = 0.5, 0.36, 0.22
    if c["style"] == "bob":
        p.body(union(p.circ(cx, cy - 0.02, r * 1.18), p.rect(0.25, 0.3, 0.75, 0.5, 0.05)), c["hair"])
    elif c["style"] == "scarf":
        p.body(union(*[p.circ(cx + dx, cy + dy, 0.09) for dx, dy in ((-0.2, 0.0), (0.2, 0.0), (-0.18, 0.12),
                                                                      (0.18, 0.12), (-0.12, -0.14), (0.12, -0.14))]),
               c["hair"])
    face = p.circ(cx, cy, r)
    p.body(face, SKIN)
    if c["style"] == "beard":
        p.body(p.poly([(0.33, 0.4), (0.67, 0.4), (0.62, 0.56), (0.5, 0.6), (0.38, 0.56)]), c["hair"])
        p.body(union(p.circ(0.3, 0.3, 0.06), p.circ(0.7, 0.3, 0.06)), c["hair"])
    if c["style"] == "bob":
        p.body(p.poly([(0.3, 0.3), (0.5, 0.18), (0.72, 0.3), (0.7, 0.2), (0.5, 0.12), (0.3, 0.2)]), c["hair"])
        p.body(p.poly([(0.36, 0.58), (0.64, 0.58), (0.6, 0.66), (0.4, 0.66)]), c["accent"])
    if c["style"] == "scarf":
        p.body(p.poly([(0.28, 0.3), (0.5, 0.12), (0.72, 0.3), (0.7, 0.2), (0.5, 0.1), (0.3, 0.2)]), c["accent"])
        p.fill(p.circ(0.7, 0.26, 0.04), darker(c["accent"], 0.2))
    if c["style"] == "cap":
        p.body(p.poly([(0.3, 0.26), (0.5, 0.13), (0.7, 0.26), (0.66, 0.2), (0.5, 0.12), (0.34, 0.2)]), c["hair"])
        p.body(p.line([(0.72, 0.36), (0.8, 0.22)], 0.018 * w), rgb("#F6CF45"))
    # face details
    for ex in (0.42, 0.58):
        p.fill(p.circ(ex, 0.36, 0.022), INK)
        p.fill(p.circ(ex + 0.008, 0.352, 0.008), (255, 255, 255))
        p.fill(p.circ(ex + (-0.04 if ex < 0.5 else 0.04), 0.42, 0.03), rgb("#F28A8A"), 120)
    if name == "otto":
        for ex in (0.42, 0.58):
            p.fill(p.circ(ex, 0.36, 0.045), INK, 255)
            p.fill(p.circ(ex, 0.36, 0.036), rgb("#DDEFFA"), 255)
            p.fill(p.circ(ex, 0.36, 0.018), INK)
        p.fill(p.rect(0.46, 0.355, 0.54, 0.365), INK)
    smile = p.line([(0.44, 0.44), (0.47, 0.465), (0.53, 0.465), (0.56, 0.44)], 0.012 * w)
    p.fill(smile, darker(rgb("#C0504A"), 0.1))
    return p.image()


def soon_character(w, h):
    p = Pic(w, h)
    p.body(union(p.circ(0.5, 0.36, 0.22), p.poly([(0.12, 1.0), (0.16, 0.72), (0.3, 0.6), (0.7, 0.6), (0.84, 0.72),
                                                    (0.88, 1.0)])), rgb("#7C8FB8"))
    mark = text_mask(p.cv, "?", ImageFont.truetype(FONT, int(0.3 * h * 4)), 0.5 * w, 0.38 * h)
    p.fill(mark, (255, 255, 255))
    return p.image()


def ui_files(png, soft_png):
    """{resource path: bytes} of every home-screen picture (png() encodes a picture; soft_png() one with soft
    edges that must keep every alpha level: shadows, glows, puffs)."""
    files = {f"{OTHER}/cta/UI_CTA_{word}.png": png(cta_icon(word)) for word in CTA_COLOURS}
    files.update({f"{OTHER}/vfx_sparkle01.png": soft_png(sparkle()), f"{OTHER}/pfx_cloud.png": soft_png(cloud()),
                  f"{OTHER}/pfx_star.png": soft_png(star()), f"{OTHER}/coin_icon.png": png(room_coin()),
                  f"{OTHER}/dialog_inner_bevel_black.png": png(dark_bevel()),
                  f"{OTHER}/button_close.png": png(close_button()), f"{OTHER}/paper_scroll.png": png(paper_scroll()),
                  "Dwellcraft/images/room_images/shadow.png": soft_png(floor_shadow())})
    for name in CAST:
        files[f"Dwellcraft/images/ui_characters/portrait_{name}.png"] = png(character(name, 360, 480))
        files[f"Dwellcraft/images/ui_characters/card_{name}.png"] = png(character(name, 220, 280, wave=True))
    files["Dwellcraft/images/ui_characters/card_soon.png"] = png(soon_character(220, 280))
    return files
