#!/usr/bin/env python3
"""The include folders each library exports: a layer reaches its own headers
and those below it, and the compiler finds nothing above it.

Run by ctest with the compiler and, per layer, the folders its target exports:
  layer_includes_test.py CXX engine=DIR[|DIR...] game=DIR[|DIR...] app=DIR[|DIR...]
"""

import subprocess
import sys
import tempfile
import unittest

# (layer, header, reachable): each layer sees its own headers and, through
# the libraries it links, those below it; never those above.
CASES = [
    ("engine", "engine/core/Vec2.h", True),
    ("engine", "engine/scene/Node.h", True),
    ("engine", "game/Game.h", False),
    ("engine", "game/BuildSettings.h", False),
    ("engine", "app/Launcher.h", False),
    ("game", "game/Game.h", True),
    ("game", "game/BuildSettings.h", True),
    ("game", "engine/core/Vec2.h", True),
    ("game", "app/Launcher.h", False),
    ("app", "app/Launcher.h", True),
    ("app", "game/Game.h", True),
    ("app", "engine/core/Vec2.h", True),
]

# What each layer sees: its own folders and those of the layers it links.
BELOW = {"engine": ["engine"], "game": ["game", "engine"], "app": ["app", "game", "engine"]}


class LayerIncludesTest(unittest.TestCase):
    cxx = None
    exported = {}

    def reachable(self, layer, header):
        dirs = [d for lib in BELOW[layer] for d in self.exported[lib]]
        probe = f'#if !__has_include("{header}")\n#error not reachable\n#endif\n'
        with tempfile.NamedTemporaryFile("w", suffix=".cpp") as source:
            source.write(probe)
            source.flush()
            args = [self.cxx, "-std=c++20", "-fsyntax-only", *[f"-I{d}" for d in dirs], source.name]
            return subprocess.run(args, capture_output=True, text=True).returncode == 0

    def test_each_layer_sees_itself_and_below_only(self):
        for layer, header, reachable in CASES:
            with self.subTest(layer=layer, header=header):
                self.assertEqual(self.reachable(layer, header), reachable)


def main():
    LayerIncludesTest.cxx = sys.argv[1]
    for arg in sys.argv[2:]:
        layer, _, dirs = arg.partition("=")
        LayerIncludesTest.exported[layer] = [d for d in dirs.split("|") if d]
    unittest.main(argv=sys.argv[:1])


if __name__ == "__main__":
    main()
