#!/usr/bin/env python3
"""tools/check-layers on small made-up trees: what it lets through, what it names, and how it
refuses a picture it cannot use."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check-layers")

PICTURE = """# src

## Layers

```
top                 # the top layer
mid   side          # two folders side by side
mid/core            # a folder inside mid, below it
base
```
"""


class CheckLayers(unittest.TestCase):
    def tree(self, files, readme=PICTURE):
        root = tempfile.mkdtemp(prefix="check-layers-")
        self.addCleanup(subprocess.run, ["rm", "-rf", root])
        files = dict(files)
        if readme is not None:
            files["src/README.md"] = readme
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        return root

    def run_on(self, root, *extra):
        r = subprocess.run([sys.executable, SCRIPT, "--root", root, *extra], capture_output=True, text=True)
        return r.returncode, r.stdout, r.stderr

    BASE = {
        "src/base/B.h": "#pragma once\n#include <vector>\n",
        "src/mid/core/C.h": '#include "base/B.h"\n',
        "src/mid/M.h": '#include "mid/core/C.h"\n',
        "src/mid/sub/S.cpp": '#include "mid/M.h"\n#include "base/B.h"\n',
        "src/side/D.h": '#include "base/B.h"\n',
        "src/top/T.cpp": '#include "mid/M.h"\n#include "side/D.h"\n#include "SDL.h"\n#include "top/T.h"\n',
        "CMakeLists.txt": "crease_module(base)\ncrease_module(mid DEPS base)  # a comment\ncrease_module(top DEPS mid side base)\n",
    }

    def test_downward_includes_and_links_pass(self):
        rc, out, err = self.run_on(self.tree(self.BASE))
        self.assertEqual((rc, out), (0, ""), err)

    def test_each_wrong_way_include_is_named_by_file_and_line(self):
        cases = [
            # (file, its text, the line that must be reported)
            ("src/base/B.h", '#pragma once\n\n#include "top/T.cpp"\n', "src/base/B.h:3: includes top/T.cpp: top is above it"),
            ("src/mid/core/C.h", '#include "mid/M.h"\n', "src/mid/core/C.h:1: includes mid/M.h: mid is above it"),
            ("src/side/D.h", '// x\n#  include "mid/M.h"\n', "src/side/D.h:2: includes mid/M.h: mid is on the same line"),
            ("src/mid/sub/S.cpp", '#include "side/D.h"\n', "src/mid/sub/S.cpp:1: includes side/D.h: side is on the same line"),
            # the system's own headers, outside src/engine and src/platform
            ("src/top/T.cpp", '#include <cstdio>\n#include <sys/mman.h>\n', "src/top/T.cpp:2: includes <sys/mman.h>, a POSIX header"),
            ("src/base/B.h", '#pragma once\n  #  include <unistd.h>\n', "src/base/B.h:2: includes <unistd.h>, a POSIX header"),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path):
                rc, out, _ = self.run_on(self.tree({**self.BASE, path: text}))
                self.assertEqual(rc, 1)
                self.assertIn(expected, out)
                self.assertEqual(len(out.splitlines()), 1, out)

    def test_posix_headers_are_let_through_in_the_engine_and_the_platform_alone(self):
        readme = PICTURE.replace("base\n", "base\nengine  platform\n")
        files = {**self.BASE, "src/engine/F.cpp": "#include <fcntl.h>\n#include <linux/magic.h>\n",
                 "src/platform/P.cpp": "#include <pthread.h>\n", "src/base/C.cpp": "#include <csignal>\n#include <SDL.h>\n"}
        rc, out, err = self.run_on(self.tree(files, readme=readme))
        self.assertEqual((rc, out), (0, ""), err)

    def test_a_module_link_that_points_up_or_sideways_is_named(self):
        cmake = "crease_module(base DEPS top)\n\ncrease_module(mid DEPS base side)\n"
        rc, out, _ = self.run_on(self.tree({**self.BASE, "CMakeLists.txt": cmake}))
        self.assertEqual(rc, 1)
        self.assertIn("CMakeLists.txt:1: module base links top", out)
        self.assertIn("CMakeLists.txt:3: module mid links side", out)
        self.assertEqual(len(out.splitlines()), 2, out)

    def test_a_picture_it_cannot_use_stops_it_with_two(self):
        cases = [
            ("no picture", "# src\n\nNo layers here.\n", "no fenced layer picture"),
            ("a folder left out", PICTURE.replace("side", ""), "leaves out src/side"),
            ("a folder twice", PICTURE.replace("base\n", "base  top\n"), "top stands on two lines"),
        ]
        for name, readme, expected in cases:
            with self.subTest(name):
                rc, _, err = self.run_on(self.tree(self.BASE, readme=readme))
                self.assertEqual(rc, 2)
                self.assertIn(expected, err)

    ALONE = PICTURE + "\n## Headers that stand alone\n\n```\nmid\n```\n"

    def test_a_standalone_folders_headers_include_only_what_lies_below(self):
        # mid/M.h stands for one actor, mid/sub/A.* for another; mid/core is what they share.
        # mid/Plain.h includes nothing of the project: any header may include it.
        files = {**self.BASE, "src/mid/sub/A.h": '#include "mid/core/C.h"\n#include "mid/Plain.h"\n',
                 "src/mid/sub/A.cpp": '#include "mid/sub/A.h"\n#include "mid/M.h"\n',
                 "src/mid/Plain.h": "#include <vector>\n"}
        rc, out, err = self.run_on(self.tree(files, readme=self.ALONE))
        self.assertEqual((rc, out), (0, ""), err)
        cases = [
            ("src/mid/sub/A.h", '#pragma once\n#include "mid/M.h"\n', "src/mid/sub/A.h:2: includes mid/M.h"),
            ("src/mid/sub/A.h", '#include "mid/Plain.h"\n#include "mid/M.h"\n', "src/mid/sub/A.h:2: includes mid/M.h"),
            ("src/mid/M.h", '#include "mid/sub/A.h"\n', "src/mid/M.h:1: includes mid/sub/A.h"),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path):
                rc, out, _ = self.run_on(self.tree({**files, path: text}, readme=self.ALONE))
                self.assertEqual(rc, 1)
                self.assertIn(expected, out)
                self.assertIn("stand alone", out)
                self.assertEqual(len(out.splitlines()), 1, out)
        # Without the block the same header passes: the rule holds only where it is written.
        rc, out, _ = self.run_on(self.tree({**files, "src/mid/sub/A.h": '#include "mid/M.h"\n'}))
        self.assertEqual((rc, out), (0, ""))
        rc, _, err = self.run_on(self.tree(self.BASE, readme=self.ALONE.replace("```\nmid\n", "```\nnowhere\n")))
        self.assertEqual(rc, 2)
        self.assertIn("nowhere", err)

    LITTLE = PICTURE + "\n## Folders that use little\n\n```\nmid/core   base/B.h\n```\n"

    def test_a_folder_that_uses_little_includes_only_what_its_line_names(self):
        files = {**self.BASE, "src/base/Clock.h": "#pragma once\n",
                 "src/mid/core/C.cpp": '#include "mid/core/C.h"\n#include "base/B.h"\n'}
        rc, out, err = self.run_on(self.tree(files, readme=self.LITTLE))
        self.assertEqual((rc, out), (0, ""), err)
        bad = {**files, "src/mid/core/C.cpp": '#include "mid/core/C.h"\n#include "base/Clock.h"\n'}
        rc, out, _ = self.run_on(self.tree(bad, readme=self.LITTLE))
        self.assertEqual(rc, 1)
        self.assertIn("src/mid/core/C.cpp:2: includes base/Clock.h: mid/core uses only base/B.h", out)
        # Without the block the clock is a lower layer like any other.
        rc, out, _ = self.run_on(self.tree(bad))
        self.assertEqual((rc, out), (0, ""))
        rc, _, err = self.run_on(self.tree(self.BASE, readme=self.LITTLE.replace("mid/core   base", "nowhere base")))
        self.assertEqual(rc, 2)
        self.assertIn("nowhere", err)

    def test_circles_are_listed_largest_first(self):
        files = {**self.BASE,
                 # X -> Y, Y's source -> Z, Z -> X: one circle of three units
                 "src/base/X.h": '#include "base/Y.h"\n', "src/base/Y.h": "", "src/base/Y.cpp": '#include "base/Z.h"\n',
                 "src/base/Z.h": '#include "base/X.h"\n',
                 "src/mid/P.h": '#include "mid/Q.h"\n', "src/mid/Q.h": "", "src/mid/Q.cpp": '#include "mid/P.h"\n'}
        rc, out, _ = self.run_on(self.tree(files), "--circles")
        self.assertEqual(rc, 0)
        self.assertEqual(out.splitlines(), ["include circle of 3 units: base/X base/Y base/Z",
                                            "include circle of 2 units: mid/P mid/Q"])


if __name__ == "__main__":
    unittest.main()
