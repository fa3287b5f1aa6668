"""Tests of the generator badge: it stays on the cell's upper edge and its icons are far smaller than a piece."""

import os
import sys
import unittest

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, TOOLS)
sys.path.insert(0, os.path.join(TOOLS, "layouts"))

from art import board  # noqa: E402
import pieces  # noqa: E402

PIECE = 122  # a cell's and a piece frame's side; the piece's shape inside it is about 100


class GeneratorBadgeTest(unittest.TestCase):
    def setUp(self):
        picture = board.generator()
        self.box = picture.getchannel("A").getbbox()  # left, top, right, bottom in the 150-point part canvas
        centre = board.PART / 2
        # the tab in layout coordinates (origin at the cell's centre, y up)
        self.tab = (self.box[0] - centre, centre - self.box[3], self.box[2] - centre, centre - self.box[1])

    def test_the_tab_keeps_to_the_upper_edge(self):
        # within the upper sixth of the cell, and narrower than two thirds of it
        self.assertLessEqual(self.box[3] - board.LO, PIECE / 6, self.box)
        self.assertLessEqual(self.box[2] - self.box[0], PIECE * 2 / 3, self.box)

    def test_every_icon_is_tiny_and_inside_the_tab(self):
        layout = pieces.generator()
        icons = [n for n in layout.root.walk() if n.name in ("candy0", "candy1", "candy2")]
        self.assertEqual(len(icons), 3)
        for icon in icons:
            with self.subTest(icon.name):
                scale, (x, y) = icon.members["scale"], icon.members["position"]
                self.assertLessEqual(scale, 0.25)
                half = PIECE * scale * 0.82 / 2  # the drawn shape of the icon's piece picture
                left, bottom, right, top = self.tab
                self.assertTrue(left <= x - half and x + half <= right and bottom <= y - half and y + half <= top,
                                (icon.name, x, y, half, self.tab))


if __name__ == "__main__":
    unittest.main()
