"""The Python module as a host without a display uses it: show() loads the library, returns a
str at once, and only standard error says that no window was shown."""
import os
import subprocess
import sys
import unittest


class ShowWithoutDisplay(unittest.TestCase):
    def test_returns_an_empty_str_and_says_why_on_stderr(self):
        env = {key: value for key, value in os.environ.items()
               if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        run = subprocess.run([sys.executable, "-c", "import kemdial; print(repr(kemdial.show()))"],
                             env=env, capture_output=True, text=True, timeout=60)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.stdout, "''\n")
        self.assertRegex(run.stderr, r"^Kemdial: no display to show the window on")
        self.assertEqual(run.stderr.count("\n"), 1, run.stderr)


if __name__ == "__main__":
    unittest.main()
