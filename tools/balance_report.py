#!/usr/bin/env python3
"""Writes the balance report from the autoplay bot's timelines.

    tools/balance_report.py --timelines DATA_DIR/autoplay --out docs/balance [--maps Map01,Map02,Map03]

For each map it reads <Map>_timeline.csv (header game_seconds,money,event,detail; events
start, money, build, upgrade, map, portal, stuck) and writes <Map>.md (game minutes to
each build and to the portal, the upgrades, money over time) and <Map>_money.png (money
over game time with the builds marked, drawn by gnuplot), then README.md with one line
per map beside the design's pace. --no-plot skips the pictures (and gnuplot).

A map without a timeline (the bot stopped before it) is listed as not reached. Exit
status: 0 when the reports were written, 1 when no timeline exists or one cannot be read
(the message names the file and the line), 2 for a bad command line.
"""

import argparse
import csv
import math
import os
import shutil
import subprocess
import sys
import tempfile

HEADER = ["game_seconds", "money", "event", "detail"]
EVENTS = {"start", "money", "build", "upgrade", "map", "portal", "stuck"}

# The design's pace for a focused player, in game minutes (docs/design/maps.md, section 8):
# the portal, and the span the first map is meant to take.
DESIGN_PORTAL_MINUTES = {"Map01": 27, "Map02": 48, "Map03": 72}
DESIGN_BUILDS_ONLY_MINUTES = {"Map01": 24, "Map02": 46, "Map03": 69}
MAP01_TARGET = (20, 30)


class TimelineError(Exception):
    pass


class Timeline:
    def __init__(self, name):
        self.name = name
        self.rows = []      # (seconds, money, event, detail)
        self.builds = []    # (seconds, money, detail)
        self.upgrades = []  # (seconds, money, detail)
        self.portal = None  # seconds
        self.stuck = None   # (seconds, reason)
        self.next_map = None

    @property
    def end(self):
        return self.rows[-1][0] if self.rows else 0.0

    @property
    def money_low(self):
        return min(r[1] for r in self.rows)


def read_timeline(path, name):
    """The map's timeline, or None when the bot never reached the map (no file)."""
    if not os.path.lexists(path):
        return None
    if not os.path.isfile(path):
        raise TimelineError(f"{path}: not a regular file")
    t = Timeline(name)
    with open(path, newline="", encoding="utf-8") as f:
        reader = csv.reader(f)
        header = next(reader, None)
        if header != HEADER:
            raise TimelineError(f"{path}:1: expected the header {','.join(HEADER)}, found {','.join(header or [])!r}")
        last = -math.inf
        for line, row in enumerate(reader, start=2):
            if not row:
                continue
            if len(row) != 4:
                raise TimelineError(f"{path}:{line}: expected 4 fields, found {len(row)}")
            try:
                seconds, money = float(row[0]), float(row[1])
            except ValueError:
                raise TimelineError(f"{path}:{line}: game_seconds and money must be numbers: {row[0]!r}, {row[1]!r}")
            if not math.isfinite(seconds) or not math.isfinite(money):
                raise TimelineError(f"{path}:{line}: a number that is not finite")
            if seconds < last:
                raise TimelineError(f"{path}:{line}: game time goes back from {last} to {seconds}")
            last = seconds
            event, detail = row[2], row[3]
            if event not in EVENTS:
                raise TimelineError(f"{path}:{line}: unknown event {event!r}")
            t.rows.append((seconds, money, event, detail))
            if event == "build":
                t.builds.append((seconds, money, detail))
            elif event == "upgrade":
                t.upgrades.append((seconds, money, detail))
            elif event == "portal" and t.portal is None:
                t.portal = seconds
            elif event == "stuck" and t.stuck is None:
                t.stuck = (seconds, detail)
            elif event == "map":
                t.next_map = detail
    if not t.rows:
        raise TimelineError(f"{path}: the timeline has no rows")
    return t


def count(n, word):
    return f"{n} {word}" + ("" if n == 1 else "s")


def minutes(seconds):
    return f"{seconds / 60:.1f}"


def money_text(value):
    return f"{value:,.0f}"


def outcome(t):
    if t.stuck:
        return f"dead end at {minutes(t.stuck[0])} min: {t.stuck[1] or 'no reason given'}"
    if t.portal is not None:
        return f"portal at {minutes(t.portal)} min"
    return f"no portal: the timeline ends at {minutes(t.end)} min"


def short_outcome(t):
    if t.stuck:
        return f"dead end at {minutes(t.stuck[0])} min"
    if t.portal is not None:
        return f"portal at {minutes(t.portal)} min"
    return f"no portal by {minutes(t.end)} min"


def money_samples(t, step_seconds=60.0):
    """Money at every whole game minute (the last row at or before it), and at the end."""
    out = []
    k = 0
    mark = 0.0
    current = t.rows[0][1]
    while mark <= t.end + 1e-9:
        while k < len(t.rows) and t.rows[k][0] <= mark + 1e-9:
            current = t.rows[k][1]
            k += 1
        out.append((mark, current))
        mark += step_seconds
    if out[-1][0] < t.end:
        out.append((t.end, t.rows[-1][1]))
    return out


def write_map_report(t, out_dir, picture):
    lines = [f"# {t.name}: the bot's run", ""]
    lines.append(f"- Outcome: {outcome(t)}.")
    design = DESIGN_PORTAL_MINUTES.get(t.name)
    if design is not None:
        lines.append(f"- Design for a focused player: portal at {design} min "
                     f"(builds only: {DESIGN_BUILDS_ONLY_MINUTES[t.name]} min).")
    if t.name == "Map01":
        lo, hi = MAP01_TARGET
        within = t.portal is not None and lo * 60 <= t.portal <= hi * 60 and not t.stuck
        lines.append(f"- Target: the portal within {lo} to {hi} game minutes: {'met' if within else 'not met'}.")
    lines.append(f"- {count(len(t.builds), 'build')}, {count(len(t.upgrades), 'upgrade')}; money at the end "
                 f"{money_text(t.rows[-1][1])}, lowest {money_text(t.money_low)}.")
    if t.next_map:
        lines.append(f"- Next map: {t.next_map}.")
    lines += ["", "## Builds", "", "| game minute | location | money after |", "|---:|---|---:|"]
    for s, m, d in t.builds:
        lines.append(f"| {minutes(s)} | {d} | {money_text(m)} |")
    if t.portal is not None:
        lines.append(f"| {minutes(t.portal)} | portal | {money_text(next(r[1] for r in t.rows if r[2] == 'portal'))} |")
    lines += ["", "## Upgrades", ""]
    if t.upgrades:
        lines += ["| game minute | bought | money after |", "|---:|---|---:|"]
        lines += [f"| {minutes(s)} | {d} | {money_text(m)} |" for s, m, d in t.upgrades]
    else:
        lines.append("None.")
    lines += ["", "## Money over time", ""]
    if picture:
        lines += [f"![Money over game time, builds marked]({os.path.basename(picture)})", ""]
    lines += ["| game minute | money |", "|---:|---:|"]
    lines += [f"| {minutes(s)} | {money_text(m)} |" for s, m in money_samples(t)]
    path = os.path.join(out_dir, f"{t.name}.md")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    return path


def gnuplot_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def draw_money(t, out_dir):
    """Money over game minutes as a line, every build a dashed mark with its index."""
    picture = os.path.join(out_dir, f"{t.name}_money.png")
    with tempfile.TemporaryDirectory() as work:
        data = os.path.join(work, "money.dat")
        with open(data, "w", encoding="utf-8") as f:
            for s, m, _, _ in t.rows:
                f.write(f"{s / 60:.4f} {m:.0f}\n")
        script = [
            "set terminal pngcairo noenhanced size 1200,600 font 'DejaVu Sans,10'",
            f"set output {gnuplot_string(picture)}",
            f"set title {gnuplot_string(t.name + ': money over game time (' + short_outcome(t) + ')')}",
            "set xlabel 'game minutes'",
            "set ylabel 'money'",
            "set grid ytics",
            "set key outside top center horizontal",
            "set offsets 0, 0, graph 0.08, 0",
            "set xrange [0:*]",
            "set yrange [0:*]",
        ]
        for s, _, d in t.builds:
            index = d.split("_", 1)[0]
            script.append(f"set arrow from {s / 60:.4f}, graph 0 to {s / 60:.4f}, graph 1 nohead dt 2 lc rgb '#9aa0a6'")
            script.append(f"set label {gnuplot_string(index)} at {s / 60:.4f}, graph 0.98 center "
                          "font ',8' tc rgb '#5f6368'")
        if t.portal is not None:
            script.append(f"set arrow from {t.portal / 60:.4f}, graph 0 to {t.portal / 60:.4f}, graph 1 nohead "
                          "lw 2 lc rgb '#188038'")
            script.append(f"set label 'portal' at {t.portal / 60:.4f}, graph 0.93 left offset 0.5,0 tc rgb '#188038'")
        script.append(f"plot {gnuplot_string(data)} using 1:2 with lines lw 2 lc rgb '#1a73e8' title 'money', "
                      "NaN with lines dt 2 lc rgb '#9aa0a6' title 'builds (location index)'")
        done = subprocess.run(["gnuplot"], input="\n".join(script) + "\n", text=True, capture_output=True)
        if done.returncode != 0:
            raise TimelineError(f"gnuplot could not draw {picture}: {done.stderr.strip()}")
    return picture


def write_index(timelines, missing, out_dir):
    lines = ["# Balance: the bot over the three marts", "",
             "Written by `make balance` from the bot's timelines (vans, the thief and the ad network",
             "as the bot meets them). Design: docs/design/maps.md, section 8.", "",
             "| map | outcome | builds | upgrades | portal (game min) | design portal (min) |",
             "|---|---|---:|---:|---:|---:|"]
    for t in timelines:
        portal = minutes(t.portal) if t.portal is not None else "-"
        design = DESIGN_PORTAL_MINUTES.get(t.name, "-")
        lines.append(f"| [{t.name}]({t.name}.md) | {outcome(t)} | {len(t.builds)} | {len(t.upgrades)} | "
                     f"{portal} | {design} |")
    for name in missing:
        lines.append(f"| {name} | not reached: the bot wrote no timeline for it | - | - | - | "
                     f"{DESIGN_PORTAL_MINUTES.get(name, '-')} |")
    with open(os.path.join(out_dir, "README.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main(argv):
    parser = argparse.ArgumentParser(description="Balance report from the bot's timelines.")
    parser.add_argument("--timelines", required=True, help="the folder of <Map>_timeline.csv files")
    parser.add_argument("--out", required=True, help="the report folder (created when missing)")
    parser.add_argument("--maps", default="Map01,Map02,Map03", help="comma-separated map names")
    parser.add_argument("--no-plot", action="store_true", help="write the text only")
    args = parser.parse_args(argv)
    maps = [m for m in args.maps.split(",") if m]
    if not maps:
        parser.error("--maps names no map")
    if not args.no_plot and shutil.which("gnuplot") is None:
        print("balance_report: gnuplot is missing (tools/setup.sh balance installs it)", file=sys.stderr)
        return 1
    try:
        read = [(m, read_timeline(os.path.join(args.timelines, f"{m}_timeline.csv"), m)) for m in maps]
        timelines = [t for _, t in read if t is not None]
        missing = [m for m, t in read if t is None]
        if not timelines:
            raise TimelineError(f"{args.timelines}: no timeline of {', '.join(maps)} (did the bot run?)")
        os.makedirs(args.out, exist_ok=True)
        for t in timelines:
            picture = None if args.no_plot else draw_money(t, args.out)
            write_map_report(t, args.out, picture)
        for m in missing:  # a report of an earlier run would pass for this one's
            for stale in (f"{m}.md", f"{m}_money.png"):
                if os.path.exists(os.path.join(args.out, stale)):
                    os.remove(os.path.join(args.out, stale))
        write_index(timelines, missing, args.out)
    except TimelineError as e:
        print(f"balance_report: {e}", file=sys.stderr)
        return 1
    for t in timelines:
        print(f"{t.name}: {outcome(t)}; {count(len(t.builds), 'build')}, {count(len(t.upgrades), 'upgrade')}")
    for m in missing:
        print(f"{m}: not reached")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
