#!/usr/bin/python3
"""Writes the room list and the content of every enterable room from the room design and the room texts."""

import argparse
import json
import os
import sys

TOOLS = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(TOOLS)
sys.path.insert(0, os.path.join(TOOLS, "rooms"))

import design  # noqa: E402

LANGUAGES = ["de", "es", "fr", "it", "pt_br"]          # besides English ("en")
MODES = {"", "pre", "blueprint", "curtain", "camera", "post"}
SPEAKERS = {"left", "right"}
OUT_DIR = os.path.join("Dwellcraft", "room_data")

DESCRIPTIONS = {
    "living_room": "Grandpa Otto's living room, where the family used to gather.",
    "kitchen": "The old kitchen, waiting for the smell of fresh bread.",
    "bedroom": "A quiet bedroom under the eaves.",
    "bathroom": "A bathroom that has seen better days.",
    "garden": "The garden behind the house, gone wild.",
    "dining_room": "The dining room where the big dinners were held.",
    "study": "Otto's study, full of books and old letters.",
    "childrens_room": "The room where Mia played as a child.",
    "attic": "The attic, full of treasures and dust.",
    "veranda": "The veranda, made for long summer evenings.",
    "music_room": "The music room with grandma's piano.",
    "greenhouse": "Rosa's dream: the old glasshouse.",
    "guest_room": "A guest room for friends who come to stay.",
    "workshop": "Finn's new workshop in the old shed.",
    "festival_hall": "The hall where the whole village will celebrate.",
}
COMING_SOON_TEXT = "Coming soon!"


class ContentError(Exception):
    """A text file that cannot be merged: the message names the file and the entry."""


def read_json(path):
    """The parsed file, or None when it does not exist; a file that does not parse is an error."""
    if not os.path.isfile(path):
        return None
    try:
        with open(path, encoding="utf-8-sig") as source:
            return json.load(source)
    except ValueError as error:
        raise ContentError(f"{path}: not JSON: {error}") from error


def translations(texts, where):
    """{"en": ..., "de": ...} of a text entry, only strings kept; English is required."""
    if not isinstance(texts, dict) or not isinstance(texts.get("en"), str) or not texts["en"]:
        raise ContentError(f"{where}: needs an English text")
    return {code: texts[code] for code in ["en"] + LANGUAGES if isinstance(texts.get(code), str) and texts[code]}


def room_texts(text_dir):
    """{room index: {"name": {...}, "description": {...}}} from rooms.json, {} when it does not exist yet."""
    path = os.path.join(text_dir, "rooms.json")
    doc = read_json(path)
    if doc is None:
        return {}
    out = {}
    for k, entry in enumerate(doc.get("rooms", []) if isinstance(doc, dict) else []):
        if not isinstance(entry, dict) or not isinstance(entry.get("index"), int):
            raise ContentError(f"{path}: rooms[{k}] needs an integer index")
        out[entry["index"]] = {part: translations(entry[part], f"{path}: room {entry['index']} {part}")
                               for part in ("name", "description") if part in entry}
    return out


def room_info(rooms, texts):
    """The room list: every room in carousel order with its id, folder, picture and texts."""
    out = []
    for room in rooms:
        text = texts.get(room["index"], {})
        name = text.get("name", {"en": room["name"]})
        english = COMING_SOON_TEXT if room.get("coming_soon") else DESCRIPTIONS[room["folder"]]
        description = text.get("description", {"en": english})
        entry = {"id": room["virtual"], "folder": room["folder"], "thumbnailFolder": room["folder"] + "/thumbs",
                 "prefab": f"Room_{room['virtual']}", "name": name["en"], "description": description["en"],
                 "streamingAssets": False, "clientArt": room["card"], "minLevel": 0,
                 "cost": design.ROOM_TOTALS[room["index"] - 1] if not room.get("coming_soon") else 0}
        for code in LANGUAGES:
            if code in name:
                entry["name_" + code] = name[code]
            if code in description:
                entry["desc_" + code] = description[code]
        out.append(entry)
    return {"rooms": out}


def cells(room, item_names):
    costs = design.item_costs(room)
    out = []
    for it in room["items"]:
        names = item_names.get(it["id"], {"en": it["id"].replace("_", " ").capitalize()})
        cell = {"id": it["id"], "parentIds": it["parents"], "cost": costs[it["id"]], "phase": 0,
                "anim": it["anim"], "ctaAction": it["cta"], "thumbnail": f"{it['id']}_1", "name": names["en"]}
        cell.update({code: names[code] for code in LANGUAGES if code in names})
        out.append(cell)
    return out


def narratives(room, lines, path):
    """The story lines of a room in file order, checked against the room's items and the cast."""
    ids = {it["id"] for it in room["items"]}
    out = []
    for k, line in enumerate(lines):
        where = f"{path}: narratives[{k}]"
        if not isinstance(line, dict):
            raise ContentError(f"{where}: not an object")
        mode = line.get("mode", "") or ""
        if mode not in MODES:
            raise ContentError(f"{where}: unknown mode {mode!r}")
        item_id = line.get("id", "") or ""
        if item_id and item_id not in ids:
            raise ContentError(f"{where}: no item {item_id!r} in room {room['index']}")
        entry = {"id": item_id}
        if mode:
            entry["mode"] = mode
        if mode in ("", "pre", "post"):
            if line.get("speaker") not in SPEAKERS:
                raise ContentError(f"{where}: speaker must be 'left' or 'right'")
            entry["speaker"] = line["speaker"]
            for side in ("left", "right"):
                name, image = line.get(side + "Name", ""), line.get(side + "Image", "")
                if name and name not in design.CAST:
                    raise ContentError(f"{where}: {side}Name {name!r} is not one of the cast")
                if name:
                    entry[side + "Name"] = name
                    entry[side + "Image"] = image or design.CAST[name]["portrait"]
            spoken = line["speaker"] + "Name"
            if spoken not in entry:
                raise ContentError(f"{where}: the {line['speaker']} speaker has no name")
            texts = translations(line.get("text"), where)
            entry["text"] = texts["en"]
            entry.update({code: texts[code] for code in LANGUAGES if code in texts})
        out.append(entry)
    return out


def room_content(room, text_dir):
    path = os.path.join(text_dir, f"room_{room['index']}.json")
    doc = read_json(path) or {}
    items = doc.get("items", {}) if isinstance(doc, dict) else {}
    names = {}
    for item_id, texts in items.items():
        if item_id not in {it["id"] for it in room["items"]}:
            raise ContentError(f"{path}: items has {item_id!r}, which room {room['index']} does not have")
        names[item_id] = translations(texts, f"{path}: items.{item_id}")
    return {"cells": cells(room, names), "narratives": narratives(room, doc.get("narratives", []), path)}


def dumps(doc):
    return json.dumps(doc, ensure_ascii=False, indent=1) + "\n"


def build(text_dir):
    """{resource path: file text} of every file the generator writes."""
    files = {os.path.join(OUT_DIR, "room_info.json"): dumps(room_info(design.all_rooms(), room_texts(text_dir)))}
    for room in design.ROOMS:
        files[os.path.join(OUT_DIR, f"room_{room['virtual']}.json")] = dumps(room_content(room, text_dir))
    return files


def main(argv=None):
    parser = argparse.ArgumentParser(description="Write Dwellcraft/room_data/room_info.json (all 20 rooms) and "
                                                 "room_<virtual id>.json (items and story lines of the 15 "
                                                 "enterable rooms) from tools/rooms/design.py and the texts in "
                                                 "tools/rooms/text/ (English names from the design where a "
                                                 "text file is missing). The same input gives the same files.")
    parser.add_argument("--resources", default=os.path.join(REPO, "resources"))
    parser.add_argument("--text", default=os.path.join(TOOLS, "rooms", "text"))
    parser.add_argument("--check", action="store_true", help="write nothing; exit 1 when a file is out of date")
    args = parser.parse_args(argv)
    try:
        files = build(args.text)
    except ContentError as error:
        print(f"make_rooms: error: {error}", file=sys.stderr)
        return 1
    stale = []
    for rel, text in files.items():
        path = os.path.join(args.resources, rel)
        old = open(path, encoding="utf-8").read() if os.path.isfile(path) else None
        if old != text:
            stale.append(rel)
            if not args.check:
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path + ".tmp", "w", encoding="utf-8") as out:
                    out.write(text)
                os.replace(path + ".tmp", path)
    for rel in stale:
        print(("out of date: " if args.check else "wrote ") + rel)
    return 1 if args.check and stale else 0


if __name__ == "__main__":
    sys.exit(main())
