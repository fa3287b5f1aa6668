#!/usr/bin/python3
"""Runs the layout scripts under tools/layouts/ and writes (or checks) their layout files in resources/."""

import argparse
import glob
import importlib.util
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import layoutlib  # noqa: E402
from particlelib import ParticleDef  # noqa: E402
from pack_sheet import SheetError, read_sheet  # noqa: E402

TOOLS = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(TOOLS)


def find_scripts(layout_dir):
    """Every layout script: .py files under the folder whose names do not start with '_'."""
    paths = glob.glob(os.path.join(layout_dir, "**", "*.py"), recursive=True)
    return sorted(p for p in paths if not os.path.basename(p).startswith("_"))


def load_layouts(script):
    """Imports one script and returns the layouts its build() gives."""
    for folder in (os.path.join(TOOLS, "layouts"), os.path.dirname(script)):
        if folder not in sys.path:
            sys.path.insert(0, folder)
    name = "layout_script_" + os.path.relpath(script, TOOLS).replace(os.sep, "_").replace(".", "_")
    try:
        spec = importlib.util.spec_from_file_location(name, script)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        if not hasattr(module, "build"):
            raise layoutlib.LayoutError(f"{script}: has no build() function")
        built = module.build()
    except layoutlib.LayoutError:
        raise
    except Exception as error:  # a broken script: name it and what went wrong
        raise layoutlib.LayoutError(f"{script}: {type(error).__name__}: {error}") from error
    layouts = built if isinstance(built, (list, tuple)) else [built]
    for layout in layouts:
        if not isinstance(layout, (layoutlib.Layout, ParticleDef)):
            raise layoutlib.LayoutError(f"{script}: build() must return Layout or ParticleDef objects")
    return layouts


def known_frames(resource_root):
    """Frame names of every sprite sheet under the resource folder."""
    frames = set()
    for plist in glob.glob(os.path.join(resource_root, "**", "*.plist"), recursive=True):
        try:
            names, _, _ = read_sheet(plist)
        except (SheetError, KeyError, AttributeError, IndexError):
            continue            # particle definitions and other plists are not sheets
        frames.update(names)
    return frames


def check_references(layout, frames, resource_root, made_paths):
    missing = []
    for what, value in layout.references():
        if what == "frame":
            if value not in frames:
                missing.append(f"unknown frame name {value!r}")
        elif what == "frame or file":
            if value not in frames and not os.path.isfile(os.path.join(resource_root, value)):
                missing.append(f"texture {value!r} is neither a frame nor a file")
        elif value not in made_paths and not os.path.isfile(os.path.join(resource_root, value)):
            missing.append(f"missing {what} {value!r}")
    if missing:
        raise layoutlib.LayoutError(f"{layout.path}: " + "; ".join(missing))


def run(scripts, resource_root, check_only=False):
    """Builds every script's layouts; checks them all before writing any. Returns the changed paths."""
    layouts, owner = [], {}
    for script in scripts:
        for layout in load_layouts(script):
            if layout.path in owner:
                raise layoutlib.LayoutError(f"{layout.path}: made by both {owner[layout.path]} and {script}")
            owner[layout.path] = script
            layouts.append(layout)
    frames = known_frames(resource_root)
    texts = {}
    for layout in layouts:
        texts[layout.path] = layout.text()
        check_references(layout, frames, resource_root, set(owner))
    changed = []
    for path, text in texts.items():
        target = os.path.join(resource_root, path)
        old = None
        if os.path.isfile(target):
            with open(target, encoding="utf-8") as current:
                old = current.read()
        if old != text:
            changed.append(path)
            if not check_only:
                os.makedirs(os.path.dirname(target), exist_ok=True)
                with open(target + ".tmp-layout", "w", encoding="utf-8") as out:
                    out.write(text)
                os.replace(target + ".tmp-layout", target)
    return changed


def main(argv=None):
    parser = argparse.ArgumentParser(
        description="Regenerate the layout files (and particle definitions) from the scripts under "
                    "tools/layouts/ (each script has a build() returning one Layout or ParticleDef, or a list). Frames a layout names must exist in a sprite "
                    "sheet under the resource folder, files must exist there. Nothing is written when any "
                    "layout is bad.")
    parser.add_argument("scripts", nargs="*", help="scripts to run (default: all under tools/layouts/)")
    parser.add_argument("--resources", default=os.path.join(REPO, "resources"), help="resource folder")
    parser.add_argument("--check", action="store_true", help="write nothing; exit 1 when a file is out of date")
    args = parser.parse_args(argv)
    scripts = [os.path.abspath(s) for s in args.scripts] or find_scripts(os.path.join(TOOLS, "layouts"))
    try:
        changed = run(scripts, args.resources, args.check)
    except (layoutlib.LayoutError, OSError) as error:
        print(f"run_layouts: error: {error}", file=sys.stderr)
        return 1
    for path in changed:
        print(("out of date: " if args.check else "wrote ") + path)
    print(f"run_layouts: {len(scripts)} scripts, {len(changed)} files {'out of date' if args.check else 'written'}")
    return 1 if (args.check and changed) else 0


if __name__ == "__main__":
    sys.exit(main())
