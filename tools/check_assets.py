#!/usr/bin/python3
"""Lists the resource paths, sprite frames and layout nodes the game code names, and reports those missing."""

import argparse
import fnmatch
import glob
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from asset_ranges import NODE_RANGES, expand  # noqa: E402
from pack_sheet import SheetError, read_sheet  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CODE_DIRS = ["app", "framework", "match", "pieces", "play", "dialogs", "home"]
EXTENSIONS = ("png", "jpg", "jpeg", "webp", "csb", "plist", "ogg", "mp3", "wav", "ttf", "fnt", "json", "txt")
PATH_RE = re.compile(r"^[A-Za-z0-9_][A-Za-z0-9_ %./-]*/[A-Za-z0-9_ %./-]*\.(" + "|".join(EXTENSIONS) + r")$")
STRING_RE = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
COMMENT_RE = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
NODE_CALL_RE = re.compile(r"\b(?:getChildByName|findByName|seekNodeByName)\s*(?:<[^>()]*>)?\s*\(\s*\"([^\"]+)\"")
SET_NAME_RE = re.compile(r"\bsetName\s*\(\s*\"([^\"]+)\"")
ANIM_CALL_RE = re.compile(r"\b(?:play|playAnim|playAnimation)\s*\(\s*\"([^\"]+)\"")


def source_files(root):
    files = []
    for folder in CODE_DIRS:
        for ext in ("cpp", "h"):
            files += glob.glob(os.path.join(root, folder, "**", f"*.{ext}"), recursive=True)
    return sorted(files)


def strip_comments(text):
    return COMMENT_RE.sub(lambda m: "\n" * m.group(0).count("\n"), text)


def scan_source(path):
    """(resource names, node names, animation names) named in one file, patterns expanded."""
    with open(path, encoding="utf-8", errors="replace") as source:
        code = strip_comments(source.read())
    resources, patterns = [], []
    for literal in STRING_RE.findall(code):
        if PATH_RE.match(literal):
            if "%s" in literal or literal.count("%") > 1:
                patterns.append(literal)
            else:
                resources += expand(literal)
    nodes = [n for lit in NODE_CALL_RE.findall(code) for n in expand(lit, NODE_RANGES)]
    anims = [n for lit in ANIM_CALL_RE.findall(code) for n in expand(lit, NODE_RANGES)]
    return resources, nodes, anims, patterns, SET_NAME_RE.findall(code)


def known_frames(resource_root):
    frames = set()
    for plist in glob.glob(os.path.join(resource_root, "**", "*.plist"), recursive=True):
        try:
            names, _, _ = read_sheet(plist)
        except (SheetError, KeyError, AttributeError, IndexError, ValueError):
            continue
        frames.update(names)
    return frames


def layout_names(resource_root, path):
    """(node names, animation names) of a layout file, nested layouts included; None when unreadable."""
    seen = set()

    def load(rel):
        if rel in seen:
            return set(), set()
        seen.add(rel)
        try:
            with open(os.path.join(resource_root, rel), encoding="utf-8") as source:
                doc = json.load(source)
        except (OSError, ValueError):
            return None
        nodes, anims = set(), {a.get("name") for a in doc.get("timeline", {}).get("animations", [])}
        stack = [doc.get("root", {})]
        while stack:
            node = stack.pop()
            if node.get("name"):
                nodes.add(node["name"])
            if node.get("kind") == "Layout" and node.get("file"):
                nested = load(node["file"])
                if nested:
                    nodes |= nested[0]
                    anims |= nested[1]
            stack += node.get("children", [])
        return nodes, anims

    return load(path)


def read_allow_list(path):
    if not path or not os.path.isfile(path):
        return []
    with open(path, encoding="utf-8") as source:
        lines = [line.split("#", 1)[0].strip() for line in source]
    return [line for line in lines if line]


def check(root, resource_root):
    """Returns (named items, missing items): each item is (kind, name, where)."""
    frames = known_frames(resource_root)
    named, missing = [], []
    all_layouts = sorted(os.path.relpath(p, resource_root)
                         for p in glob.glob(os.path.join(resource_root, "**", "*.csb"), recursive=True))
    scans = {path: scan_source(path) for path in source_files(root)}
    named_by_code = {name for scan in scans.values() for name in scan[4]}   # nodes the code names itself
    # Code often reaches a node of a layout that another file loaded (a piece's image, a dialog's root), so
    # a name absent from the file's own layouts still counts when some layout has it.
    every_layout = [n for n in (layout_names(resource_root, lay) for lay in all_layouts) if n]
    every_node = set().union(*[n for n, _ in every_layout]) if every_layout else set()
    every_anim = set().union(*[a for _, a in every_layout]) if every_layout else set()
    for path, (resources, nodes, anims, patterns, _) in scans.items():
        where = os.path.relpath(path, root)
        for name in resources:
            kind = "frame or file" if name.endswith(".png") else "file"
            named.append((kind, name, where))
            present = os.path.isfile(os.path.join(resource_root, name)) or (name.endswith(".png") and name in frames)
            if not present:
                missing.append((kind, name, where))
        for pattern in patterns:
            named.append(("unexpanded pattern", pattern, where))
        own = sorted({r for r in resources if r.endswith(".csb")})
        loaded = [n for n in (layout_names(resource_root, lay) for lay in own or all_layouts) if n]
        if own and not loaded:
            continue            # its layouts are not made yet (reported above): their names cannot be checked
        node_pool = set().union(named_by_code, every_node, *[n for n, _ in loaded])
        anim_pool = set().union(every_anim, *[a for _, a in loaded])
        for kind, names, pool in (("node", nodes, node_pool), ("animation", anims, anim_pool)):
            for name in dict.fromkeys(names):
                named.append((kind, name, where))
                if name not in pool:
                    missing.append((kind, name, where))
    return named, missing


def allowed(item, allow):
    kind, name, _ = item
    return any(fnmatch.fnmatchcase(name, rule) or fnmatch.fnmatchcase(f"{kind}:{name}", rule) for rule in allow)


def main(argv=None):
    parser = argparse.ArgumentParser(
        description="List every resource path, sprite-frame name and layout node/animation name the game "
                    "code names (string literals in .cpp/.h of " + ", ".join(CODE_DIRS) + "; %d and %c "
                    "patterns expanded over the ranges in asset_ranges.py) and report what resources/ lacks. "
                    "Exit 1 when something is missing that the allow list does not name.")
    parser.add_argument("--root", default=REPO, help="the source tree (default: this repository)")
    parser.add_argument("--resources", help="resource folder (default: ROOT/resources)")
    parser.add_argument("--allow", default=os.path.join(REPO, "tools", "check_assets_allow.txt"),
                        help="allow list of known not-yet-made items (names or globs, 'node:NAME' for a "
                             "node, one a line); default tools/check_assets_allow.txt")
    parser.add_argument("--no-allow", action="store_true", help="ignore the allow list")
    parser.add_argument("--list", action="store_true", help="print every named item, not only the missing ones")
    args = parser.parse_args(argv)
    resource_root = args.resources or os.path.join(args.root, "resources")
    allow = [] if args.no_allow else read_allow_list(args.allow)
    named, missing = check(args.root, resource_root)
    if args.list:
        for kind, name, where in sorted(set(named)):
            print(f"{kind}\t{name}\t{where}")
    failing = [m for m in missing if not allowed(m, allow)]
    tolerated = len(missing) - len(failing)
    for kind, name, where in sorted(set(failing)):
        print(f"missing {kind}: {name}  (named in {where})")
    unused = [rule for rule in allow if not any(allowed(m, [rule]) for m in missing)]
    for rule in unused:
        print(f"note: allow-list entry no longer needed: {rule}")
    print(f"check_assets: {len(set(named))} named, {len(set(failing))} missing, {tolerated} allowed as not yet made")
    return 1 if failing else 0


if __name__ == "__main__":
    sys.exit(main())
