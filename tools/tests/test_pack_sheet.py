"""Tests of the sheet packer: round trip through the plist, repeatable output, and refused input."""

import os
import shutil
import sys
import tempfile
import unittest

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, TOOLS)

from PIL import Image  # noqa: E402

from contact_sheet import frame_images  # noqa: E402
from pack_sheet import SheetError, pack, read_sheet  # noqa: E402


def read(path):
    with open(path, "rb") as source:
        return source.read()


def picture(path, size, box=None, colour=(200, 40, 60, 255)):
    """A transparent picture with a solid box (the whole picture when no box is given) and one odd pixel."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    image = Image.new("RGBA", size, (0, 0, 0, 0))
    x0, y0, x1, y1 = box or (0, 0, size[0], size[1])
    image.paste(Image.new("RGBA", (x1 - x0, y1 - y0), colour), (x0, y0))
    image.putpixel((x0, y0), (10, 250, 10, 255))
    image.save(path)
    return image


class PackSheetTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.src = os.path.join(self.dir, "src")
        self.out = os.path.join(self.dir, "out", "sheet.plist")
        self.sources = {
            "images/game/candy/simple_red.png": picture(os.path.join(self.src, "images/game/candy/simple_red.png"), (122, 122)),
            "images/game/candy/nut1.png": picture(os.path.join(self.src, "images/game/candy/nut1.png"), (122, 122),
                                                  (30, 10, 100, 60), (90, 60, 20, 255)),
            "images/ui/bar.png": picture(os.path.join(self.src, "images/ui/bar.png"), (300, 20)),
        }

    def tearDown(self):
        shutil.rmtree(self.dir)

    def test_frames_come_back_as_drawn_with_names_from_their_paths(self):
        for trim in (False, True):
            with self.subTest(trim=trim):
                pack([self.src], self.out, trim=trim)
                frames, texture, size = read_sheet(self.out)
                self.assertEqual(sorted(frames), sorted(self.sources))
                self.assertTrue(all(s & (s - 1) == 0 for s in size), size)
                rebuilt = frame_images(self.out)
                for name, source in self.sources.items():
                    self.assertEqual(list(rebuilt[name].getdata()), list(source.getdata()), name)
                rects = [f["rect"] for f in frames.values()]
                for i, (x, y, w, h) in enumerate(rects):
                    self.assertTrue(x >= 1 and y >= 1 and x + w < size[0] and y + h < size[1])
                    for (x2, y2, w2, h2) in rects[i + 1:]:
                        self.assertTrue(x + w <= x2 or x2 + w2 <= x or y + h <= y2 or y2 + h2 <= y, "overlap")

    def test_trimmed_frame_keeps_source_size_and_centre_offset(self):
        pack([self.src], self.out, trim=True)
        frames, _, _ = read_sheet(self.out)
        nut = frames["images/game/candy/nut1.png"]
        self.assertEqual(nut["rect"][2:], [70, 50])
        self.assertEqual(nut["sourceSize"], [122, 122])
        self.assertEqual(nut["offset"], [4, 26])      # box centre (65, 35) against (61, 61), y up

    def test_same_input_gives_same_bytes(self):
        pack([self.src], self.out)
        first = [read(self.out), read(self.out[:-6] + ".png")]
        pack([self.src], self.out)
        self.assertEqual(first, [read(self.out), read(self.out[:-6] + ".png")])

    def test_bad_input_is_refused_and_nothing_is_written(self):
        other = os.path.join(self.dir, "other")
        picture(os.path.join(other, "images/game/candy/simple_red.png"), (10, 10))
        odd = os.path.join(self.dir, "odd")
        picture(os.path.join(odd, "images/bad name.png"), (10, 10))
        big = os.path.join(self.dir, "big")
        picture(os.path.join(big, "images/huge.png"), (300, 40))
        cases = [
            ("duplicate name", dict(source_dirs=[self.src, other]), "duplicate frame name"),
            ("unknown name", dict(source_dirs=[self.src], names=["images/ui/bar.png", "images/game/candy/nut1.png"]),
             "unknown frame name"),
            ("listed name without picture", dict(source_dirs=[self.src], names=list(self.sources) + ["images/x.png"]),
             "no picture"),
            ("bad frame name", dict(source_dirs=[odd]), "bad frame name"),
            ("larger than the atlas", dict(source_dirs=[big], max_size=256), "larger than the 256x256 atlas"),
        ]
        for label, kwargs, message in cases:
            with self.subTest(label):
                with self.assertRaisesRegex(SheetError, message):
                    pack(plist_path=self.out, **kwargs)
                self.assertFalse(os.path.exists(os.path.dirname(self.out)) and os.listdir(os.path.dirname(self.out)))

    def test_failed_pack_leaves_the_previous_sheet_untouched(self):
        pack([self.src], self.out)
        before = read(self.out)
        with self.assertRaises(SheetError):
            pack([self.src], self.out, names=["images/ui/bar.png"])
        self.assertEqual(read(self.out), before)
        self.assertEqual(sorted(os.listdir(os.path.dirname(self.out))), ["sheet.plist", "sheet.png"])


if __name__ == "__main__":
    unittest.main()
