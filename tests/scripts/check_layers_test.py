#!/usr/bin/env python3
"""scripts/check-layers on tiny trees: each wrong-way include is caught, the
right-way ones and the allowed ones pass."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-layers"

# (file, include, caught)
CASES = [
    ("src/engine/scene/Node.cpp", "game/ui/UiManager.h", True),
    ("src/engine/tween/Tween.h", "app/Launcher.h", True),
    ("src/game/ui/UiManager.cpp", "app/CommandLine.h", True),
    ("src/game/grid/BubbleGridMover.cpp", "game/ui/UiManager.h", True),
    ("src/game/core/Events.h", "game/scenes/MainScene.h", True),
    ("src/game/bubbles/behaviours/Reactions.cpp", "game/fx/EffectsController.h", True),
    ("src/game/shooting/Cannon.cpp", "game/audio/SoundManager.h", True),
    ("src/game/level/Flow.cpp", "game/ads/AdsController.h", True),
    ("src/game/level/Flow.cpp", "game/render/ChangeSizeCamera.h", True),
    ("src/engine/scene/Node.cpp", "engine/core/Log.h", False),
    ("src/game/grid/BubbleGridMover.cpp", "game/core/EventDispatcher.h", False),
    ("src/game/ui/UiManager.cpp", "game/grid/BubbleGridManager.h", False),
    ("src/game/scenes/MainScene.cpp", "game/ui/UiManager.h", False),
    ("src/game/Game.cpp", "game/scenes/MainScene.h", False),
    ("src/app/Launcher.cpp", "game/Game.h", False),
    ("src/app/Launcher.cpp", "engine/scene/Node.h", False),
    ("src/game/grid/BubbleGridMover.cpp", "BubbleGridMover.h", False),
]


def run(root, allow=None):
    args = [sys.executable, str(CHECK), "--root", str(root)]
    if allow is not None:
        args += ["--allow", str(allow)]
    return subprocess.run(args, capture_output=True, text=True)


def tree(root, files):
    for path, text in files.items():
        target = root / path
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(text)


class CheckLayersTest(unittest.TestCase):
    def test_each_case(self):
        for path, include, caught in CASES:
            with self.subTest(path=path, include=include), tempfile.TemporaryDirectory() as tmp:
                root = pathlib.Path(tmp)
                tree(root, {path: f'#pragma once\n\n#include <vector>\n#include "{include}"\n'})
                result = run(root)
                self.assertEqual(result.returncode, 1 if caught else 0, result.stdout + result.stderr)
                if caught:
                    self.assertIn(f"{path}:4:", result.stderr)
                    self.assertIn(include, result.stderr)

    def test_every_wrong_include_is_listed_and_an_allowed_one_is_not(self):
        with tempfile.TemporaryDirectory() as tmp:
            root = pathlib.Path(tmp)
            tree(root, {
                "src/engine/res/Resources.cpp": '#include "engine/core/Log.h"\n#include "game/core/Constants.h"\n',
                "src/game/grid/Mover.cpp": '#include "game/ui/UiManager.h"\n  #  include "game/fx/Fx.h"\n',
                "scripts/layers-allowed.txt": "# a comment\n"
                                              "src/game/grid/Mover.cpp -> game/ui/UiManager.h  # waits on the popup\n",
            })
            result = run(root)
            self.assertEqual(result.returncode, 1)
            self.assertIn("src/engine/res/Resources.cpp:2: engine/ must not include game/", result.stderr)
            self.assertIn("src/game/grid/Mover.cpp:2:", result.stderr)
            self.assertNotIn("Mover.cpp:1:", result.stderr)
            self.assertIn("2 include(s)", result.stderr)

    def test_a_stale_allowed_arrow_is_noted_but_passes(self):
        with tempfile.TemporaryDirectory() as tmp:
            root = pathlib.Path(tmp)
            tree(root, {
                "src/game/grid/Mover.cpp": '#include "game/core/Bus.h"\n',
                "allowed.txt": "src/game/grid/Mover.cpp -> game/ui/UiManager.h  # gone since\n",
            })
            result = run(root, root / "allowed.txt")
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn("no longer included", result.stdout)

    def test_an_allowed_arrow_needs_a_reason(self):
        with tempfile.TemporaryDirectory() as tmp:
            root = pathlib.Path(tmp)
            tree(root, {
                "src/game/grid/Mover.cpp": '#include "game/ui/UiManager.h"\n',
                "scripts/layers-allowed.txt": "src/game/grid/Mover.cpp -> game/ui/UiManager.h\n",
            })
            result = run(root)
            self.assertEqual(result.returncode, 1)
            self.assertIn("needs its reason", result.stderr)

    def test_the_repository_itself_holds(self):
        result = run(CHECK.parents[1])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
