"""Builds layout files (node trees with named nodes and a timeline of named animations) and writes their JSON."""

import json
import os
import re

FORMAT = "roomvista-layout"
VERSION = 1

EASES = {"linear"} | {f"{family}{way}" for family in
                      ("sine", "quad", "cubic", "quart", "quint", "expo", "circ", "elastic", "back", "bounce")
                      for way in ("In", "Out", "InOut")}


class LayoutError(Exception):
    """A layout that the game could not read as meant: the message names the layout and the node."""


# --- member checks -------------------------------------------------------------------------------

def _number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def _vec(n):
    def check(v):
        return isinstance(v, (list, tuple)) and len(v) == n and all(_number(x) for x in v)
    check.text = f"[{n} numbers]"
    return check


def _int_range(low, high):
    def check(v):
        return isinstance(v, int) and not isinstance(v, bool) and low <= v <= high
    check.text = f"an int {low}..{high}"
    return check


def _num_range(low, high):
    def check(v):
        return _number(v) and low <= v <= high
    check.text = f"a number {low}..{high}"
    return check


def _choice(*values):
    def check(v):
        return v in values
    check.text = " or ".join(repr(v) for v in values)
    return check


def _typed(kind, text):
    def check(v):
        return isinstance(v, kind) and not (kind is int and isinstance(v, bool))
    check.text = text
    return check


def _scale(v):
    return _number(v) or _vec(2)(v)


def _rgb(v):
    return isinstance(v, (list, tuple)) and len(v) == 3 and all(isinstance(x, int) and 0 <= x <= 255 for x in v)


def _rgba(v):
    return isinstance(v, (list, tuple)) and len(v) == 4 and all(isinstance(x, int) and 0 <= x <= 255 for x in v)


def _outline(v):
    return isinstance(v, (list, tuple)) and len(v) == 5 and _rgba(v[:4]) and _number(v[4])


_scale.text = "a number or [sx, sy]"
_rgb.text = "[r, g, b] ints 0..255"
_rgba.text = "[r, g, b, a] ints 0..255"
_outline.text = "[r, g, b, a, width]"
STRING = _typed(str, "a string")
BOOL = _typed(bool, "a bool")
INT = _typed(int, "an int")
NUMBER = _number
NUMBER.text = "a number"

COMMON = {"name": STRING, "tag": INT, "position": _vec(2), "z": INT, "anchor": _vec(2), "size": _vec(2),
          "scale": _scale, "rotation": NUMBER, "visible": BOOL, "opacity": _num_range(0, 255), "color": _rgb}
PICTURE = {"frame": STRING, "file": STRING, "flipX": BOOL, "flipY": BOOL, "blend": _choice("normal", "additive")}
PANEL = {"clip": BOOL, "backgroundColor": _rgba, "touchEnabled": BOOL}
KINDS = {
    "Node": {},
    "Sprite": PICTURE,
    "ImageView": {**PICTURE, "touchEnabled": BOOL},
    "Button": {"normal": STRING, "pressed": STRING, "disabled": STRING, "source": _choice("frame", "file"),
               "title": STRING, "font": STRING, "fontSize": NUMBER, "titleColor": _rgb, "enabled": BOOL},
    "Text": {"text": STRING, "font": STRING, "fontSize": NUMBER, "textColor": _rgba, "areaSize": _vec(2),
             "hAlign": _choice("left", "center", "right"), "vAlign": _choice("top", "center", "bottom"),
             "outline": _outline},
    "TextBMFont": {"text": STRING, "fnt": STRING},
    "LoadingBar": {"frame": STRING, "file": STRING, "percent": _int_range(0, 100),
                   "direction": _choice("left", "right")},
    "CheckBox": {"background": STRING, "cross": STRING, "selected": BOOL},
    "Panel": PANEL,
    "ScrollView": {**PANEL, "innerSize": _vec(2), "direction": _choice("vertical", "horizontal", "both")},
    "LayerColor": {"alpha": _num_range(0, 255)},
    "Particle": {"file": STRING},
    "Layout": {"file": STRING},
}
ORDER = ["kind", "name", "tag", "position", "z", "anchor", "size", "scale", "rotation", "visible", "opacity", "color"]

TRACK_VALUES = {"position": _vec(2), "scale": _scale, "rotation": NUMBER, "opacity": _num_range(0, 255),
                "visible": BOOL, "color": _rgb, "frame": STRING, "z": INT}


# --- nodes ---------------------------------------------------------------------------------------

class Node:
    """One node of a layout: kind, name, members of the format, and children."""

    def __init__(self, kind, name="", children=(), **members):
        if kind not in KINDS:
            raise LayoutError(f"node {name!r}: unknown kind {kind!r}")
        self.kind = kind
        self.name = name
        self.members = members
        self.children = list(children)

    def add(self, *children):
        self.children.extend(children)
        return self

    def walk(self):
        yield self
        for child in self.children:
            yield from child.walk()

    def find(self, name):
        """First node of that name, depth first, as the game looks it up."""
        return next((n for n in self.walk() if n.name == name), None)

    def check(self, where):
        allowed = {**COMMON, **KINDS[self.kind]}
        label = f"{where}: {self.kind} {self.name!r}"
        if not isinstance(self.name, str):
            raise LayoutError(f"{label}: name must be a string")
        for key, value in self.members.items():
            if key not in allowed:
                raise LayoutError(f"{label}: {key!r} is not a member of {self.kind}")
            if not allowed[key](value):
                raise LayoutError(f"{label}: {key!r} must be {allowed[key].text}, not {value!r}")
        if self.kind in ("Sprite", "ImageView", "LoadingBar") and "frame" in self.members and "file" in self.members:
            raise LayoutError(f"{label}: give 'frame' or 'file', not both")
        if self.kind in ("Layout", "Particle") and "file" not in self.members:
            raise LayoutError(f"{label}: needs 'file'")
        seen = set()
        for child in self.children:
            if not isinstance(child, Node):
                raise LayoutError(f"{label}: child {child!r} is not a node")
            if child.name and child.name in seen:
                raise LayoutError(f"{label}: two children named {child.name!r}")
            seen.add(child.name)
            child.check(where)

    def to_json(self):
        out = {"kind": self.kind}
        if self.name:
            out["name"] = self.name
        members = dict(self.members)
        for key in ORDER[2:]:
            if key in members:
                out[key] = _clean(members.pop(key))
        for key in sorted(members):
            out[key] = _clean(members[key])
        if self.children:
            out["children"] = [child.to_json() for child in self.children]
        return out

    def references(self):
        """(what, value) pairs of every frame and file this subtree names."""
        refs = []
        for node in self.walk():
            m = node.members
            src_is_file = m.get("source") == "file"
            for key in ("frame", "background", "cross"):
                if key in m:
                    refs.append(("frame", m[key]))
            for key in ("normal", "pressed", "disabled"):
                if key in m:
                    refs.append(("file" if src_is_file else "frame", m[key]))
            if "file" in m:
                refs.append(({"Layout": "layout", "Particle": "particle"}.get(node.kind, "file"), m["file"]))
            if "font" in m:
                refs.append(("file", m["font"]))
            if "fnt" in m:
                refs.append(("file", m["fnt"]))
        return refs


def _clean(value):
    if isinstance(value, tuple):
        value = list(value)
    if isinstance(value, list):
        return [_clean(v) for v in value]
    if isinstance(value, float):
        rounded = round(value, 3)
        return int(rounded) if rounded.is_integer() else rounded
    return value


def _kind(kind):
    def make(name="", *children, **members):
        kids = list(members.pop("children", []))
        return Node(kind, name, list(children) + kids, **members)
    make.__name__ = kind
    make.__doc__ = f"A {kind} node: {kind}(name, *children, member=value, ...)."
    return make


NodeOf = _kind("Node")
Sprite = _kind("Sprite")
ImageView = _kind("ImageView")
Button = _kind("Button")
Text = _kind("Text")
TextBMFont = _kind("TextBMFont")
LoadingBar = _kind("LoadingBar")
CheckBox = _kind("CheckBox")
Panel = _kind("Panel")
ScrollView = _kind("ScrollView")
LayerColor = _kind("LayerColor")
Particle = _kind("Particle")
LayoutRef = _kind("Layout")
Group = NodeOf            # a plain node that only holds children


# --- timeline ------------------------------------------------------------------------------------

class Track:
    def __init__(self, target, prop):
        self.target = target
        self.prop = prop
        self.keys = []

    def key(self, frame, value, ease=None):
        """Adds a key; the ease shapes the move from this key to the next one."""
        self.keys.append((frame, value, ease))
        return self


class Timeline:
    """Keyframe tracks over named nodes, with named animations (frame ranges, both ends included)."""

    def __init__(self, fps=60, duration=None):
        self.fps = fps
        self.duration = duration
        self.animations = []
        self.tracks = []

    def animation(self, name, start, end):
        self.animations.append((name, start, end))
        return self

    def track(self, target, prop, keys=()):
        track = Track(target, prop)
        for k in keys:
            track.key(*k)
        self.tracks.append(track)
        return track

    def last_frame(self):
        if self.duration is not None:
            return self.duration
        return max([f for t in self.tracks for f, _, _ in t.keys] + [e for _, _, e in self.animations] + [0])

    def check(self, where, root, external):
        if not _number(self.fps) or self.fps <= 0:
            raise LayoutError(f"{where}: timeline fps must be a positive number")
        last = self.last_frame()
        names = set()
        for name, start, end in self.animations:
            if not isinstance(name, str) or not name:
                raise LayoutError(f"{where}: animation names must be non-empty strings")
            if name in names:
                raise LayoutError(f"{where}: two animations named {name!r}")
            names.add(name)
            if not (isinstance(start, int) and isinstance(end, int) and 0 <= start <= end <= last):
                raise LayoutError(f"{where}: animation {name!r} range {start}..{end} is outside 0..{last}")
        for track in self.tracks:
            label = f"{where}: track {track.target!r} {track.prop!r}"
            if track.prop not in TRACK_VALUES:
                raise LayoutError(f"{label}: unknown property (one of {', '.join(TRACK_VALUES)})")
            if track.target and not external and root.find(track.target) is None:
                raise LayoutError(f"{label}: no node named {track.target!r} in the layout")
            if not track.keys:
                raise LayoutError(f"{label}: no keys")
            previous = -1
            for frame, value, ease in track.keys:
                if not isinstance(frame, int) or frame <= previous:
                    raise LayoutError(f"{label}: key frames must be ints in rising order (got {frame!r})")
                previous = frame
                if not TRACK_VALUES[track.prop](value):
                    raise LayoutError(f"{label}: value at frame {frame} must be {TRACK_VALUES[track.prop].text}")
                if ease is not None and ease not in EASES:
                    raise LayoutError(f"{label}: unknown ease {ease!r}")
            if previous > last:
                raise LayoutError(f"{label}: key frame {previous} is past the duration {last}")

    def to_json(self):
        tracks = []
        for track in self.tracks:
            keys = []
            for frame, value, ease in track.keys:
                key = {"frame": frame, "value": _clean(value)}
                if ease and ease != "linear":
                    key["ease"] = ease
                keys.append(key)
            tracks.append({"target": track.target, "property": track.prop, "keys": keys})
        return {"fps": self.fps, "duration": self.last_frame(),
                "animations": [{"name": n, "start": s, "end": e} for n, s, e in self.animations],
                "tracks": tracks}

    def frames(self):
        return [("frame", v) for t in self.tracks if t.prop == "frame" for _, v, _ in t.keys]


# --- whole layouts -------------------------------------------------------------------------------

class Layout:
    """A layout file: its resource path (e.g. "scene/StartScene.csb"), root node and optional timeline.

    external=True allows tracks whose targets live in another file's tree (the timeline is run there).
    """

    def __init__(self, path, root, timeline=None, external=False):
        self.path = path
        self.root = root
        self.timeline = timeline
        self.external = external

    def check(self):
        if not isinstance(self.path, str) or not re.match(r"^[A-Za-z0-9_][A-Za-z0-9_ ./%-]*\.csb$", self.path) \
                or ".." in self.path.split("/"):
            raise LayoutError(f"{self.path!r}: a layout path is a resource path ending in .csb")
        if not isinstance(self.root, Node):
            raise LayoutError(f"{self.path}: the root must be a node")
        self.root.check(self.path)
        if self.timeline is not None:
            self.timeline.check(self.path, self.root, self.external)

    def references(self):
        refs = self.root.references()
        if self.timeline is not None:
            refs += self.timeline.frames()
        return refs

    def to_json(self):
        self.check()
        doc = {"format": FORMAT, "version": VERSION, "root": self.root.to_json()}
        if self.timeline is not None:
            doc["timeline"] = self.timeline.to_json()
        return doc

    def text(self):
        return dumps(self.to_json())


def dumps(doc):
    """JSON with two-space indents, short number arrays kept on one line, ending in a newline."""
    text = json.dumps(doc, indent=2, ensure_ascii=False)
    text = re.sub(r"\[\s+(-?[\d.e-]+(?:,\s+-?[\d.e-]+)*)\s+\]",
                  lambda m: "[" + ", ".join(p.strip() for p in m.group(1).split(",")) + "]", text)
    return text + "\n"


def write_layout(layout, resource_root):
    """Writes the layout under resource_root; returns the file path. Nothing is written when it is bad."""
    text = layout.text()
    path = os.path.join(resource_root, layout.path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp-layout"
    with open(tmp, "w", encoding="utf-8") as out:
        out.write(text)
    os.replace(tmp, path)
    return path


# --- small timeline helpers used by many layouts -------------------------------------------------

def loop_keys(track, frames, values, ease="sineInOut"):
    """Keys at the given frames with the given values, eased; the last value should equal the first."""
    for frame, value in zip(frames, values):
        track.key(frame, value, ease)
    return track


def bob(timeline, target, base, dy, period, start=0, ease="sineInOut"):
    """A gentle up-and-down loop of a node around its base position over one period (frames)."""
    x, y = base
    half = period // 2
    return loop_keys(timeline.track(target, "position"), [start, start + half, start + period],
                     [(x, y), (x, y + dy), (x, y)], ease)


def main(argv=None):
    import argparse
    import sys
    parser = argparse.ArgumentParser(
        description="layoutlib is the library that layout scripts import (Node kinds as functions: Group, "
                    "Sprite, Button, Text, ...; Timeline with named animations and eased tracks; Layout). "
                    "Scripts live under tools/layouts/ and are run by tools/run_layouts.py; see "
                    "tools/layouts/README.md. Given layout scripts, this checks them and prints their JSON.")
    parser.add_argument("scripts", nargs="*", help="layout scripts to check and print")
    args = parser.parse_args(argv)
    import run_layouts
    try:
        for script in args.scripts:
            for layout in run_layouts.load_layouts(os.path.abspath(script)):
                print(f"// {layout.path}\n{layout.text()}")
    except (LayoutError, run_layouts.layoutlib.LayoutError) as error:   # run as a program, two module copies
        print(f"layoutlib: error: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    import sys
    sys.exit(main())
