#!/usr/bin/python3
"""Fails when a source file includes a header of a layer above its own (see docs/architecture.md)."""

import os
import re
import sys

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The engine's modules with the modules right below them (their DEPS in CMake); a module may include its
# own headers, those of every module below it and their umbrella headers (engine/scene.h, ...).
ENGINE_MODULES_BELOW = {
    "core": [],
    "assets": ["core"],
    "store": ["core", "assets"],
    "audio": ["core", "assets"],
    "schedule": ["core"],
    "render": ["core", "assets"],
    "java": ["core"],
    "scene": ["core", "assets", "render", "schedule"],
    "action": ["core", "scene"],
    "input": ["core", "scene"],
    "ui": ["scene", "input", "action"],
    "layout": ["ui", "scene", "assets", "action"],
    "director": ["scene", "input", "action", "schedule", "render", "layout"],
    "backend": ["director", "render", "input", "audio"],
}


def engine_module_rules():
    """One rule per engine module: the module itself and everything below it."""
    rules = []
    for module in ENGINE_MODULES_BELOW:
        reachable, todo = set(), [module]
        while todo:
            current = todo.pop()
            if current not in reachable:
                reachable.add(current)
                todo.extend(ENGINE_MODULES_BELOW[current])
        folders = []
        for name in sorted(reachable):
            folders += [f"engine/{name}", f"engine/{name}.h"]
        rules.append((f"engine/{module}", folders))
    return rules


# Each folder with the folders its files may include (a folder always includes its own sub-folders).
# Listed from the bottom layer up; the first matching folder of a file decides.
RULES = engine_module_rules() + [
    ("engine", ["engine"]),
    ("framework", ["engine", "framework"]),
    ("app/services", ["engine", "framework", "app/services"]),
    ("match", ["engine", "framework", "app/services", "match", "pieces"]),
    ("pieces", ["engine", "framework", "app/services", "match", "pieces"]),
    ("dialogs", ["engine", "framework", "app/services", "match", "pieces", "dialogs", "app/LayerId.h"]),
    ("play/board", ["engine", "framework", "app/services", "match", "pieces", "dialogs", "play/board"]),
    ("play/screen", ["engine", "framework", "app/services", "match", "pieces", "dialogs", "play",
                     "app/LayerId.h"]),
    ("home", ["engine", "framework", "app/services", "match", "pieces", "dialogs", "home",
              "app/LayerId.h"]),
    ("app", ["engine", "framework", "app", "match", "pieces", "dialogs", "play", "home"]),
]
# Inside the engine only the backends see the platform's headers (checked by the build), and nothing
# outside a module includes its detail/ folder but the module itself and the tests.
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def allowed(path, target, folders):
    for folder in folders:
        if target == folder or target.startswith(folder + "/"):
            return True
    return False


def owner(path):
    for folder, folders in RULES:
        if path == folder or path.startswith(folder + "/"):
            return folder, folders
    return None, None


def check(repo):
    problems = []
    for top in ("engine", "framework", "app", "match", "pieces", "dialogs", "play", "home"):
        for root, _dirs, files in os.walk(os.path.join(repo, top)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                full = os.path.join(root, name)
                path = os.path.relpath(full, repo).replace(os.sep, "/")
                folder, folders = owner(path)
                if folder is None:
                    continue
                with open(full, encoding="utf-8") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match or "/" not in match.group(1):
                            continue
                        target = match.group(1)
                        if not os.path.exists(os.path.join(repo, target)):
                            continue  # a library's header (rapidjson/..., SDL2/...)
                        if not allowed(path, target, folders):
                            problems.append(f"{path}:{number}: {folder} may not include {target}")
    return problems


def main():
    problems = check(REPO)
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"check_layers: {len(problems)} include(s) against the layers", file=sys.stderr)
        return 1
    print("check_layers: every include keeps to its layer")
    return 0


if __name__ == "__main__":
    sys.exit(main())
