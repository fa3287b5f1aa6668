"""Tests of the layer check on small trees written by the test."""

import os
import sys
import tempfile
import unittest

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, TOOLS)

import check_layers  # noqa: E402


def write(root, path, text=""):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as out:
        out.write(text)


class CheckLayersTest(unittest.TestCase):
    def tree(self, files):
        root = tempfile.mkdtemp()
        self.addCleanup(lambda: __import__("shutil").rmtree(root))
        for path, text in files.items():
            write(root, path, text)
        return root

    def test_includes_downwards_pass_and_upwards_fail(self):
        root = self.tree({
            "engine/core/Log.h": "",
            "framework/Util.h": '#include "engine/core/Log.h"\n',
            "match/Board.h": '#include "framework/Util.h"\n#include "play/board/MatchGameLayer.h"\n',
            "play/board/MatchGameLayer.h": '#include "play/screen/GamePlayScene.h"\n',
            "play/screen/GamePlayScene.h": '#include "play/board/MatchGameLayer.h"\n#include <vector>\n',
            "engine/scene/Node.h": '#include "framework/Util.h"\n#include "rapidjson/document.h"\n',
        })
        problems = check_layers.check(root)
        self.assertEqual(sorted(p.split(":")[0] for p in problems),
                         ["engine/scene/Node.h", "match/Board.h", "play/board/MatchGameLayer.h"])
        self.assertTrue(any("may not include play/board/MatchGameLayer.h" in p for p in problems))

    def test_engine_modules_include_only_the_modules_below_them(self):
        root = self.tree({
            "engine/core/Ref.h": "",
            "engine/scene.h": '#include "engine/scene/Node.h"\n',
            "engine/action.h": "",
            "engine/action/ActionManager.h": '#include "engine/scene/NodeHooks.h"\n',
            "engine/input/EventDispatcher.h": '#include "engine/scene/NodeHooks.h"\n',
            "engine/scene/NodeHooks.h": '#include "engine/core/Ref.h"\n',
            "engine/scene/Node.cpp": '#include "engine/scene/NodeHooks.h"\n#include "engine/action/ActionManager.h"\n'
                                     '#include "engine/input/EventDispatcher.h"\n#include "engine/action.h"\n',
            "engine/scene/Node.h": '#include "engine/core/Ref.h"\n',
            "engine/ui/Widget.h": '#include "engine/scene.h"\n#include "engine/input/EventDispatcher.h"\n',
            "engine/director/Director.cpp": '#include "engine/action/ActionManager.h"\n',
        })
        problems = check_layers.check(root)
        self.assertEqual([p.split(":", 2)[2].strip() for p in problems],
                         ["engine/scene may not include engine/action/ActionManager.h",
                          "engine/scene may not include engine/input/EventDispatcher.h",
                          "engine/scene may not include engine/action.h"])

    def test_the_shipped_tree_keeps_to_its_layers(self):
        self.assertEqual(check_layers.check(check_layers.REPO), [])


if __name__ == "__main__":
    unittest.main()
