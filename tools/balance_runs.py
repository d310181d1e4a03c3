#!/usr/bin/env python3
"""Lets the bot play the three marts once per seed, for the balance report.

    tools/balance_runs.py --binary build/release/shopfloor --seeds 1,2,3 [--hours 4]
                          [--work build/balance] [--jobs 3]

Each seed first plays from a fresh profile (WORK/seedS/run0). A map that the seed's run
did not reach (the bot stopped on a dead end before it) is then played on its own from
a profile that starts on that map (WORK/seedS/runK): it carries the money and the
backpack level that the runs which did take the previous map's portal arrived with (the
median over them), or nothing when no run did. Runs of one phase go side by side, at
most --jobs at a time; one map's starts wait for the runs that can reach its portal.

Afterwards WORK/seedS/autoplay holds one timeline per map the seed played (from the
first of its runs that played it) and starts.json, which says for each map started on
its own what it carried. tools/balance_report.py reads those folders.

Exit status: 0 when every seed played every map to its end without a dead end, 1 when a
run stopped on a dead end or could not run (the timelines that exist are kept), 2 for a
bad command line.
"""

import argparse
import concurrent.futures
import csv
import json
import os
import shutil
import statistics
import subprocess
import sys
import time

MAPS = ["Map01", "Map02", "Map03"]
PROFILE_KEY = "data_user_key"  # the profile's entry in the settings store


def timeline_path(run_dir, name):
    return os.path.join(run_dir, "data", "autoplay", f"{name}_timeline.csv")


def read_rows(path):
    with open(path, newline="", encoding="utf-8") as f:
        reader = csv.reader(f)
        next(reader, None)
        return [row for row in reader if len(row) == 4]


def carry_out_of(run_dir, name, start_level):
    """(money, backpack level) at the map change after `name`'s portal, or None when the
    run did not take that portal. The level is the run's start level raised by every
    backpack level it bought on the way."""
    path = timeline_path(run_dir, name)
    if not os.path.isfile(path):
        return None
    rows = read_rows(path)
    change = next((r for r in rows if r[2] == "map"), None)
    if change is None:
        return None
    level = start_level
    for m in MAPS[: MAPS.index(name) + 1]:
        p = timeline_path(run_dir, m)
        if os.path.isfile(p):
            for r in read_rows(p):
                if r[2] == "upgrade" and r[3].startswith("player."):
                    level = max(level, int(r[3].split(".", 1)[1]))
    return float(change[1]), level


class Run:
    def __init__(self, seed, index, directory, start_map=None, carry=None, note=""):
        self.seed = seed
        self.index = index
        self.dir = directory
        self.start_map = start_map  # None: a fresh profile
        self.carry = carry          # (money, level) for a run started on a later map
        self.note = note
        self.status = None
        self.wall = 0.0

    @property
    def start_level(self):
        return self.carry[1] if self.carry else 0

    def played(self, name):
        return os.path.isfile(timeline_path(self.dir, name))


def prepare(run):
    if os.path.exists(run.dir):
        shutil.rmtree(run.dir)
    data = os.path.join(run.dir, "data")
    os.makedirs(data)
    if run.start_map is not None:
        money, level = run.carry
        profile = {"money": money, "levelStack": level, "mapCurrent": MAPS.index(run.start_map)}
        with open(os.path.join(data, "settings.json"), "w", encoding="utf-8") as f:
            json.dump({"string": {PROFILE_KEY: json.dumps(profile)}}, f)


def play(run, binary, frames):
    prepare(run)
    log = os.path.join(run.dir, "run.log")
    began = time.monotonic()
    with open(log, "w", encoding="utf-8") as out:
        try:
            done = subprocess.run([binary, "--headless", "--autoplay", "--seed", str(run.seed), "--frames",
                                   str(frames), "--data-dir", os.path.join(run.dir, "data")],
                                  stdout=out, stderr=subprocess.STDOUT)
            run.status = done.returncode
        except OSError as e:
            out.write(f"balance_runs: {binary} could not run: {e}\n")
            run.status = 127
    run.wall = time.monotonic() - began
    return run


def last_line(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = [l.rstrip() for l in f if l.strip()]
        return lines[-1] if lines else ""
    except OSError:
        return ""


def play_all(runs, binary, frames, jobs):
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for run in pool.map(lambda r: play(r, binary, frames), runs):
            where = run.start_map or "a fresh profile"
            end = "" if run.status == 0 else f": {last_line(os.path.join(run.dir, 'run.log'))}"
            print(f"balance: seed {run.seed} from {where}: status {run.status} after {run.wall:.0f} s{end}",
                  flush=True)


def collect(seed, runs, work):
    """The seed's timelines in one folder, with starts.json for the maps started on their own."""
    out = os.path.join(work, f"seed{seed}", "autoplay")
    if os.path.exists(out):
        shutil.rmtree(out)
    os.makedirs(out)
    starts = {}
    for name in MAPS:
        run = next((r for r in runs if r.played(name)), None)
        if run is None:
            continue
        shutil.copyfile(timeline_path(run.dir, name), os.path.join(out, f"{name}_timeline.csv"))
        if run.start_map == name:
            starts[name] = {"money": run.carry[0], "levelStack": run.carry[1], "note": run.note}
    with open(os.path.join(out, "starts.json"), "w", encoding="utf-8") as f:
        json.dump(starts, f, indent=1)
    return out


def main(argv):
    parser = argparse.ArgumentParser(description="The bot over the three marts, once per seed.")
    parser.add_argument("--binary", required=True)
    parser.add_argument("--seeds", default="1,2,3", help="comma- or space-separated seeds")
    parser.add_argument("--hours", type=float, default=4.0, help="game hours each run may take at most")
    parser.add_argument("--work", default="build/balance")
    parser.add_argument("--jobs", type=int, default=3, help="runs side by side, 1 to 16")
    args = parser.parse_args(argv)
    try:
        seeds = [int(s) for s in args.seeds.replace(",", " ").split()]
    except ValueError:
        parser.error(f"--seeds must be whole numbers: {args.seeds!r}")
    if not seeds or any(s < 0 for s in seeds) or len(set(seeds)) != len(seeds):
        parser.error(f"--seeds must name distinct seeds of 0 or more: {args.seeds!r}")
    if not 0 < args.hours <= 100:
        parser.error("--hours must be above 0 and at most 100")
    if not 1 <= args.jobs <= 16:
        parser.error("--jobs must be 1 to 16")
    frames = int(round(args.hours * 3600 * 60))

    runs = {s: [Run(s, 0, os.path.join(args.work, f"seed{s}", "run0"))] for s in seeds}
    play_all([rs[0] for rs in runs.values()], args.binary, frames, args.jobs)
    for k in range(1, len(MAPS)):
        name, before = MAPS[k], MAPS[k - 1]
        carries = [c for rs in runs.values() for r in rs
                   if (c := carry_out_of(r.dir, before, r.start_level)) is not None]
        if carries:
            carry = (statistics.median(c[0] for c in carries), int(statistics.median(c[1] for c in carries)))
            note = f"carried what the {len(carries)} run(s) that took {before}'s portal arrived with (median)"
        else:
            carry = (0.0, 0)
            note = f"no run took {before}'s portal: started with nothing carried"
        starts = []
        for s, rs in runs.items():
            if not any(r.played(name) for r in rs):
                r = Run(s, k, os.path.join(args.work, f"seed{s}", f"run{k}"), name, carry, note)
                rs.append(r)
                starts.append(r)
        if starts:
            print(f"balance: {len(starts)} seed(s) did not reach {name}; they start there with money "
                  f"{carry[0]:.0f} and backpack level {carry[1]} ({note})", flush=True)
            play_all(starts, args.binary, frames, args.jobs)
    for s, rs in runs.items():
        collect(s, rs, args.work)
    return 0 if all(r.status == 0 for rs in runs.values() for r in rs) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
