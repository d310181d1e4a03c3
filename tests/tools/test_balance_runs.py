"""Tests of tools/balance_runs.py with a stand-in for the game that plays scripted maps."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, "..", "..", "tools", "balance_runs.py")

# The stand-in: starts on the profile's map and plays each map as its seed's script says,
# writing the timelines the real bot would; a dead end ends the run with status 1.
GAME = r'''#!/usr/bin/env python3
import json, os, sys
args = sys.argv[1:]
seed = int(args[args.index("--seed") + 1])
data = args[args.index("--data-dir") + 1]
profile = {}
settings = os.path.join(data, "settings.json")
if os.path.exists(settings):
    profile = json.loads(json.load(open(settings))["string"]["data_user_key"])
with open(os.path.join(data, "started.json"), "w") as f:
    json.dump(profile, f)
maps = ["Map01", "Map02", "Map03"]
# Per seed and map: the money at the portal and the backpack level bought, or None for a dead end.
script = {1: {"Map01": (40, 3), "Map02": None, "Map03": (0, 0)},
          2: {"Map01": None, "Map02": (10, 5), "Map03": (0, 0)}}
os.makedirs(os.path.join(data, "autoplay"), exist_ok=True)
money = profile.get("money", 0)
for name in maps[profile.get("mapCurrent", 0):]:
    rows = ["game_seconds,money,event,detail", f"0.0,{money:.0f},start,{name}"]
    plan = script[seed][name]
    if plan is None:
        rows.append(f"300.0,{money:.0f},stuck,no money and no way to earn")
    else:
        money, level = plan
        if level:
            rows.append(f"100.0,5,upgrade,player.{level}")
        rows.append(f"200.0,{money},build,0_Somewhere")
        if name != "Map03":
            rows += [f"1500.0,{money},portal,", f"1500.0,{money},map,{maps[maps.index(name) + 1]}"]
    with open(os.path.join(data, "autoplay", f"{name}_timeline.csv"), "w") as f:
        f.write("\n".join(rows) + "\n")
    if plan is None:
        sys.exit(1)
'''


class BalanceRunsTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="balance_runs_test_")
        self.game = os.path.join(self.dir, "game")
        with open(self.game, "w") as f:
            f.write(GAME)
        os.chmod(self.game, 0o755)
        self.work = os.path.join(self.dir, "work")

    def tearDown(self):
        shutil.rmtree(self.dir)

    def run_tool(self, *extra):
        return subprocess.run([sys.executable, TOOL, "--binary", self.game, "--work", self.work, *extra],
                              capture_output=True, text=True)

    def started(self, seed, run):
        with open(os.path.join(self.work, f"seed{seed}", f"run{run}", "data", "started.json")) as f:
            return json.load(f)

    def test_a_map_a_seed_did_not_reach_is_played_on_its_own_with_what_the_others_carried(self):
        done = self.run_tool("--seeds", "1,2", "--jobs", "2")
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)  # dead ends were met
        # Seed 2 stopped on Map01: it plays Map02 from what seed 1 arrived with, then goes on.
        self.assertEqual(self.started(2, 1), {"money": 40, "levelStack": 3, "mapCurrent": 1})
        # Seed 1 stopped on Map02, and seed 2 took Map02's portal with 10 and level 5.
        self.assertEqual(self.started(1, 2), {"money": 10, "levelStack": 5, "mapCurrent": 2})
        self.assertFalse(os.path.exists(os.path.join(self.work, "seed2", "run2")))  # it reached Map03
        for seed, maps in ((1, {"Map01": "run0", "Map02": "run0", "Map03": "run2"}),
                           (2, {"Map01": "run0", "Map02": "run1", "Map03": "run1"})):
            folder = os.path.join(self.work, f"seed{seed}", "autoplay")
            for name, run in maps.items():
                with self.subTest(seed=seed, map=name):
                    with open(os.path.join(folder, f"{name}_timeline.csv")) as a, \
                            open(os.path.join(self.work, f"seed{seed}", run, "data", "autoplay",
                                              f"{name}_timeline.csv")) as b:
                        self.assertEqual(a.read(), b.read())
        with open(os.path.join(self.work, "seed2", "autoplay", "starts.json")) as f:
            starts = json.load(f)
        self.assertEqual(list(starts), ["Map02"])
        self.assertEqual((starts["Map02"]["money"], starts["Map02"]["levelStack"]), (40, 3))

    def test_with_no_portal_taken_the_next_map_starts_with_nothing_carried(self):
        done = self.run_tool("--seeds", "2")
        self.assertEqual(self.started(2, 1), {"money": 0, "levelStack": 0, "mapCurrent": 1}, done.stdout)
        self.assertIn("no run took Map01's portal", done.stdout)

    def test_a_bad_command_line_is_refused(self):
        for args in (["--seeds", "one"], ["--seeds", "1,1"], ["--seeds", ""], ["--jobs", "0"], ["--hours", "0"]):
            with self.subTest(args=args):
                done = self.run_tool(*args)
                self.assertEqual(done.returncode, 2)
                self.assertFalse(os.path.exists(self.work))


if __name__ == "__main__":
    unittest.main()
