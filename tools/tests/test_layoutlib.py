"""Tests of the layout writer and the layout-script runner: the JSON written, and layouts refused."""

import json
import os
import shutil
import sys
import tempfile
import textwrap
import unittest

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, TOOLS)

import run_layouts  # noqa: E402
from layoutlib import (Button, Group, Layout, LayoutError, LayoutRef, Node, Sprite, Text, Timeline, bob)  # noqa: E402
from pack_sheet import pack  # noqa: E402
from PIL import Image  # noqa: E402


def title_layout():
    root = Group("root",
                 Sprite("logo", file="images/title/logo.png", position=(640, 505), scale=0.5),
                 Button("btn_play", normal="images/ui/common/btn_green.png", title="Play", position=(640, 190)),
                 Text("lbl", text="Hi", textColor=[255, 255, 255, 255], outline=[0, 0, 0, 255, 3]),
                 size=(1280, 720))
    timeline = Timeline(fps=60)
    timeline.animation("normal", 0, 119)
    bob(timeline, "logo", (640, 505), 10, 119)
    timeline.track("btn_play", "visible").key(0, True).key(60, False)
    return Layout("scene/StartScene.csb", root, timeline)


class LayoutWriterTest(unittest.TestCase):
    def test_writes_the_tree_and_timeline_in_the_layout_format(self):
        doc = json.loads(title_layout().text())
        self.assertEqual((doc["format"], doc["version"]), ("roomvista-layout", 1))
        root = doc["root"]
        self.assertEqual((root["kind"], root["name"], root["size"]), ("Node", "root", [1280, 720]))
        logo, button, label = root["children"]
        self.assertEqual(logo, {"kind": "Sprite", "name": "logo", "position": [640, 505], "scale": 0.5,
                                "file": "images/title/logo.png"})
        self.assertEqual((button["kind"], button["normal"], button["title"]),
                         ("Button", "images/ui/common/btn_green.png", "Play"))
        self.assertEqual(label["outline"], [0, 0, 0, 255, 3])
        timeline = doc["timeline"]
        self.assertEqual((timeline["fps"], timeline["duration"]), (60, 119))
        self.assertEqual(timeline["animations"], [{"name": "normal", "start": 0, "end": 119}])
        position = timeline["tracks"][0]
        self.assertEqual((position["target"], position["property"]), ("logo", "position"))
        self.assertEqual([k["frame"] for k in position["keys"]], [0, 59, 119])
        self.assertEqual(position["keys"][0], {"frame": 0, "value": [640, 505], "ease": "sineInOut"})
        self.assertEqual(position["keys"][1]["value"], [640, 515])
        self.assertEqual(timeline["tracks"][1]["keys"][1], {"frame": 60, "value": False})

    def test_bad_layouts_are_refused_with_the_place_named(self):
        def with_track(target, prop, keys, animations=(("normal", 0, 10),)):
            t = Timeline(duration=10)
            for a in animations:
                t.animation(*a)
            track = t.track(target, prop)
            for k in keys:
                track.key(*k)
            return Layout("scene/X.csb", Group("root", Sprite("a", frame="f.png")), t)

        cases = [
            ("unknown kind", lambda: Node("Spritee", "a"), "unknown kind"),
            ("member of another kind", lambda: Layout("scene/X.csb", Group("root", Sprite("a", title="x"))).text(),
             "'title' is not a member of Sprite"),
            ("wrong type", lambda: Layout("scene/X.csb", Group("root", Sprite("a", position=(1, "2")))).text(),
             "'position' must be"),
            ("opacity out of range", lambda: Layout("scene/X.csb", Group("root", Sprite("a", opacity=300))).text(),
             "'opacity' must be"),
            ("frame and file", lambda: Layout("scene/X.csb", Group("root", Sprite("a", frame="x.png", file="y.png"))).text(),
             "not both"),
            ("nested layout without file", lambda: Layout("scene/X.csb", Group("root", LayoutRef("n"))).text(), "needs 'file'"),
            ("twin siblings", lambda: Layout("scene/X.csb", Group("root", Sprite("a"), Sprite("a"))).text(),
             "two children named 'a'"),
            ("track on a missing node", lambda: with_track("b", "position", [(0, (0, 0))]).text(), "no node named 'b'"),
            ("unknown property", lambda: with_track("a", "skew", [(0, 1)]).text(), "unknown property"),
            ("unknown ease", lambda: with_track("a", "rotation", [(0, 1, "wobble"), (5, 2)]).text(), "unknown ease"),
            ("keys not rising", lambda: with_track("a", "rotation", [(5, 1), (5, 2)]).text(), "rising order"),
            ("animation past the end", lambda: with_track("a", "rotation", [(0, 1), (5, 2)], [("normal", 0, 90)]).text(),
             "outside"),
            ("twin animations", lambda: with_track("a", "rotation", [(0, 1), (10, 2)], [("n", 0, 5), ("n", 2, 8)]).text(),
             "two animations named 'n'"),
            ("path not a layout", lambda: Layout("../scene/X.json", Group("root")).text(), "resource path ending in .csb"),
        ]
        for label, make, message in cases:
            with self.subTest(label):
                with self.assertRaisesRegex(LayoutError, message):
                    make()

    def test_a_timeline_for_another_files_tree_may_name_nodes_it_lacks(self):
        t = Timeline()
        t.track("body", "scale").key(0, 0.2, "backOut").key(12, [1, 1])
        doc = json.loads(Layout("elems/x.csb", Group("root"), t, external=True).text())
        self.assertEqual(doc["timeline"]["tracks"][0]["keys"][0]["value"], 0.2)


class RunLayoutsTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.res = os.path.join(self.dir, "resources")
        src = os.path.join(self.dir, "src", "images", "ui")
        os.makedirs(src)
        Image.new("RGBA", (4, 4), (255, 0, 0, 255)).save(os.path.join(src, "ok.png"))
        pack([os.path.join(self.dir, "src")], os.path.join(self.res, "images", "ui.plist"))

    def tearDown(self):
        shutil.rmtree(self.dir)

    def script(self, name, body):
        path = os.path.join(self.dir, "layouts", name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as out:
            out.write(textwrap.dedent(body))
        return path

    def test_writes_checks_and_detects_stale_files(self):
        script = self.script("scene/A.py", '''
            from layoutlib import Group, Layout, Sprite
            def build():
                return Layout("scene/A.csb", Group("root", Sprite("s", frame="images/ui/ok.png")))
            ''')
        self.assertEqual(run_layouts.run([script], self.res), ["scene/A.csb"])
        self.assertEqual(run_layouts.run([script], self.res, check_only=True), [])
        with open(os.path.join(self.res, "scene", "A.csb"), "a") as out:
            out.write(" ")
        self.assertEqual(run_layouts.run([script], self.res, check_only=True), ["scene/A.csb"])

    def test_refuses_unknown_frames_missing_files_and_two_writers_and_writes_nothing(self):
        good = self.script("scene/Good.py", '''
            from layoutlib import Group, Layout
            def build():
                return Layout("scene/Good.csb", Group("root"))
            ''')
        cases = [
            ("unknown frame", '''
                from layoutlib import Group, Layout, Sprite
                def build():
                    return Layout("scene/B.csb", Group("root", Sprite("s", frame="images/ui/nope.png")))
                ''', "unknown frame name 'images/ui/nope.png'"),
            ("missing file", '''
                from layoutlib import Group, Layout, Sprite
                def build():
                    return Layout("scene/B.csb", Group("root", Sprite("s", file="images/none.jpg")))
                ''', "missing file 'images/none.jpg'"),
            ("two writers", '''
                from layoutlib import Group, Layout
                def build():
                    return Layout("scene/Good.csb", Group("root"))
                ''', "made by both"),
            ("broken script", "def build(:\n", "SyntaxError"),
        ]
        for label, body, message in cases:
            with self.subTest(label):
                bad = self.script("scene/Bad.py", body)
                with self.assertRaisesRegex(LayoutError, message):
                    run_layouts.run([good, bad], self.res)
                self.assertFalse(os.path.exists(os.path.join(self.res, "scene")))


if __name__ == "__main__":
    unittest.main()


class ParticleDefTest(unittest.TestCase):
    def test_writes_the_numbers_and_texture_and_refuses_bad_values(self):
        from particlelib import ParticleDef
        text = ParticleDef("effects/smoke.plist", "images/game/effect/smoke.png", maxParticles=40,
                           particleLifespan=0.6, blendAdditive=1).text()
        self.assertIn("<key>maxParticles</key><integer>40</integer>", text)
        self.assertIn("<key>particleLifespan</key><real>0.6</real>", text)
        self.assertIn("<key>finishColorAlpha</key><integer>0</integer>", text)   # a default
        self.assertIn("<key>textureFileName</key><string>images/game/effect/smoke.png</string>", text)
        for label, kwargs, message in [
                ("unknown key", dict(maxParticles=4, speeed=3), "unknown particle key 'speeed'"),
                ("colour above 1", dict(maxParticles=4, startColorRed=255), "colour part 0..1"),
                ("no particles", dict(), "maxParticles must be"),
        ]:
            with self.subTest(label), self.assertRaisesRegex(LayoutError, message):
                ParticleDef("effects/x.plist", "images/game/effect/smoke.png", **kwargs).text()
