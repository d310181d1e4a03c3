"""Tests of tools/balance_report.py on small synthetic timelines in the bot's format."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, "..", "..", "tools", "balance_report.py")

HEADER = "game_seconds,money,event,detail\n"
# Map01: three builds, an upgrade, the portal at 24.5 minutes.
MAP01 = HEADER + "".join([
    "0.0,50,start,Map01\n",
    "10.0,62,money,\n",
    "35.5,12,build,0_PotatoField\n",
    "60.0,40,money,\n",
    "95.0,5,build,1_PotatoShelf\n",
    "100.0,5,video,USE_BOOSTER 15.0s\n",
    "120.0,70,money,\n",
    "130.2,20,upgrade,player.1\n",
    "180.0,90,money,\n",
    "200.0,90,ad,INTER_AUTOSHOW_INGAME 5.0s\n",
    "300.0,2,build,2_Cashier\n",
    "1470.0,400,portal,\n",
    "1470.1,400,map,Map02\n",
])
# Map02: stuck before its portal.
MAP02 = HEADER + "0.0,0,start,Map02\n10.0,0,money,\n400.0,0,stuck,no money and no way to earn\n"


def run(*args):
    return subprocess.run([sys.executable, TOOL, *args], capture_output=True, text=True)


class BalanceReportTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="balance_test_")
        self.timelines = os.path.join(self.dir, "autoplay")
        self.out = os.path.join(self.dir, "report")
        os.makedirs(self.timelines)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def write(self, name, text):
        with open(os.path.join(self.timelines, f"{name}_timeline.csv"), "w") as f:
            f.write(text)

    def read(self, name):
        with open(os.path.join(self.out, name)) as f:
            return f.read()

    def test_a_map_report_gives_each_runs_minutes_their_spread_and_money_by_the_minute(self):
        self.write("Map01", MAP01)
        self.write("Map02", MAP02)
        # A second run: slower on Map01 (one build missing), Map02 started on its own.
        second = os.path.join(self.dir, "second")
        os.makedirs(second)
        with open(os.path.join(second, "Map01_timeline.csv"), "w") as f:
            f.write(HEADER + "0.0,0,start,Map01\n60.0,12,build,0_PotatoField\n1850.0,30,portal,\n")
        with open(os.path.join(second, "Map02_timeline.csv"), "w") as f:
            f.write(HEADER + "0.0,40,start,Map02\n600.0,40,stuck,nothing to sell\n")
        with open(os.path.join(second, "starts.json"), "w") as f:
            f.write('{"Map02": {"money": 40, "levelStack": 2, "note": "carried what 1 run arrived with"}}')
        done = run("--timelines", f"seed 1={self.timelines}", "--timelines", f"seed 2={second}",
                   "--out", self.out, "--no-plot")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("Map03: not reached", done.stdout)
        self.assertFalse(os.path.exists(os.path.join(self.out, "Map03.md")))
        report = self.read("Map01.md")
        self.assertIn("Target: the portal within 20 to 30 game minutes: met by 1 of 2 runs.", report)
        self.assertIn("Portal (least / median / most game minutes): 24.5 / 27.7 / 30.8, reached by 2 of 2 runs.",
                      report)
        self.assertIn("| seed 1 | fresh profile | portal at 24.5 min | 3 | 1 | 400 | 2 |", report)
        self.assertIn("| 0_PotatoField | 0.6 | 1.0 | 0.6 / 0.8 / 1.0 |", report)
        self.assertIn("| 2_Cashier | 5.0 | - | 5.0 / 5.0 / 5.0 |", report)
        self.assertIn("| portal | 24.5 | 30.8 | 24.5 / 27.7 / 30.8 |", report)
        self.assertIn("- seed 1 (1 upgrade): 2.2 player.1", report)
        self.assertIn("| seed 1 | 1 | 0.2 | 1 | 0.1 | USE_BOOSTER 1 |", report)
        self.assertIn("| seed 2 | 0 | 0.0 | 0 | 0.0 | none |", report)
        # Money at each whole minute is the last value written by then; a run's end closes it.
        self.assertIn("| 1.0 | 40 | 12 |", report)
        self.assertIn("| 3.0 | 90 | 12 |", report)
        self.assertIn("| 24.5 | 400 |  |", report)
        # Income: the rises of the money (12 + 28 + 65 + 70 in the first five minutes of seed 1).
        self.assertIn("| 0-5 | 35 | 2 |", report)
        stuck = self.read("Map02.md")
        self.assertIn("dead end at 6.7 min: no money and no way to earn", stuck)
        self.assertIn("| seed 2 | started here: money 40, backpack level 2 | dead end at 10.0 min: nothing to sell",
                      stuck)
        self.assertIn("Started here: carried what 1 run arrived with.", stuck)
        index = self.read("README.md")
        self.assertIn("| Map03 | 0 | 0 | not reached", index)
        self.assertIn("| [Map01](Map01.md) | 2 | 2 | 24.5 / 27.7 / 30.8 | 25 | none |", index)
        self.assertIn("| [Map02](Map02.md) | 2 | 0 | - | 48 | seed 1 at 6.7 min, seed 2 at 10.0 min |", index)

    def test_the_last_map_ends_at_its_last_build_and_its_vans_and_thieves_are_counted(self):
        self.write("Map03", HEADER + "0.0,0,start,Map03\n10.0,0,build,0_OrangeGrove\n100.0,500,van,500\n"
                   "200.0,500,thief,caught 80\n300.0,500,thief,escaped 60\n900.0,500,van,expired\n4320.0,5,build,34_GardenTerrace\n"
                   "4325.0,305,van,300\n4326.0,5,upgrade,machine8.speed5\n4330.0,5,money,\n")
        done = run("--timelines", self.timelines, "--out", self.out, "--maps", "Map03", "--no-plot")
        self.assertEqual(done.returncode, 0, done.stderr)
        report = self.read("Map03.md")
        self.assertIn("| run 1 | played on from the map before | last build at 72.0 min |", report)
        self.assertNotIn("| portal |", report)
        # Two vans paid 800 of the 800 earned, a third drove off unpaid; one thief caught,
        # one got away with 60.
        self.assertIn("| run 1 | 2 | 1 | 800 | 100 % | 1 | 1 | 60 |", report)

    def test_a_timeline_that_is_missing_or_broken_is_named_with_its_line_and_nothing_is_written(self):
        cases = [
            ("missing", None, "no timeline of Map01"),
            ("header", "time,money\n0,1\n", ":1: expected the header"),
            ("fields", HEADER + "0.0,1,start\n", ":2: expected 4 fields"),
            ("number", HEADER + "0.0,lots,money,\n", ":2: game_seconds and money must be numbers"),
            ("event", HEADER + "0.0,1,teleport,\n", ":2: unknown event 'teleport'"),
            ("video", HEADER + "0.0,1,video,USE_ATM\n", ":2: video detail 'USE_ATM' is not"),
            ("van pay", HEADER + "0.0,1,van,lots\n", ":2: a van's pay must be a number or expired"),
            ("time back", HEADER + "5.0,1,money,\n4.0,1,money,\n", ":3: game time goes back"),
            ("not finite", HEADER + "nan,1,money,\n", ":2: a number that is not finite"),
            ("empty", HEADER, "has no rows"),
        ]
        for name, text, words in cases:
            with self.subTest(name):
                if text is not None:
                    self.write("Map01", text)
                done = run("--timelines", self.timelines, "--out", self.out, "--maps", "Map01", "--no-plot")
                self.assertEqual(done.returncode, 1)
                self.assertIn(words, done.stderr)
                self.assertFalse(os.path.exists(self.out))

    @unittest.skipUnless(shutil.which("gnuplot"), "gnuplot is not installed (tools/setup.sh balance)")
    def test_the_money_plot_is_a_png_linked_from_the_report(self):
        self.write("Map01", MAP01)
        done = run("--timelines", self.timelines, "--out", self.out, "--maps", "Map01")
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(os.path.join(self.out, "Map01_money.png"), "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")
        self.assertIn("![Money over game time, builds marked](Map01_money.png)", self.read("Map01.md"))


if __name__ == "__main__":
    unittest.main()
