"""Tests of the room content: the generator's merge of the texts, and that the shipped rooms hold together."""

import contextlib
import io
import json
import os
import sys
import tempfile
import unittest

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REPO = os.path.dirname(TOOLS)
RESOURCES = os.path.join(REPO, "resources")
sys.path.insert(0, TOOLS)
sys.path.insert(0, os.path.join(TOOLS, "rooms"))

import design  # noqa: E402
import make_rooms  # noqa: E402
import pictures  # noqa: E402

ROOM_DATA = os.path.join(RESOURCES, "Dwellcraft", "room_data")
VIRTUAL_IDS = [51, 58, 60, 56, 57, 55, 59, 52, 54, 53, 61, 66, 68, 69, 63, 70, 64, 67, 73, 65]


def load(path):
    with open(path, encoding="utf-8") as source:
        return json.load(source)


def layout_root(room):
    return load(os.path.join(RESOURCES, pictures.layout_path(room)))["root"]


def children(node):
    return {child.get("name", ""): child for child in node.get("children", [])}


def files_of(node):
    out = [node["file"]] if "file" in node else []
    for child in node.get("children", []):
        out += files_of(child)
    return out


class ShippedRoomsTest(unittest.TestCase):
    def test_room_list_has_all_twenty_rooms_in_carousel_order(self):
        rooms = load(os.path.join(ROOM_DATA, "room_info.json"))["rooms"]
        self.assertEqual([r["id"] for r in rooms], VIRTUAL_IDS)
        for room in rooms:
            self.assertTrue(room["name"] and room["description"] and room["folder"], room["id"])

    def test_parents_exist_and_form_no_cycle(self):
        for room in design.ROOMS:
            cells = load(os.path.join(ROOM_DATA, f"room_{room['virtual']}.json"))["cells"]
            ids = [c["id"] for c in cells]
            self.assertEqual(len(ids), len(set(ids)), room["index"])
            self.assertTrue(6 <= len(ids) <= 10, room["index"])
            parents = {c["id"]: c["parentIds"] for c in cells}
            for item_id, names in parents.items():
                for name in names:
                    self.assertIn(name, parents, f"room {room['index']}: {item_id} waits for unknown {name}")
            done = set()
            while len(done) < len(parents):          # take every item whose parents are all done
                ready = {i for i, names in parents.items() if i not in done and set(names) <= done}
                self.assertTrue(ready, f"room {room['index']}: a cycle among {set(parents) - done}")
                done |= ready

    def test_every_item_has_its_layout_nodes(self):
        for room in design.ROOMS:
            cells = load(os.path.join(ROOM_DATA, f"room_{room['virtual']}.json"))["cells"]
            root = children(layout_root(room))
            for cell in cells:
                where = f"room {room['index']} item {cell['id']}"
                self.assertIn(cell["id"], root, where)
                group = children(root[cell["id"]])
                self.assertIn(cell["id"] + "_cta", group, where)
                if cell["ctaAction"] == "clean":
                    self.assertTrue(group[cell["id"] + "_1"].get("visible", True), where)
                    continue
                for v in (1, 2, 3):
                    self.assertIn(f"{cell['id']}_{v}", group, where)
                worn = group.get(cell["id"] + "_0")
                if worn is not None:
                    self.assertTrue(worn.get("visible", True), where + ": the worn look shows before buying")

    def test_every_picture_a_room_names_exists(self):
        info = {r["id"]: r for r in load(os.path.join(ROOM_DATA, "room_info.json"))["rooms"]}
        folder = os.path.join(RESOURCES, "Dwellcraft", "images")
        for room_id, room in info.items():
            for rel in (f"room_images/{room['folder']}/room{room_id}.jpg", f"ui_characters/{room['clientArt']}.png"):
                self.assertTrue(os.path.isfile(os.path.join(folder, rel)), rel)
        for room in design.ROOMS:
            content = load(os.path.join(ROOM_DATA, f"room_{room['virtual']}.json"))
            names = [f"room_images/{room['folder']}/blueprint.jpg"]
            for cell in content["cells"]:
                names.append(f"other_ui/cta/UI_CTA_{cell['ctaAction']}.png")
                if cell["ctaAction"] != "clean":
                    names += [f"room_images/{room['folder']}/thumbs/{cell['id']}_{v}.webp" for v in (1, 2, 3)]
            for line in content["narratives"]:
                names += [f"ui_characters/{line[k]}.png" for k in ("leftImage", "rightImage") if line.get(k)]
            for rel in names:
                self.assertTrue(os.path.isfile(os.path.join(folder, rel)), f"room {room['index']}: {rel}")
            for rel in files_of(layout_root(room)):
                self.assertTrue(os.path.isfile(os.path.join(RESOURCES, rel)), f"room {room['index']}: {rel}")

    def test_committed_content_is_what_the_generator_writes(self):
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            code = make_rooms.main(["--check"])
        self.assertEqual(code, 0, "run tools/make_rooms.py and commit its files:\n" + out.getvalue())

    def test_prices_grow_room_by_room_and_the_first_item_is_affordable(self):
        totals = [sum(design.item_costs(room).values()) for room in design.ROOMS]
        self.assertEqual(totals, sorted(totals))
        first = design.ROOMS[0]
        free = [i for i in first["items"] if not i["parents"]]
        self.assertLessEqual(design.item_costs(first)[free[0]["id"]], design.START_ROOM_COINS)


class GeneratorTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.text = self.dir.name

    def tearDown(self):
        self.dir.cleanup()

    def write(self, name, doc, bom=False):
        with open(os.path.join(self.text, name), "w", encoding="utf-8-sig" if bom else "utf-8") as out:
            json.dump(doc, out)

    def line(self, **members):
        base = {"id": "", "mode": "pre", "speaker": "left", "leftName": "MIA", "leftImage": "portrait_mia",
                "rightName": "OTTO", "rightImage": "portrait_otto", "text": {"en": "Hello!", "de": "Hallo!"}}
        base.update(members)
        return base

    def room(self, files, index=1):
        room = design.ROOMS[index - 1]
        return json.loads(files[os.path.join(make_rooms.OUT_DIR, f"room_{room['virtual']}.json")])

    def test_without_texts_names_are_english_and_there_is_no_story(self):
        files = make_rooms.build(self.text)
        content = self.room(files)
        self.assertEqual(content["narratives"], [])
        self.assertEqual([c["name"] for c in content["cells"]][:2], ["Walls", "Floor"])
        self.assertEqual(files, make_rooms.build(self.text))            # the same input, the same files

    def test_texts_are_merged_in_every_language(self):
        self.write("rooms.json", {"rooms": [{"index": 2, "name": {"en": "Kitchen", "fr": "Cuisine"},
                                             "description": {"en": "Bread!", "pt_br": "Pão!"}}]}, bom=True)
        self.write("room_1.json", {"items": {"sofa": {"en": "Sofa", "it": "Divano", "xx": "?"}},
                                   "narratives": [self.line(), self.line(id="sofa", mode="", speaker="right"),
                                                  {"id": "sofa", "mode": "curtain"}]})
        files = make_rooms.build(self.text)
        kitchen = json.loads(files[os.path.join(make_rooms.OUT_DIR, "room_info.json")])["rooms"][1]
        self.assertEqual((kitchen["name_fr"], kitchen["desc_pt_br"]), ("Cuisine", "Pão!"))
        self.assertNotIn("name_de", kitchen)
        content = self.room(files)
        sofa = next(c for c in content["cells"] if c["id"] == "sofa")
        self.assertEqual((sofa["name"], sofa["it"]), ("Sofa", "Divano"))
        self.assertNotIn("xx", sofa)
        pre, spoken, curtain = content["narratives"]
        self.assertEqual((pre["mode"], pre["text"], pre["de"], pre["leftImage"]), ("pre", "Hello!", "Hallo!", "portrait_mia"))
        self.assertNotIn("mode", spoken)                               # a spoken line has no mode word
        self.assertEqual(curtain, {"id": "sofa", "mode": "curtain"})

    def test_bad_lines_are_refused_with_the_file_named(self):
        cases = [
            ({"id": "piano"}, "no item 'piano'"),
            ({"mode": "dance"}, "unknown mode"),
            ({"speaker": "middle"}, "speaker"),
            ({"leftName": "BOB"}, "not one of the cast"),
            ({"text": {"de": "nur Deutsch"}}, "English"),
        ]
        for members, message in cases:
            with self.subTest(members=members):
                self.write("room_1.json", {"narratives": [self.line(**members)]})
                with self.assertRaises(make_rooms.ContentError) as caught:
                    make_rooms.build(self.text)
                self.assertIn("room_1.json", str(caught.exception))
                self.assertIn(message, str(caught.exception))

    def test_a_name_for_an_item_the_room_lacks_is_refused(self):
        self.write("room_3.json", {"items": {"sofa": {"en": "Sofa"}}})
        with self.assertRaises(make_rooms.ContentError):
            make_rooms.build(self.text)


if __name__ == "__main__":
    unittest.main()
