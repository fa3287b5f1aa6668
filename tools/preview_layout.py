#!/usr/bin/python3
"""Draws a layout file at one timeline frame into a PNG (an approximate preview for review, not the engine)."""

import argparse
import json
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from contact_sheet import frame_images  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PICTURE_KINDS = ("Sprite", "ImageView", "LoadingBar")
CENTRED = PICTURE_KINDS + ("Button", "Text", "TextBMFont", "CheckBox", "Particle")


class Preview:
    def __init__(self, resource_root, frame):
        self.root = resource_root
        self.frame = frame
        self.frames = {}
        for plist in sorted(os.listdir(os.path.join(resource_root, "images"))):
            if plist.endswith(".plist"):
                self.frames.update(frame_images(os.path.join(resource_root, "images", plist)))

    def picture(self, name, is_file=False):
        if not is_file and name in self.frames:
            return self.frames[name]
        path = os.path.join(self.root, name)
        return Image.open(path).convert("RGBA") if os.path.isfile(path) else None

    def render(self, path, size=(1280, 720)):
        doc = json.load(open(os.path.join(self.root, path), encoding="utf-8"))
        overrides = self.track_values(doc.get("timeline"))
        canvas = Image.new("RGBA", size, (0, 0, 0, 255))
        self.draw(canvas, doc["root"], (1, 0, 0, 0, 1, 0), overrides, 255)
        return canvas

    def track_values(self, timeline):
        """{(target, property): value} at the preview frame, linear between keys."""
        values = {}
        for track in (timeline or {}).get("tracks", []):
            keys = track["keys"]
            value = keys[0]["value"]
            for a, b in zip(keys, keys[1:]):
                if a["frame"] <= self.frame <= b["frame"]:
                    t = (self.frame - a["frame"]) / max(1, b["frame"] - a["frame"])
                    value = _lerp(a["value"], b["value"], t)
                    break
                if self.frame > b["frame"]:
                    value = b["value"]
            values[(track["target"], track["property"])] = value
        return values

    def draw(self, canvas, node, parent, overrides, parent_opacity):
        name = node.get("name", "")
        get = lambda key, default: overrides.get((name, key), node.get(key, default)) if name else node.get(key, default)  # noqa: E731
        if not get("visible", True):
            return
        kind = node.get("kind", "Node")
        image = self.node_image(node, kind)
        size = node.get("size") or (list(image.size) if image is not None else [0, 0])
        anchor = node.get("anchor", [0.5, 0.5] if kind in CENTRED else [0, 0])
        scale = get("scale", 1)
        sx, sy = (scale, scale) if isinstance(scale, (int, float)) else scale
        x, y = get("position", [0, 0])
        r = math.radians(-get("rotation", 0))
        c, s = math.cos(r), math.sin(r)
        ax, ay = anchor[0] * size[0], anchor[1] * size[1]
        local = (c * sx, -s * sy, x - (c * sx * ax - s * sy * ay), s * sx, c * sy, y - (s * sx * ax + c * sy * ay))
        world = _compose(parent, local)
        opacity = parent_opacity * get("opacity", 255) // 255
        if image is not None:
            self.paste(canvas, image, world, size, opacity)
        for child in sorted(node.get("children", []), key=lambda ch: ch.get("z", 0)):
            self.draw(canvas, child, world, overrides, opacity)

    def node_image(self, node, kind):
        if kind in PICTURE_KINDS:
            return self.picture(node.get("frame") or node.get("file", ""), "frame" not in node)
        if kind == "Button":
            base = self.picture(node.get("normal", ""), node.get("source") == "file")
            if base is not None and node.get("title"):
                base = base.copy()
                label = text_image(self.root, node["title"], node.get("font"), node.get("fontSize", 24),
                                   list(node.get("titleColor", [255, 255, 255])) + [255], None)
                base.alpha_composite(label, ((base.width - label.width) // 2, (base.height - label.height) // 2 - 4))
            return base
        if kind in ("Text", "TextBMFont"):
            return text_image(self.root, node.get("text", ""), node.get("font"), node.get("fontSize", 24),
                              node.get("textColor", [255, 255, 255, 255]), node.get("outline"))
        return None

    def paste(self, canvas, image, world, size, opacity):
        if size[0] <= 0 or size[1] <= 0:
            return
        image = image.resize((max(1, int(size[0])), max(1, int(size[1]))))
        if opacity < 255:
            image.putalpha(image.getchannel("A").point(lambda v: v * opacity // 255))
        h = canvas.height
        # local (u, v) with v up -> canvas pixel (X, Y) with Y down; invert for PIL's transform
        a, b, c0, d, e, f0 = world
        # picture pixel (px, py) has local (px, size_h - py)
        m = (a, -b, c0 + b * size[1], -d, e, h - f0 - e * size[1])
        det = m[0] * m[4] - m[1] * m[3]
        if abs(det) < 1e-9:
            return
        inv = (m[4] / det, -m[1] / det, (m[1] * m[5] - m[4] * m[2]) / det,
               -m[3] / det, m[0] / det, (m[3] * m[2] - m[0] * m[5]) / det)
        layer = image.transform(canvas.size, Image.AFFINE, inv, resample=Image.BILINEAR)
        canvas.alpha_composite(layer)


def text_image(root, text, font_path, size, colour, outline):
    try:
        font = ImageFont.truetype(os.path.join(root, font_path or "fonts/Berlin Sans FB Demi.ttf"), int(size))
    except OSError:
        font = ImageFont.load_default()
    stroke = int(outline[4]) if outline else 0
    box = font.getbbox(text, stroke_width=stroke)
    image = Image.new("RGBA", (box[2] - box[0] + 4, box[3] - box[1] + 4), (0, 0, 0, 0))
    ImageDraw.Draw(image).text((2 - box[0], 2 - box[1]), text, font=font, fill=tuple(colour[:3]) + (colour[3] if len(colour) > 3 else 255,),
                               stroke_width=stroke, stroke_fill=tuple(outline[:4]) if outline else None)
    return image


def _compose(p, q):
    a, b, c, d, e, f = p
    A, B, C, D, E, F = q
    return (a * A + b * D, a * B + b * E, a * C + b * F + c, d * A + e * D, d * B + e * E, d * C + e * F + f)


def _lerp(a, b, t):
    if isinstance(a, list):
        return [x + (y - x) * t for x, y in zip(a, b)]
    if isinstance(a, (int, float)) and not isinstance(a, bool):
        return a + (b - a) * t
    return a


def main(argv=None):
    parser = argparse.ArgumentParser(description="Draw a layout at a timeline frame into a PNG, for review. "
                                                 "An approximation of the engine (no particles, no clipping).")
    parser.add_argument("layout", help="layout path inside the resource folder, e.g. scene/StartScene.csb")
    parser.add_argument("-o", "--output", required=True)
    parser.add_argument("--frame", type=int, default=0)
    parser.add_argument("--resources", default=os.path.join(REPO, "resources"))
    args = parser.parse_args(argv)
    try:
        image = Preview(args.resources, args.frame).render(args.layout)
    except (OSError, ValueError, KeyError) as error:
        print(f"preview_layout: error: {error}", file=sys.stderr)
        return 1
    image.convert("RGB").save(args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
