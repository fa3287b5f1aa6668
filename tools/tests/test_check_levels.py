"""Tests of the level checker: the shipped levels pass, and each kind of broken level is named."""

import contextlib
import copy
import io
import json
import os
import sys
import tempfile
import unittest

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, TOOLS)

import check_levels  # noqa: E402

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures", "check_levels")


def small_level():
    """A 4 x 4 board, red goal, one scripted swap that lines up three reds in row 2."""
    cells = [(r, c) for r in range(4) for c in range(4)]
    return {
        "mode": 0, "movecount": 10, "targets": [{"target": 1, "count": 5}], "scores": [100, 200, 300],
        "color": 31, "boards": [{"startRow": 0, "startCol": 0, "rows": 4, "cols": 4, "link": 0}],
        "map": [v for r, c in cells for v in (r, c, 1)],
        "layout": [2, 0, 0x201, 2, 1, 0x101, 2, 2, 0x101, 2, 3, 0x301, 3, 3, 0x101],
        "generators": [v for c in range(4) for v in (0, c, 7, 0)],
        "tutorials": [{"num": [1, 1, 2, 3, 3, 3], "key": "Swipe up"}],
    }


def set_cell(level, key, row, col, code):
    values = level[key]
    for i in range(0, len(values), 3):
        if values[i] == row and values[i + 1] == col:
            values[i + 2] = code
            return
    values += [row, col, code]


def check(level):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "1.txt")
        with open(path, "w") as out:
            json.dump(level, out)
        report = check_levels.check_level(path, "level/1.txt")
    return report.errors, report.warnings


class CheckLevelsTest(unittest.TestCase):
    def test_shipped_levels_have_no_error(self):
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            code = check_levels.main([])
        self.assertEqual(code, 0, out.getvalue())
        self.assertIn("60 level files, 0 errors", out.getvalue())

    def test_the_small_level_is_sound(self):
        self.assertEqual(check(small_level()), ([], []))

    def test_each_fault_is_named(self):
        def two_boards(level):
            level["boards"].append({"startRow": 4, "startCol": 0, "rows": 2, "cols": 4, "link": 0})
            level["map"] += [v for r in (4, 5) for c in range(4) for v in (r, c, 1)]

        def walls_across_the_board(level):
            for c in range(4):
                set_cell(level, "map", 1, c, 1 | 1 << 24)

        cases = [
            ("three goals", lambda lv: lv["targets"].extend([{"target": 2, "count": 3}] * 2), "only the first 2"),
            ("goal colour not in play", lambda lv: lv["targets"].__setitem__(0, {"target": 6, "count": 3}),
             "colour 6: that colour is not in play"),
            ("more apples asked for than placed",
             lambda lv: (lv["targets"].append({"target": 12, "count": 2}), set_cell(lv, "layout", 0, 0, 7)),
             "asks for 2 apples, but the level places only 1"),
            ("scores not ascending", lambda lv: lv.__setitem__("scores", [300, 200, 100]), "strictly ascending"),
            ("region too large", lambda lv: lv["boards"][0].update(rows=11), "outside 1 x 1 .. 10 x 9"),
            ("region off the grid", lambda lv: lv["boards"][0].update(startRow=38), "leaves the 40 x 40 grid"),
            ("gravity code", lambda lv: set_cell(lv, "map", 1, 1, 1 | 3 << 20), "gravity 3 is none of"),
            ("map cell off every board", lambda lv: lv["map"].extend([9, 9, 1]), "outside every board region"),
            ("second board never played", two_boards, "later boards are never played"),
            ("link not set", two_boards, 'its "link" must be 1'),
            ("cells never refilled", walls_across_the_board, "never refilled"),
            ("entry without record", lambda lv: lv.__setitem__("generators", lv["generators"][4:]),
             "entry cell (0, 0) has no \"generators\" record"),
            ("generator mid-board", lambda lv: lv["generators"].extend([2, 0, 7, 1, 4]), "is no entry cell"),
            ("ready-made match", lambda lv: set_cell(lv, "layout", 2, 0, 0x101), "ready-made match of colour 1"),
            ("swap without match", lambda lv: lv["tutorials"][0].update(num=[1, 1, 2, 0, 3, 0]),
             "fixed colour or be a special"),
            ("scripted move later", lambda lv: lv["tutorials"].insert(0, {"num": [0, 1], "key": "Hi"}),
             "after the first turn"),
            ("portal without partner", lambda lv: set_cell(lv, "map", 3, 0, 1 | 5 << 4), "has no partner"),
        ]
        for name, breaks, expected in cases:
            with self.subTest(name):
                level = copy.deepcopy(small_level())
                breaks(level)
                errors, _ = check(level)
                self.assertTrue(any(expected in e for e in errors), errors)

    def test_a_random_piece_that_lengthens_the_scripted_match_is_named(self):
        """The cell right of the swap's target is random: a red piece there makes four in a row and a line piece
        where the text asks for three. A fixed colour in that cell mends it."""
        with open(os.path.join(FIXTURES, "tutorial_four_in_a_row.txt")) as source:
            level = json.load(source)
        errors, _ = check(level)
        self.assertEqual(len(errors), 1, errors)
        self.assertIn("the scripted swap (3, 3) <-> (2, 3) makes a line piece of 4 pieces where its text asks for a "
                      "plain match when the random piece at (2, 4) starts as colour 1", errors[0])
        set_cell(level, "layout", 2, 4, 0x401)
        self.assertEqual(check(level), ([], []))

    def test_a_scripted_swap_makes_exactly_the_match_its_step_shows(self):
        def cells_of_the_match(level):
            level["tutorials"][0]["num"] = [1, 1, 3, 3, 2, 1, 2, 2, 2, 3]

        def green_run_below(level):
            for col, code in ((0, 0x401), (1, 0x301), (2, 0x301)):
                set_cell(level, "layout", 3, col, code)

        sound = [
            ("the step names the match's cells", cells_of_the_match),
            ("a timebomb is no bomb", lambda lv: lv["tutorials"][0].update(key="Swipe up beside the timebomb")),
        ]
        for name, changes in sound:
            with self.subTest(name):
                level = copy.deepcopy(small_level())
                changes(level)
                self.assertEqual(check(level), ([], []))
        faults = [
            ("the piece swapped away matches too", green_run_below, "makes two matches"),
            ("a special the text does not name",
             lambda lv: (set_cell(lv, "layout", 0, 3, 0x101), set_cell(lv, "layout", 1, 3, 0x101)),
             "makes a bomb of 5 pieces where its text asks for a plain match"),
            ("the special the text names is not made", lambda lv: lv["tutorials"][0].update(key="Make a bomb"),
             "makes a plain match of 3 pieces where its text asks for a bomb"),
            ("a random piece joins the step's match",
             lambda lv: (cells_of_the_match(lv), set_cell(lv, "layout", 1, 3, 0x101)),
             "not the step's cells when the random piece at"),
        ]
        for name, breaks, expected in faults:
            with self.subTest(name):
                level = copy.deepcopy(small_level())
                breaks(level)
                errors, _ = check(level)
                self.assertTrue(any(expected in e for e in errors), errors)

    def test_a_broken_file_and_a_missing_level(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "level"))
            with open(os.path.join(root, "level", "levels.txt"), "w") as out:
                out.write('{"levels": [{}, {}]}')
            with open(os.path.join(root, "level", "1.txt"), "w") as out:
                out.write('{"movecount": 3,')
            reports = check_levels.check_all(root)
        self.assertEqual([r.name for r in reports], ["level/levels.txt", "level/1.txt", "level/2.txt"])
        self.assertIn("cannot be read as JSON", reports[1].errors[0])
        self.assertIn("missing", reports[2].errors[0])


if __name__ == "__main__":
    unittest.main()
