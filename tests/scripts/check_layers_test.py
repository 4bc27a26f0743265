#!/usr/bin/env python3
"""The layer check against small source trees written for each case."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "check-layers.py")


def run(files, *flags):
    """Writes files (path under src/ -> text) into a fresh tree and runs the check on it."""
    with tempfile.TemporaryDirectory() as root:
        src = os.path.join(root, "src")
        for path, text in files.items():
            full = os.path.join(src, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        r = subprocess.run([sys.executable, SCRIPT, "--src", src, *flags], cwd=root,
                           capture_output=True, text=True)
        return r.returncode, r.stdout


# Headers every case can include.
BASE = {
    "engine/core/Object.h": "",
    "engine/ui/Image.h": '#include "engine/core/Object.h"\n',
    "platform/Service.h": "",
    "progress/Score.h": "",
    "services/Sound.h": "",
    "core/Board.h": "",
    "ui/Popup.h": "",
    "tutorial/Steps.h": "",
    "ads/Ads.h": "",
    "devtools/Overlay.h": "",
    "startup/Splash.h": "",
    "content/Scene.h": "",
    "app/App.h": "",
}


class LayerCheckTest(unittest.TestCase):
    def test_each_kind_of_include(self):
        # (file, its text, the breach expected or None)
        cases = [
            ("core/A.cpp", '#include "progress/Score.h"\n', None),
            ("core/A.cpp", '#include "engine/ui/Image.h"\n', None),
            ("app/A.cpp", '#include "content/Scene.h"\n#include "core/Board.h"\n', None),
            ("progress/A.cpp", '#include "services/Sound.h"\n', None),
            ("core/A.cpp", "#include <vector>\n#include <SDL2/SDL.h>\n", None),
            ("core/A.cpp", '// #include "ui/Popup.h"\n/*\n#include "ui/Popup.h"\n*/\n', None),
            ("core/A.cpp", '#include "Board.h"\n', None),
            ("core/A.cpp", '\n#include "ui/Popup.h"\n',
             "src/core/A.cpp:2: core includes ui/Popup.h (layer 5 popups above layer 4 match)"),
            ("engine/core/A.cpp", '#include "platform/Service.h"\n',
             "src/engine/core/A.cpp:1: engine includes platform/Service.h "
             "(layer 1 platform above layer 0 engine)"),
            ("services/A.cpp", '#include "progress/Score.h"\n',
             "src/services/A.cpp:1: services includes progress/Score.h "
             "(layer 3 progress above layer 2 services)"),
            ("tutorial/A.cpp", '#include "ads/Ads.h"\n',
             "src/tutorial/A.cpp:1: tutorial includes ads/Ads.h "
             "(sideways in layer 6 systems; not in SIDEWAYS_ALLOWED)"),
            ("sim/A.cpp", '#include "core/Board.h"\n#include "ui/Popup.h"\n', None),
            ("core/A.cpp", '#include "devtools/Overlay.h"\n',
             "src/core/A.cpp:1: core includes devtools/Overlay.h "
             "(layer 6 systems above layer 4 match)"),
            ("startup/A.cpp", '#  include <content/Scene.h>\n',
             "src/startup/A.cpp:1: startup includes content/Scene.h "
             "(layer 8 content above layer 7 start-up)"),
            ("progress/A.cpp", '#include "../ui/Popup.h"\n',
             "src/progress/A.cpp:1: progress includes ui/Popup.h "
             "(layer 5 popups above layer 3 progress)"),
            ("core/A.cpp", '#include "core/Gone.h"\n',
             "src/core/A.cpp:1: core includes core/Gone.h, which is no file under src/"),
            ("extras/A.cpp", '#include "core/Board.h"\n',
             "src/extras/A.cpp:1: extras is in no layer (add it to LAYERS in "
             "scripts/check-layers.py)"),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path, text=text):
                code, out = run({**BASE, path: text})
                self.assertEqual(out, expected + "\n" if expected else "")
                self.assertEqual(code, 1 if expected else 0)

    def test_stats_count_sideways_pairs_and_cycles(self):
        tree = {
            **BASE,
            "core/Board.cpp": '#include "core/Board.h"\n#include "progress/Score.h"\n'
                              '#include "progress/Score.h"\n',
            "progress/Score.cpp": '#include "progress/Score.h"\n#include "core/Board.h"\n',
            "ui/Popup.cpp": '#include "core/Board.h"\n#include "engine/core/Object.h"\n',
            "content/Scene.cpp": '#include "ui/Popup.h"\n',
        }
        code, out = run(tree, "--stats")
        self.assertEqual(code, 0)
        self.assertIn("includes between distinct game folders", out)
        lines = out.splitlines()
        self.assertTrue(lines[0].endswith(": 4"), lines[0])
        self.assertIn("folder pairs that include each other both ways: 1", out)
        self.assertIn("  core <-> progress: 2 / 1", out)
        self.assertIn("includes against the layer order: 1", out)
        self.assertIn("  progress -> core: 1", out)
        self.assertIn("include cycles (a header and its source as one unit): 1", out)
        self.assertIn("  2 units: core/Board, progress/Score", out)


if __name__ == "__main__":
    unittest.main()
