"""Checks of the home texts: every glyph is in the fonts, every language is written, amounts and story lines fit the screens."""

import glob
import json
import os
import re
import struct
import sys
import unittest

from PIL import ImageFont

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FONTS = sorted(glob.glob(os.path.join(REPO, "resources", "fonts", "*.ttf")))
APP_STRINGS = os.path.join(REPO, "resources", "Dwellcraft", "room_data", "app_strings.json")
TEXT_DIR = os.path.join(REPO, "tools", "rooms", "text")
LANGUAGES = ("en", "de", "es", "fr", "it", "pt_br")
SPEAKERS = ("MIA", "OTTO", "ROSA", "FINN")
MODES = ("", "pre", "blueprint", "curtain", "camera", "post")
SPOKEN_MODES = ("", "pre", "post")
# Keys the home screens ask the string table for.
SCREEN_KEYS = ("NARRATIVE:TAP_ANYWHERE", "OUT_OF_LIVES:HEADER", "GENERIC_WORD:COINS_ADDED",
               "FLOATY_TEXT:COINS_NEEDED", "IE_TUTORIAL:3", "IE_TUTORIAL:4", "GRAPHIC:GREAT_JOB",
               "EPISODE:ENTER", "EPISODE:LOCKED", "GENERIC_WORD:LOADING_DOTS")
STORY_LINE_LIMIT = 90
RESOURCES = os.path.join(REPO, "resources")

sys.path.insert(0, os.path.join(REPO, "tools", "rooms"))
import design  # noqa: E402


def font_characters(path):
    """The code points of a TrueType font's Unicode character map (subtable formats 4 and 12)."""
    with open(path, "rb") as f:
        data = f.read()
    count = struct.unpack_from(">H", data, 4)[0]
    tables = {}
    for i in range(count):
        tag, _, offset, _ = struct.unpack_from(">4sIII", data, 12 + 16 * i)
        tables[tag] = offset
    base = tables[b"cmap"]
    points = set()
    for i in range(struct.unpack_from(">H", data, base + 2)[0]):
        platform, encoding, offset = struct.unpack_from(">HHI", data, base + 4 + 8 * i)
        if (platform, encoding) not in ((0, 3), (0, 4), (3, 1), (3, 10)):
            continue
        start = base + offset
        kind = struct.unpack_from(">H", data, start)[0]
        if kind == 4:
            points |= format4_characters(data, start)
        elif kind == 12:
            groups = struct.unpack_from(">I", data, start + 12)[0]
            for g in range(groups):
                first, last, glyph = struct.unpack_from(">III", data, start + 16 + 12 * g)
                points |= {c for c in range(first, last + 1) if glyph + c - first != 0}
    return points


def font_line_skip(path, size):
    """The distance between two lines of a font at a size: ascender - descender + line gap, rounded up."""
    with open(path, "rb") as f:
        data = f.read()
    tables = {}
    for i in range(struct.unpack_from(">H", data, 4)[0]):
        tag, _, offset, _ = struct.unpack_from(">4sIII", data, 12 + 16 * i)
        tables[tag] = offset
    units = struct.unpack_from(">H", data, tables[b"head"] + 18)[0]
    ascender, descender, gap = struct.unpack_from(">hhh", data, tables[b"hhea"] + 4)
    return -(-(ascender - descender + gap) * size // units)


def format4_characters(data, start):
    segments = struct.unpack_from(">H", data, start + 6)[0] // 2
    ends_at = start + 14
    starts_at = ends_at + 2 * segments + 2
    deltas_at = starts_at + 2 * segments
    ranges_at = deltas_at + 2 * segments
    points = set()
    for s in range(segments):
        end = struct.unpack_from(">H", data, ends_at + 2 * s)[0]
        first = struct.unpack_from(">H", data, starts_at + 2 * s)[0]
        delta = struct.unpack_from(">h", data, deltas_at + 2 * s)[0]
        range_offset = struct.unpack_from(">H", data, ranges_at + 2 * s)[0]
        for c in range(first, end + 1):
            if c == 0xFFFF:
                continue
            if range_offset == 0:
                glyph = (c + delta) & 0xFFFF
            else:
                where = ranges_at + 2 * s + range_offset + 2 * (c - first)
                glyph = struct.unpack_from(">H", data, where)[0]
                glyph = (glyph + delta) & 0xFFFF if glyph else 0
            if glyph:
                points.add(c)
    return points


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def room_text_files():
    return sorted(glob.glob(os.path.join(TEXT_DIR, "room_*.json")))


def translated_texts():
    """(where, {language: text}) for every text of the home: string table, room list, items, story lines."""
    entries = []
    for entry in load(APP_STRINGS)["appStrings"]:
        entries.append((f"app_strings {entry.get('key')}", {k: v for k, v in entry.items() if k != "key"}))
    rooms_path = os.path.join(TEXT_DIR, "rooms.json")
    if os.path.exists(rooms_path):
        for room in load(rooms_path)["rooms"]:
            entries.append((f"rooms.json room {room['index']} name", room["name"]))
            entries.append((f"rooms.json room {room['index']} description", room["description"]))
    for path in room_text_files():
        content = load(path)
        name = os.path.basename(path)
        for item_id, names in content.get("items", {}).items():
            entries.append((f"{name} item {item_id}", names))
        for n, line in enumerate(content.get("narratives", [])):
            if "text" in line:
                entries.append((f"{name} line {n + 1} ({line.get('mode')})", line["text"]))
    return entries


class FontCoverageTest(unittest.TestCase):
    def test_character_map_reader_knows_what_a_latin_font_lacks(self):
        for path in FONTS:
            points = font_characters(path)
            self.assertTrue({ord(c) for c in "Aaz09!éüñçãà"} <= points, path)
            self.assertNotIn(0x4E2D, points, path)  # a CJK ideograph

    def test_every_character_of_every_text_is_in_every_font(self):
        self.assertTrue(FONTS)
        for path in FONTS:
            points = font_characters(path)
            missing = set()
            for where, texts in translated_texts():
                for language, text in texts.items():
                    for ch in text:
                        if ch != "\n" and ord(ch) not in points:
                            missing.add(f"{where} [{language}]: {ch!r} U+{ord(ch):04X}")
            self.assertFalse(missing, f"{os.path.basename(path)} lacks: " + "; ".join(sorted(missing)))


class TranslationTest(unittest.TestCase):
    def test_every_language_is_written_where_english_is(self):
        gaps = []
        for where, texts in translated_texts():
            if not isinstance(texts.get("en"), str) or not texts["en"].strip():
                gaps.append(f"{where}: no English")
                continue
            for language in LANGUAGES:
                text = texts.get(language)
                if not isinstance(text, str) or not text.strip():
                    gaps.append(f"{where}: no {language}")
        self.assertFalse(gaps, "; ".join(gaps))

    def test_amounts_survive_translation_and_nothing_else_looks_like_a_format(self):
        faults = []
        for where, texts in translated_texts():
            wanted = texts.get("en", "").count("%d")
            for language, text in texts.items():
                if text.count("%d") != wanted:
                    faults.append(f"{where} [{language}]: {text.count('%d')} amounts, English has {wanted}")
                if re.search(r"%(?!d)", text):
                    faults.append(f"{where} [{language}]: stray '%' in {text!r}")
        self.assertFalse(faults, "; ".join(faults))

    def test_french_punctuation_keeps_to_its_word(self):
        faults = [f"{where}: {texts['fr']!r}" for where, texts in translated_texts()
                  if re.search(r" [!?:;»]|« ", texts.get("fr", ""))]
        self.assertFalse(faults, "a plain space before ! ? : ; » or after « lets the sign wrap alone onto a line "
                         "(use a no-break space): " + "; ".join(faults))

    def test_string_table_has_every_key_the_screens_and_speakers_use(self):
        keys = [entry.get("key") for entry in load(APP_STRINGS)["appStrings"]]
        self.assertEqual(len(keys), len(set(keys)), "a key is given twice; only the last would count")
        wanted = set(SCREEN_KEYS) | {"CHARACTER:" + name for name in SPEAKERS}
        self.assertFalse(wanted - set(keys), "missing keys")


def layout_text(layout, name):
    """The text node called name in a shipped layout."""
    stack = [load(os.path.join(RESOURCES, layout))["root"]]
    while stack:
        node = stack.pop()
        if node.get("name") == name and node.get("kind") == "Text":
            return node
        stack.extend(node.get("children", []))
    raise AssertionError(f"{layout} has no text {name}")


def overflow(text, node):
    """Why text does not fit the box of a layout's text node, or None; wraps at blanks as the game does."""
    font = ImageFont.truetype(os.path.join(RESOURCES, node["font"]), node["fontSize"])
    outline = node.get("outline", [0] * 5)[4]
    box_width, box_height = node["areaSize"]

    def width(line):
        return font.getlength(line) + 2 * outline

    lines, current = [], ""
    for word in text.split(" "):
        if width(word) > box_width:
            return f"the word {word!r} is wider than the box"
        joined = f"{current} {word}" if current else word
        if current and width(joined) > box_width:
            lines.append(current)
            joined = word
        current = joined
    lines.append(current)
    height = font_line_skip(os.path.join(RESOURCES, node["font"]), node["fontSize"]) * len(lines) + 2 * outline
    return f"{len(lines)} lines are {height} high, the box {box_height}" if height > box_height else None


class FitTest(unittest.TestCase):
    """Texts the screens wrap into a fixed box stay inside it in every language."""

    def assert_fit(self, layout, name, texts):
        node = layout_text(layout, name)
        faults = [f"{where} [{language}]: {why}" for where, entry in texts for language, text in entry.items()
                  if (why := overflow(text, node))]
        self.assertFalse(faults, f"{layout} {name}: " + "; ".join(faults))

    def test_story_lines_fit_the_speech_card(self):
        self.assert_fit("Dwellcraft/roomUIs/NarrativeDlg.csb", "txtContent",
                        [(where, texts) for where, texts in translated_texts() if " line " in where])

    def test_room_descriptions_fit_the_carousel_card(self):
        rooms = load(os.path.join(TEXT_DIR, "rooms.json"))["rooms"]
        self.assert_fit("Dwellcraft/roomUIs/roombutton.csb", "txtRoomContent",
                        [(f"room {room['index']}", room["description"]) for room in rooms])

    def test_tutorial_and_coin_messages_fit_their_bubbles(self):
        table = {entry["key"]: {k: v for k, v in entry.items() if k != "key"}
                 for entry in load(APP_STRINGS)["appStrings"]}
        self.assert_fit("Dwellcraft/roomUIs/tutorial.csb", "txtTitle",
                        [(key, table[key]) for key in ("IE_TUTORIAL:3", "IE_TUTORIAL:4")])
        # The largest amount a message can show: the price of the dearest item.
        amount = str(max(max(design.item_costs(room).values()) for room in design.ROOMS))
        self.assert_fit("Dwellcraft/anims/coininfo.csb", "txtInfo",
                        [(key, {k: v.replace("%d", amount, 1) for k, v in table[key].items()})
                         for key in ("GENERIC_WORD:COINS_ADDED", "FLOATY_TEXT:COINS_NEEDED", "OUT_OF_LIVES:HEADER")])


class StoryLineTest(unittest.TestCase):
    def test_room_files_exist_for_the_enterable_rooms(self):
        rooms = load(os.path.join(TEXT_DIR, "rooms.json"))["rooms"]
        self.assertEqual([room["index"] for room in rooms], list(range(1, 21)))
        self.assertEqual([os.path.basename(p) for p in room_text_files()],
                         sorted(f"room_{i}.json" for i in range(1, 16)))

    def test_every_item_of_the_room_design_has_a_name_and_nothing_else_does(self):
        for room in design.ROOMS:
            named = load(os.path.join(TEXT_DIR, f"room_{room['index']}.json"))["items"]
            self.assertEqual(sorted(named), sorted(item["id"] for item in room["items"]), f"room {room['index']}")

    def test_each_room_opens_and_closes_in_playing_order_with_known_speakers(self):
        for path in room_text_files():
            name = os.path.basename(path)
            content = load(path)
            lines = content["narratives"]
            for n, line in enumerate(lines):
                where = f"{name} line {n + 1}"
                self.assertIn(line["mode"], MODES, where)
                if line["mode"] == "":
                    self.assertIn(line["id"], content["items"], f"{where}: line of an unknown item")
                else:
                    self.assertEqual(line["id"], "", f"{where}: opening and closing lines belong to no item")
                if line["mode"] not in SPOKEN_MODES:
                    self.assertNotIn("text", line, f"{where}: a {line['mode']} line shows no text")
                    continue
                self.assertIn(line["speaker"], ("left", "right"), where)
                for side in ("left", "right"):
                    self.assertIn(line[side + "Name"], SPEAKERS, where)
                    self.assertEqual(line[side + "Image"], "portrait_" + line[side + "Name"].lower(), where)
                for language, text in line["text"].items():
                    self.assertLessEqual(len(text), STORY_LINE_LIMIT, f"{where} [{language}] is too long")
            opening = [line["mode"] for line in lines if line["mode"] in ("pre", "blueprint")]
            closing = [line["mode"] for line in lines if line["mode"] in ("post", "camera", "curtain")]
            self.assertEqual(opening.count("blueprint"), 1, name)
            self.assertTrue(2 <= opening.count("pre") <= 4, name)
            # The closing plays in file order after the last item: the spoken lines, the tour, the curtain.
            self.assertEqual(closing[-2:], ["camera", "curtain"], name)
            self.assertEqual(len(closing), closing.count("post") + 2, name)
            self.assertGreater(closing.count("post"), 0, name)

if __name__ == "__main__":
    unittest.main()
