#!/usr/bin/env python3
"""tools/check-layers on scratch trees: each planted include against the order is named as
file:line with the rule it breaks, and a tree that keeps the order passes.

Usage: check_layers_test.py PATH_TO_CHECK_LAYERS
"""

import os
import subprocess
import sys
import tempfile

CHECK = sys.argv[1]

# Files every scratch tree has, all keeping the order.
CLEAN = {
    "engine/core/Vec2.h": "// Value type.\n#pragma once\n#include <cmath>\n",
    "engine/platform/GLView.h": '#pragma once\n#include "engine/core/Vec2.h"\n',
    "engine/base/Node.h": '#pragma once\n#include "engine/platform/GLView.h"\n',
    "engine/base/Director.cpp": '#include "engine/renderer/Renderer.h"\n',  # allowed, with reason
    "engine/nodes/Menu.h": '#pragma once\n#include "engine/base/Node.h"\n',
    "game/puzzle/BoardGrid.h": "#pragma once\n#include <vector>\n",
    "game/shell/ShellState.h": '#pragma once\n#include "game/puzzle/BoardGrid.h"\n',
    "game/screens/TopLayer.h": '#pragma once\n#include "game/shell/ShellState.h"\n',
    "game/app/AppDelegate.cpp": '#include "game/screens/TopLayer.h"\n',
    "tests/engine/base/NodeTest.cpp": '#include "tests/harness/TestHarness.h"\n',
    "bench/idle/main.cpp": '#include "game/screens/TopLayer.h"\n',
}

# (what, file, its text, the offending include's line, the words the report must hold)
PLANTED = [
    ("a node header in base", "engine/base/Planted.cpp",
     '#include "engine/base/Node.h"\n#include "engine/nodes/Menu.h"\n', 2,
     "engine/base may include only"),
    ("a screen in base", "engine/base/Planted.h",
     '#pragma once\n#include "game/screens/TopLayer.h"\n', 2, "engine/base may include only"),
    ("the scene graph in the platform", "engine/platform/Planted.cpp",
     '#include "engine/base/Node.h"\n', 1, "engine/platform may include only"),
    ("GL in the puzzle rules", "game/puzzle/Planted.cpp", "#include <GL/gl.h>\n", 1,
     "game/puzzle may include only game/puzzle"),
    ("the engine in the puzzle rules", "game/puzzle/Planted.h",
     '#pragma once\n\n#include "engine/core/Vec2.h"\n', 3, "game/puzzle may include only game/puzzle"),
    ("a screen in the shell", "game/shell/Planted.cpp", '#include "game/screens/TopLayer.h"\n', 1,
     "game/shell may include only"),
    ("the game in an engine test", "tests/engine/base/Planted.cpp",
     '#include "game/shell/ShellState.h"\n', 1, "tests/engine may include only"),
    ("a test in a benchmark", "bench/idle/Planted.cpp", '#include "tests/harness/TestHarness.h"\n',
     1, "bench may include only"),
    ("the desktop's half in a screen", "game/screens/Planted.cpp",
     '#include "engine/platform/desktop/Mp3Decoder.h"\n', 1,
     "only engine/platform/desktop itself includes its files"),
    ("the page's half in the desktop's", "engine/platform/desktop/Planted.cpp",
     '#include "engine/platform/web/PageLoop.h"\n', 1,
     "only engine/platform/web itself includes its files"),
    ("a platform library in the renderer", "engine/renderer/Planted.cpp",
     "#include <GLES2/gl2.h>\n", 1, "only engine/platform reaches the platforms' libraries"),
    ("Emscripten in a screen", "game/screens/Planted.cpp", "#include <emscripten.h>\n", 1,
     "only engine/platform reaches the platforms' libraries"),
]

# (what, file, its text, the offending line, the words the report must hold): lines that are no
# include.
PLANTED_LINES = [
    ("a platform test in the engine", "engine/nodes/Planted.cpp",
     "int x;\n#ifdef __EMSCRIPTEN__\nint y;\n#endif\n", 2,
     "only engine/platform may ask which platform"),
]


def make_tree(root, extra):
    for path, text in list(CLEAN.items()) + extra:
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)


def run(root):
    result = subprocess.run([CHECK], cwd=root, capture_output=True, text=True)
    return result.returncode, result.stdout


def main():
    failures = []
    with tempfile.TemporaryDirectory() as root:
        make_tree(root, [])
        status, output = run(root)
        if status != 0:
            failures.append("clean tree: exit %d, output:\n%s" % (status, output))
    for what, path, text, line, words in PLANTED:
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, [(path, text)])
            status, output = run(root)
            where = "%s:%d: includes " % (path, line)
            lines = [l for l in output.splitlines() if l.startswith(where)]
            if status == 0:
                failures.append("%s: passed (exit 0)" % what)
            elif len(output.splitlines()) != 1 or not lines or words not in lines[0]:
                failures.append("%s: expected one line %r ... %r, got:\n%s"
                                % (what, where, words, output))
    for what, path, text, line, words in PLANTED_LINES:
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, [(path, text)])
            status, output = run(root)
            where = "%s:%d: " % (path, line)
            lines = [l for l in output.splitlines() if l.startswith(where)]
            if status == 0:
                failures.append("%s: passed (exit 0)" % what)
            elif len(output.splitlines()) != 1 or not lines or words not in lines[0]:
                failures.append("%s: expected one line %r ... %r, got:\n%s"
                                % (what, where, words, output))
    for failure in failures:
        print("FAIL " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
