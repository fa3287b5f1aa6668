"""Whole-room pictures: the room shells behind the items, the assembled room, its blueprint and its card."""

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont, ImageOps

from art.paint import rgb
from art.rooms_paint import Pic, darker, lighter

W, H = 1280, 720
BG_SCALE = 2           # backgrounds are drawn at half size and shown twice as large
BLUEPRINT = rgb("#1F4E8C")
FONT = "resources/fonts/Cooper Black.ttf"


def background(shell, palette_colour):
    """The room behind its items (design y up, picture y down): sky and hills outdoors, the bare shell inside."""
    p = Pic(W // BG_SCALE, H // BG_SCALE)
    whole = p.rect(0, 0, 1, 1)
    if shell in ("garden", "veranda", "greenhouse"):
        p.fill(whole, rgb("#8FD0F5"))
        p.fill(p.rect(0, 0.35, 1, 0.75), rgb("#BFE6FA"), 160)
        p.fill(p.circ(0.85, 0.14, 0.08), rgb("#FFE27A"))
        for cx, cy, s in ((0.2, 0.16, 1.0), (0.55, 0.1, 0.7), (0.7, 0.28, 0.8)):
            for dx, r in ((-0.05, 0.05), (0.0, 0.07), (0.05, 0.05)):
                p.fill(p.circ(cx + dx * s, cy, r * s), (255, 255, 255), 235)
        p.fill(p.ell(-0.3, 0.48, 0.7, 1.2), rgb("#8ED96B"))
        p.fill(p.ell(0.35, 0.5, 1.4, 1.25), rgb("#79CF58"))
        for k in range(7):
            x = 0.05 + k * 0.15
            p.fill(p.rect(x - 0.005, 0.5, x + 0.005, 0.6), rgb("#7A5132"))
            p.fill(p.circ(x, 0.5, 0.06), rgb("#4FAE3C"))
        if shell == "veranda":
            p.body(p.rect(0, 0, 1, 0.07), rgb("#B9824E"))
            p.fill(p.rect(0, 0.07, 1, 0.1), (40, 30, 30), 70)
            for x in (0.02, 0.98):
                p.body(p.rect(x - 0.02, 0.05, x + 0.02, 1), rgb("#F4E6C8"))
        if shell == "garden":
            p.body(p.rect(0.0, 0.1, 0.1, 1.0), rgb("#F4E6C8"))
            p.pattern(p.rect(0.0, 0.1, 0.1, 1.0), "tiles", darker(rgb("#F4E6C8"), 0.2), 0.7, 200)
            p.body(p.poly([(0.0, 0.12), (0.14, 0.12), (0.0, 0.0)]), rgb("#C73340"))
            p.body(p.rect(0.02, 0.55, 0.08, 0.8, 0.02), rgb("#8E6040"))
    else:
        p.fill(whole, darker(palette_colour, 0.2))
        if shell == "attic":
            p.fill(whole, rgb("#5C4030"))
            p.pattern(whole, "planks", rgb("#3E2A20"), 1.6, 255)
        p.fill(p.rect(0, 0.7, 1, 1), rgb("#8E6A4A"))
    return p.image().convert("RGB")


def compose(background_image, layers):
    """The room as the game shows it: the background, then each (picture, centre, size) in drawing order."""
    room = background_image.resize((W, H), Image.BILINEAR).convert("RGBA")
    for image, (cx, cy), (w, h) in layers:
        pic = image.convert("RGBA").resize((int(w), int(h)), Image.BILINEAR)
        room.alpha_composite(pic, (int(round(cx - w / 2)), int(round(H - cy - h / 2))))
    return room.convert("RGB")


def blueprint(room):
    """The room's plan: its outlines drawn in white on blueprint paper with a grid."""
    small = room.resize((W, H)).filter(ImageFilter.GaussianBlur(1.2))
    edges = ImageOps.grayscale(small).filter(ImageFilter.FIND_EDGES)
    edges = edges.point(lambda v: 255 if v > 14 else 0).filter(ImageFilter.MaxFilter(3))
    paper = Image.new("RGB", (W, H), BLUEPRINT)
    draw = ImageDraw.Draw(paper)
    for x in range(0, W, 40):
        draw.line((x, 0, x, H), fill=lighter(BLUEPRINT, 0.15), width=1)
    for y in range(0, H, 40):
        draw.line((0, y, W, y), fill=lighter(BLUEPRINT, 0.15), width=1)
    paper.paste(Image.new("RGB", (W, H), (235, 245, 255)), (0, 0), edges.point(lambda v: v * 200 // 255))
    draw.rectangle((16, 16, W - 17, H - 17), outline=(235, 245, 255), width=4)
    return paper


def card(room, name, size=(480, 270)):
    """The carousel picture of a room: the finished room, framed."""
    image = room.resize(size, Image.LANCZOS)
    return image


def coming_soon_card(folder, size=(480, 270)):
    """A room not open yet: a hazy silhouette of the place under a question mark."""
    p = Pic(*size)
    p.fill(p.rect(0, 0, 1, 1), rgb("#7C8FB8"))
    p.fill(p.ell(-0.2, 0.6, 1.2, 1.4), rgb("#6A7DA6"))
    shade = rgb("#5D6F96")
    if folder == "lighthouse":
        p.fill(p.poly([(0.42, 0.85), (0.46, 0.25), (0.54, 0.25), (0.58, 0.85)]), shade)
        p.fill(p.rect(0.44, 0.14, 0.56, 0.26, 0.02), shade)
        p.fill(p.poly([(0.43, 0.15), (0.5, 0.06), (0.57, 0.15)]), shade)
    elif folder == "boathouse":
        p.fill(p.rect(0.0, 0.75, 1.0, 1.0), rgb("#6E89B8"))
        p.fill(p.rect(0.3, 0.42, 0.7, 0.78), shade)
        p.fill(p.poly([(0.26, 0.44), (0.5, 0.22), (0.74, 0.44)]), shade)
    elif folder == "tea_room":
        p.fill(p.ell(0.34, 0.38, 0.66, 0.8), shade)
        p.fill(p.line([(0.66, 0.5), (0.76, 0.42)], 12), shade)
        p.fill(p.circ(0.5, 0.36, 0.06), shade)
    elif folder == "tree_house":
        p.fill(p.rect(0.47, 0.5, 0.53, 0.9), shade)
        p.fill(p.circ(0.5, 0.38, 0.3), shade)
        p.fill(p.rect(0.38, 0.36, 0.62, 0.56), rgb("#52628A"))
    else:
        p.fill(p.rect(0.35, 0.45, 0.65, 0.82), shade)
        p.fill(p.poly([(0.28, 0.47), (0.5, 0.24), (0.72, 0.47)]), rgb("#E8EEF8"))
        for k in range(20):
            p.fill(p.circ((k * 37 % 100) / 100, (k * 53 % 70) / 100, 0.012), (255, 255, 255))
    image = p.image().convert("RGB").filter(ImageFilter.GaussianBlur(3))
    draw = ImageDraw.Draw(image)
    font = ImageFont.truetype(FONT, 120)
    draw.text((size[0] / 2, size[1] / 2), "?", font=font, fill=(255, 255, 255), anchor="mm", stroke_width=6,
              stroke_fill=(44, 58, 107))
    return image


def thumbnail(item_image, size=128):
    """An item's picture fitted on a light round tile, for the variant buttons of the item chooser."""
    tile = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(tile)
    d.rounded_rectangle((2, 2, size - 3, size - 3), radius=22, fill=(255, 245, 225, 255), outline=(201, 128, 63, 255),
                        width=3)
    pic = item_image.convert("RGBA")
    box = pic.getbbox()
    if box:
        pic = pic.crop(box)
    if pic.width > 2 * pic.height:          # walls, floors, fences: the middle part shows the pattern best
        left = (pic.width - 2 * pic.height) // 2
        pic = pic.crop((left, 0, left + 2 * pic.height, pic.height))
    pic.thumbnail((size - 20, size - 20), Image.LANCZOS)
    tile.alpha_composite(pic, ((size - pic.width) // 2, (size - pic.height) // 2))
    return tile


def contact_sheet(title, before, after, variants):
    """The review sheet of a room: undecorated and decorated, and every item's looks in a row."""
    thumb_w = 150
    rows = len(variants)
    sheet_w = 1280
    top = 360 + 40
    sheet = Image.new("RGB", (sheet_w, top + rows * 120 + 20), (70, 96, 150))
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.truetype(FONT, 22)
    small = ImageFont.truetype(FONT, 14)
    draw.text((10, 8), title, font=font, fill=(255, 255, 255))
    sheet.paste(before.resize((630, 354)), (6, 40))
    sheet.paste(after.resize((630, 354)), (644, 40))
    for r, (item_id, looks) in enumerate(variants):
        y = top + r * 120
        draw.text((10, y + 50), item_id, font=small, fill=(255, 255, 255))
        for k, (label, image) in enumerate(looks):
            x = 200 + k * (thumb_w + 20)
            pic = image.convert("RGBA").copy()
            pic.thumbnail((thumb_w, 100))
            tile = Image.new("RGBA", (thumb_w, 104), (58, 80, 130, 255))
            tile.alpha_composite(pic, ((thumb_w - pic.width) // 2, (104 - pic.height) // 2))
            sheet.paste(tile.convert("RGB"), (x, y))
            draw.text((x, y + 104), label, font=small, fill=(200, 215, 240))
    return sheet


def pictures_sheet(title, named):
    """A review sheet of single pictures with their names: the home-screen pictures and the cast."""
    cell_w, cell_h, columns = 210, 230, 6
    rows = (len(named) + columns - 1) // columns
    sheet = Image.new("RGB", (columns * cell_w + 20, rows * cell_h + 50), (70, 96, 150))
    draw = ImageDraw.Draw(sheet)
    draw.text((10, 10), title, font=ImageFont.truetype(FONT, 22), fill=(255, 255, 255))
    small = ImageFont.truetype(FONT, 12)
    for k, (name, image) in enumerate(named):
        x, y = 10 + (k % columns) * cell_w, 45 + (k // columns) * cell_h
        pic = image.convert("RGBA").copy()
        pic.thumbnail((cell_w - 20, cell_h - 40))
        tile = Image.new("RGBA", (cell_w - 10, cell_h - 30), (58, 80, 130, 255))
        tile.alpha_composite(pic, ((tile.width - pic.width) // 2, (tile.height - pic.height) // 2))
        sheet.paste(tile.convert("RGB"), (x, y))
        draw.text((x, y + cell_h - 28), name.split("/")[-1], font=small, fill=(220, 230, 245))
    return sheet


def mirrored(image):
    return ImageOps.mirror(image)


def alpha_of(image):
    return image.getchannel("A") if image.mode == "RGBA" else ImageChops.constant(image.convert("L"), 255)
