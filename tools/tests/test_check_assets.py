"""Tests of the asset checker on a small fixture tree (tools/tests/fixtures/check_assets)."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, TOOLS)

import check_assets  # noqa: E402

FIXTURE = os.path.join(TOOLS, "tests", "fixtures", "check_assets")


def run(*args):
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        code = check_assets.main(["--root", FIXTURE, *args])
    return code, out.getvalue()


class CheckAssetsTest(unittest.TestCase):
    def test_reports_exactly_what_the_fixture_lacks(self):
        named, missing = check_assets.check(FIXTURE, os.path.join(FIXTURE, "resources"))
        self.assertEqual(sorted({(kind, name) for kind, name, _ in missing}), [
            ("file", "sounds/missing.ogg"),
            ("frame or file", "images/game/candy/nut1.png"),
            ("frame or file", "images/game/candy/nut3.png"),
            ("frame or file", "images/game/candy/simple_blue.png"),
            ("node", "logo_missing"),
        ])
        names = {name for _, name, _ in named}
        self.assertIn("images/game/candy/nut2.png", names)          # a %d pattern, expanded
        self.assertIn("images/sheet.plist", names)                  # named in a header
        self.assertIn("rooms/%s/room.json", names)                  # listed, not expanded
        self.assertNotIn("sounds/commented.ogg", names)             # inside a comment

    def test_exit_code_follows_the_allow_list(self):
        code, text = run("--no-allow")
        self.assertEqual(code, 1)
        self.assertIn("missing node: logo_missing", text)
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as allow:
            allow.write("# known gaps\nsounds/missing.ogg\nimages/game/candy/*\nnode:logo_missing\nsounds/old.ogg\n")
        try:
            code, text = run("--allow", allow.name)
            self.assertEqual(code, 0, text)
            self.assertIn("allow-list entry no longer needed: sounds/old.ogg", text)
            with open(allow.name, "w") as partial:
                partial.write("sounds/missing.ogg\n")
            code, text = run("--allow", partial.name)
            self.assertEqual(code, 1)
            self.assertNotIn("missing file: sounds/missing.ogg", text)
        finally:
            os.remove(allow.name)


if __name__ == "__main__":
    unittest.main()
