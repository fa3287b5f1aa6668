#!/usr/bin/python3
"""Makes a bitmap font (glyph atlas PNG + BMFont text descriptor) from a TTF: white glyphs, dark outline."""

import argparse
import os
import sys

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pack_sheet import png_bytes, write_files_atomically  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_CHARS = "".join(chr(c) for c in range(32, 127))
PAD = 2


class FontError(Exception):
    pass


def render_glyphs(font, chars, outline, fill, outline_fill):
    glyphs = []
    for ch in chars:
        left, top, right, bottom = font.getbbox(ch, anchor="ls", stroke_width=outline)
        w, h = max(1, right - left), max(1, bottom - top)
        image = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        if ch.strip():
            ImageDraw.Draw(image).text((-left, -top), ch, font=font, anchor="ls", fill=fill,
                                       stroke_width=outline, stroke_fill=outline_fill)
        glyphs.append({"char": ch, "image": image, "xoffset": left, "top": top,
                       "xadvance": int(round(font.getlength(ch))) + outline})
    return glyphs


def place(glyphs, width):
    x = y = row = 0
    for g in sorted(glyphs, key=lambda g: (-g["image"].height, ord(g["char"]))):
        w, h = g["image"].size
        if x + w + PAD > width:
            x, y, row = 0, y + row + PAD, 0
        g["pos"] = (x + PAD, y + PAD)
        x += w + PAD
        row = max(row, h)
    return y + row + 2 * PAD


def make_font(ttf, size, outline, chars, fnt_path, face_name):
    if not fnt_path.endswith(".fnt"):
        raise FontError(f"{fnt_path}: the descriptor must end in .fnt")
    if len(set(chars)) != len(chars):
        raise FontError("the character list repeats a character")
    try:
        font = ImageFont.truetype(ttf, size)
    except OSError as error:
        raise FontError(f"{ttf}: cannot read font ({error})")
    glyphs = render_glyphs(font, chars, outline, (255, 255, 255, 255), (60, 36, 24, 255))
    width = 256
    while place(glyphs, width) > width:
        width *= 2
        if width > 2048:
            raise FontError("the glyphs do not fit in a 2048 x 2048 atlas")
    height = width
    atlas = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for g in glyphs:
        atlas.paste(g["image"], g["pos"])
    ascent, descent = font.getmetrics()
    base = ascent + outline
    line_height = ascent + descent + 2 * outline
    png_name = os.path.splitext(os.path.basename(fnt_path))[0] + ".png"
    lines = [f'info face="{face_name}" size={size} bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
             f'padding=0,0,0,0 spacing={PAD},{PAD} outline={outline}',
             f"common lineHeight={line_height} base={base} scaleW={width} scaleH={height} pages=1 packed=0",
             f'page id=0 file="{png_name}"', f"chars count={len(glyphs)}"]
    for g in sorted(glyphs, key=lambda g: ord(g["char"])):
        x, y = g["pos"]
        w, h = g["image"].size
        lines.append(f"char id={ord(g['char'])} x={x} y={y} width={w} height={h} xoffset={g['xoffset']} "
                     f"yoffset={base + g['top']} xadvance={g['xadvance']} page=0 chnl=15")
    write_files_atomically({fnt_path: ("\n".join(lines) + "\n").encode("utf-8"),
                            os.path.join(os.path.dirname(fnt_path), png_name): png_bytes(atlas)})
    return len(glyphs), (width, height)


def main(argv=None):
    parser = argparse.ArgumentParser(description="Make a bitmap font (BMFont text .fnt + glyph atlas .png beside "
                                                 "it) from a TTF. Glyphs are white with a dark outline, so a "
                                                 "label's tint colours them. Same input, same files.")
    parser.add_argument("--ttf", default=os.path.join(REPO, "resources", "fonts", "Cooper Black.ttf"))
    parser.add_argument("--size", type=int, default=44, help="pixel size of the face")
    parser.add_argument("--outline", type=int, default=4, help="outline width in pixels")
    parser.add_argument("--chars", default=DEFAULT_CHARS, help="characters to include (default: printable ASCII)")
    parser.add_argument("--face", default="Comfortaa Bold", help="face name written in the descriptor")
    parser.add_argument("-o", "--output", default=os.path.join(REPO, "resources", "fonts", "fnt_common.fnt"))
    args = parser.parse_args(argv)
    try:
        count, size = make_font(args.ttf, args.size, args.outline, args.chars, args.output, args.face)
    except FontError as error:
        print(f"make_font: error: {error}", file=sys.stderr)
        return 1
    print(f"make_font: {count} glyphs, atlas {size[0]}x{size[1]} -> {args.output}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
