#!/usr/bin/env python3
"""Writes the balance report from the autoplay bot's timelines, one folder per run.

    tools/balance_report.py --timelines [LABEL=]DIR [--timelines [LABEL=]DIR ...]
                            --out docs/balance [--maps Map01,Map02,Map03] [--no-plot]

Each DIR is one run's folder of <Map>_timeline.csv files (header
game_seconds,money,event,detail; events start, money, build, upgrade, map, portal, van, thief,
video, ad, stuck), named LABEL in the report ("seed 1"; by default its place on the command line).
A DIR may hold starts.json (tools/balance_runs.py writes it) saying which maps the run
started on their own and with what money and backpack level.

For each map it writes <Map>.md (per run: the outcome, the game minute of each build and
of the portal with their spread over the runs, the vans collected and the thieves caught,
the upgrades, money over time) and
<Map>_money.png (money over game time, a line per run with its builds marked, drawn by
gnuplot), then README.md with one line per map beside the design's pace, linking
design-check.md when the folder holds one. --no-plot skips the pictures (and gnuplot).

A map without a timeline in any run is listed as not reached. Exit status: 0 when the
reports were written, 1 when no timeline exists or one cannot be read (the message names
the file and the line), 2 for a bad command line.
"""

import argparse
import csv
import json
import math
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HEADER = ["game_seconds", "money", "event", "detail"]
EVENTS = {"start", "money", "build", "upgrade", "map", "portal", "van", "thief", "video", "ad", "stuck"}

# The design's pace for a focused player, in game minutes (docs/design/maps.md, section 8):
# the portal (the last build on the last map), and the span the first map is meant to take.
DESIGN_PORTAL_MINUTES = {"Map01": 25, "Map02": 48, "Map03": 72}
DESIGN_BUILDS_ONLY_MINUTES = {"Map01": 22, "Map02": 46, "Map03": 69}
MAP01_TARGET = (20, 30)
COLOURS = ["#1a73e8", "#d93025", "#188038", "#e37400", "#9334e6", "#12b5cb", "#5f6368", "#b31412"]


class TimelineError(Exception):
    pass


class Timeline:
    def __init__(self, name):
        self.name = name
        self.rows = []      # (seconds, money, event, detail)
        self.builds = []    # (seconds, money, detail)
        self.upgrades = []  # (seconds, money, detail)
        self.vans = []      # (seconds, pay) of each van order collected
        self.vans_expired = 0  # vans that drove off unpaid, their time run out
        self.thieves = []   # (seconds, caught, loot) of each thief's run
        self.ads = []       # (seconds, event, placement, seconds up): videos and other ads
        self.portal = None  # seconds
        self.stuck = None   # (seconds, reason)
        self.next_map = None

    @property
    def end(self):
        return self.rows[-1][0] if self.rows else 0.0

    @property
    def money_low(self):
        return min(r[1] for r in self.rows)

    def earned(self):
        """(seconds, money earned so far) at each row: the sum of the rises from row to row.
        Spending between two rows hides takings, so this is a floor of the income."""
        out, total, last = [], 0.0, None
        for s, m, _, _ in self.rows:
            if last is not None and m > last:
                total += m - last
            last = m
            out.append((s, total))
        return out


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
            elif event == "van" and detail == "expired":
                t.vans_expired += 1
            elif event == "van":
                try:
                    t.vans.append((seconds, int(detail)))
                except ValueError:
                    raise TimelineError(f"{path}:{line}: a van's pay must be a number or expired: {detail!r}")
            elif event == "thief":
                how, _, loot = detail.partition(" ")
                t.thieves.append((seconds, how == "caught", int(loot or 0)))
            elif event in ("video", "ad"):
                placement, _, up = detail.rpartition(" ")
                try:
                    length = float(up.rstrip("s"))
                except ValueError:
                    raise TimelineError(f"{path}:{line}: {event} detail {detail!r} is not 'PLACEMENT SECONDSs'")
                t.ads.append((seconds, event, placement, length))
            elif event == "portal" and t.portal is None:
                t.portal = seconds
            elif event == "stuck" and t.stuck is None:
                t.stuck = (seconds, detail)
            elif event == "map":
                t.next_map = detail
    if not t.rows:
        raise TimelineError(f"{path}: the timeline has no rows")
    return t


# The last mart has no portal: its end is its last build (the bot then ends the run).
NO_PORTAL = {"Map03"}


class Run:
    """One run's timeline of a map, with how the run came to the map."""

    def __init__(self, label, timeline, start):
        self.label = label
        self.t = timeline
        self.start = start  # None: reached by playing; else {"money", "levelStack", "note"}

    @property
    def done(self):
        """Game seconds at the portal (the last build on a map without one), or None."""
        t = self.t
        if t.stuck:
            return None
        if t.portal is not None:
            return t.portal
        if t.name in NO_PORTAL and t.builds:
            # The run ends just after the last build: a money sample, a van, a thief, an
            # upgrade bought with what was left or an ad may close the file.
            last = t.builds[-1][0]
            after = [r for r in t.rows if r[0] >= last and r[2] != "build"]
            if all(r[2] in ("money", "van", "thief", "upgrade", "video", "ad") for r in after) and t.end - last <= 30:
                return last
        return None


def count(n, word):
    return f"{n} {word}" + ("" if n == 1 else "s")


def minutes(seconds):
    return f"{seconds / 60:.1f}"


def money_text(value):
    return f"{value:,.0f}"


def finish_word(name):
    return "last build" if name in NO_PORTAL else "portal"


def outcome(run):
    t = run.t
    if t.stuck:
        return f"dead end at {minutes(t.stuck[0])} min: {t.stuck[1] or 'no reason given'}"
    if run.done is not None:
        return f"{finish_word(t.name)} at {minutes(run.done)} min"
    return f"not finished: the timeline ends at {minutes(t.end)} min"


def short_outcome(run):
    t = run.t
    if t.stuck:
        return f"dead end at {minutes(t.stuck[0])} min"
    if run.done is not None:
        return f"{finish_word(t.name)} at {minutes(run.done)} min"
    return f"not finished by {minutes(t.end)} min"


def start_text(run):
    if run.start is None:
        return "played on from the map before" if run.t.name != "Map01" else "fresh profile"
    s = run.start
    return f"started here: money {money_text(s.get('money', 0))}, backpack level {s.get('levelStack', 0)}"


def spread(values):
    """least / median / most of game seconds, in minutes."""
    if not values:
        return "-"
    return " / ".join(minutes(v) for v in (min(values), statistics.median(values), max(values)))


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


def earned_at(series, seconds):
    """Earned money at a game time: the last row at or before it."""
    value = 0.0
    for s, e in series:
        if s > seconds + 1e-9:
            break
        value = e
    return value


def income_spans(runs, span=300.0):
    """Per five-minute span, each run's money earned a minute in it (blank past its end)."""
    series = [r.t.earned() for r in runs]
    end = max(r.t.end for r in runs)
    out, a = [], 0.0
    while a < end - 1e-9:
        b = a + span
        cells = []
        for r, e in zip(runs, series):
            stop = min(b, r.t.end)
            if stop - a < 30:
                cells.append("")
                continue
            cells.append(money_text((earned_at(e, stop) - earned_at(e, a)) / ((stop - a) / 60)))
        if any(cells):
            out.append(((a / 60, b / 60), cells))
        a = b
    return out


def target_line(name, runs):
    if name != "Map01":
        return None
    lo, hi = MAP01_TARGET
    met = sum(1 for r in runs if r.done is not None and lo * 60 <= r.done <= hi * 60)
    return f"Target: the portal within {lo} to {hi} game minutes: met by {met} of {count(len(runs), 'run')}."


def write_map_report(name, runs, out_dir, picture):
    labels = [r.label for r in runs]
    lines = [f"# {name}: the bot's runs", ""]
    design = DESIGN_PORTAL_MINUTES.get(name)
    if design is not None:
        lines.append(f"Design for a focused player: {finish_word(name)} at {design} min "
                     f"(builds only: {DESIGN_BUILDS_ONLY_MINUTES[name]} min).")
    if (target := target_line(name, runs)) is not None:
        lines.append(target)
    done = [r.done for r in runs if r.done is not None]
    lines.append(f"{finish_word(name).capitalize()} (least / median / most game minutes): {spread(done)}, "
                 f"reached by {len(done)} of {count(len(runs), 'run')}.")
    lines += ["", "| run | start | outcome | builds | upgrades | money at the end | lowest |",
              "|---|---|---|---:|---:|---:|---:|"]
    for r in runs:
        lines.append(f"| {r.label} | {start_text(r)} | {outcome(r)} | {len(r.t.builds)} | {len(r.t.upgrades)} | "
                     f"{money_text(r.t.rows[-1][1])} | {money_text(r.t.money_low)} |")
    notes = sorted({r.start["note"] for r in runs if r.start and r.start.get("note")})
    for note in notes:
        lines.append(f"\nStarted here: {note}.")

    lines += ["", "## Builds (game minute)", "",
              "| location | " + " | ".join(labels) + " | least / median / most |",
              "|---|" + "---:|" * len(runs) + "---|"]
    order = []
    for r in runs:
        for _, _, d in r.t.builds:
            if d not in order:
                order.append(d)
    order.sort(key=lambda d: (int(d.split("_", 1)[0]) if d.split("_", 1)[0].isdigit() else 1 << 30, d))
    for d in order:
        at = [next((s for s, _, b in r.t.builds if b == d), None) for r in runs]
        cells = [minutes(s) if s is not None else "-" for s in at]
        lines.append(f"| {d} | " + " | ".join(cells) + f" | {spread([s for s in at if s is not None])} |")
    if name not in NO_PORTAL:
        at = [r.t.portal for r in runs]
        cells = [minutes(s) if s is not None else "-" for s in at]
        lines.append("| portal | " + " | ".join(cells) + f" | {spread([s for s in at if s is not None])} |")

    lines += ["", "## Vans and the thief", "",
              "A van pays ten times its order's value when collected; a thief runs off with a desk's",
              "takings unless the player catches it, which pays the loot back. Earned: the money the",
              "run earned on the map (the rises of its money, a floor).", "",
              "| run | vans collected | gone unpaid | van pay | share of earned | thieves caught | escaped | loot lost |",
              "|---|---:|---:|---:|---:|---:|---:|---:|"]
    for r in runs:
        pay = sum(p for _, p in r.t.vans)
        earned = r.t.earned()[-1][1] if r.t.rows else 0
        share = f"{100 * pay / earned:.0f} %" if earned > 0 else "-"
        caught = sum(1 for _, c, _ in r.t.thieves if c)
        escaped = [loot for _, c, loot in r.t.thieves if not c]
        lines.append(f"| {r.label} | {len(r.t.vans)} | {r.t.vans_expired} | {money_text(pay)} | {share} | {caught} | {len(escaped)} | "
                     f"{money_text(sum(escaped))} |")

    lines += ["", "## Upgrades", ""]
    for r in runs:
        bought = ", ".join(f"{minutes(s)} {d}" for s, _, d in r.t.upgrades) or "none"
        lines.append(f"- {r.label} ({count(len(r.t.upgrades), 'upgrade')}): {bought}")

    lines += ["", "## Videos and ads", "",
              "| run | videos | their game minutes | other ads | their game minutes | videos by placement |",
              "|---|---:|---:|---:|---:|---|"]
    for r in runs:
        videos = [a for a in r.t.ads if a[1] == "video"]
        others = [a for a in r.t.ads if a[1] == "ad"]
        places = {}
        for a in videos:
            places[a[2]] = places.get(a[2], 0) + 1
        by = ", ".join(f"{p} {n}" for p, n in sorted(places.items())) or "none"
        lines.append(f"| {r.label} | {len(videos)} | {sum(a[3] for a in videos) / 60:.1f} | {len(others)} | "
                     f"{sum(a[3] for a in others) / 60:.1f} | {by} |")

    lines += ["", "## Money over time", ""]
    if picture:
        lines += [f"![Money over game time, builds marked]({os.path.basename(picture)})", ""]
    samples = [dict((round(s / 60, 1), m) for s, m in money_samples(r.t)) for r in runs]
    marks = sorted({k for s in samples for k in s})
    lines += ["| game minute | " + " | ".join(labels) + " |", "|---:|" + "---:|" * len(runs)]
    for k in marks:
        lines.append(f"| {k:.1f} | " + " | ".join(money_text(s[k]) if k in s else "" for s in samples) + " |")
    lines += ["", "## Income", "",
              "Money earned per game minute over each five-minute span (the rises of the money from row",
              "to row: what was spent between two rows hides takings, so these are floors; the map's",
              "welcome reward counts in the first span).", "",
              "| game minutes | " + " | ".join(labels) + " |", "|---|" + "---:|" * len(runs)]
    spans = income_spans(runs)
    for (a, b), cells in spans:
        lines.append(f"| {a:.0f}-{b:.0f} | " + " | ".join(cells) + " |")
    path = os.path.join(out_dir, f"{name}.md")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    return path


def gnuplot_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def middle_run(runs):
    """The run whose builds are numbered on the plot: of the runs that finished, the one
    with the median end; when none did, the one that played longest."""
    finished = sorted((r for r in runs if r.done is not None), key=lambda r: r.done)
    if not finished:
        return max(runs, key=lambda r: (r.t.end, len(r.t.builds)))
    return finished[(len(finished) - 1) // 2]


def draw_money(name, runs, out_dir):
    """Two panels over game minutes, a line per run: the money held, with a dot at each of
    the run's builds, and the money earned so far. The median run's builds are also drawn
    as dashed marks with the location's index."""
    picture = os.path.join(out_dir, f"{name}_money.png")
    middle = middle_run(runs)
    with tempfile.TemporaryDirectory() as work:
        marks = []
        for s, _, d in middle.t.builds:
            index = d.split("_", 1)[0]
            marks.append(f"set arrow from {s / 60:.4f}, graph 0 to {s / 60:.4f}, graph 1 nohead dt 2 lc rgb '#c0c4c8'")
            marks.append(f"set label {gnuplot_string(index)} at {s / 60:.4f}, graph 0.97 center "
                         "font ',8' tc rgb '#5f6368'")
        if middle.done is not None:
            marks.append(f"set arrow from {middle.done / 60:.4f}, graph 0 to {middle.done / 60:.4f}, graph 1 nohead "
                         "lw 2 lc rgb '#188038'")
            marks.append(f"set label {gnuplot_string(finish_word(name))} at {middle.done / 60:.4f}, graph 0.90 "
                         "left offset 0.5,0 tc rgb '#188038'")
        held, earned = [], []
        for i, r in enumerate(runs):
            colour = COLOURS[i % len(COLOURS)]
            money = os.path.join(work, f"money{i}.dat")
            builds = os.path.join(work, f"builds{i}.dat")
            total = os.path.join(work, f"earned{i}.dat")
            with open(money, "w", encoding="utf-8") as f:
                for s, m, _, _ in r.t.rows:
                    f.write(f"{s / 60:.4f} {m:.0f}\n")
            with open(builds, "w", encoding="utf-8") as f:
                for s, m, _ in r.t.builds:
                    f.write(f"{s / 60:.4f} {m:.0f}\n")
                if not r.t.builds:
                    f.write("NaN NaN\n")
            with open(total, "w", encoding="utf-8") as f:
                for s, e in r.t.earned():
                    f.write(f"{s / 60:.4f} {e:.0f}\n")
            held.append(f"{gnuplot_string(money)} using 1:2 with lines lw 2 lc rgb '{colour}' "
                        f"title {gnuplot_string(r.label + ': ' + short_outcome(r))}")
            held.append(f"{gnuplot_string(builds)} using 1:2 with points pt 7 ps 0.8 lc rgb '{colour}' notitle")
            earned.append(f"{gnuplot_string(total)} using 1:2 with lines lw 2 lc rgb '{colour}' notitle")
        right = max(r.t.end for r in runs) / 60
        script = [
            "set terminal pngcairo noenhanced size 1200,900 font 'DejaVu Sans,10'",
            f"set output {gnuplot_string(picture)}",
            "set multiplot layout 2,1",
            f"set title {gnuplot_string(name + ': money held; dots: builds; numbered: ' + middle.label + ' (' + short_outcome(middle) + ')')}",
            "set ylabel 'money held'",
            "set grid ytics",
            "set key outside top center horizontal",
            "set offsets 0, 0, graph 0.08, 0",
            f"set xrange [0:{right:.4f}]",
            "set yrange [0:*]",
            *marks,
            "plot " + ", ".join(held),
            "unset label",
            "unset arrow",
            *[m for m in marks if m.startswith("set arrow")],
            "unset key",
            "set title 'money earned so far (the rises of the money held)'",
            "set xlabel 'game minutes'",
            "set ylabel 'money earned'",
            "set offsets 0, 0, 0, 0",
            "plot " + ", ".join(earned),
            "unset multiplot",
        ]
        done = subprocess.run(["gnuplot"], input="\n".join(script) + "\n", text=True, capture_output=True)
        if done.returncode != 0:
            raise TimelineError(f"gnuplot could not draw {picture}: {done.stderr.strip()}")
    return picture


def write_index(by_map, missing, labels, out_dir):
    lines = ["# Balance: the bot over the three marts", "",
             f"Written by `make balance` from the bot's timelines of {count(len(labels), 'run')} "
             f"({', '.join(labels)}); design: docs/design/maps.md, section 8.",
             "A map a run did not reach is played on its own from a start that carries what the runs",
             "which took the previous portal arrived with (see each map's page)."]
    if os.path.isfile(os.path.join(out_dir, "design-check.md")):
        lines.append("The design checked against these figures: [design-check.md](design-check.md).")
    lines += ["", "| map | runs | finished | portal or last build: least / median / most (game min) | "
              "design (min) | dead ends |", "|---|---:|---:|---|---:|---|"]
    for name, runs in by_map:
        done = [r.done for r in runs if r.done is not None]
        dead = [f"{r.label} at {minutes(r.t.stuck[0])} min" for r in runs if r.t.stuck]
        lines.append(f"| [{name}]({name}.md) | {len(runs)} | {len(done)} | {spread(done)} | "
                     f"{DESIGN_PORTAL_MINUTES.get(name, '-')} | {', '.join(dead) or 'none'} |")
    for name in missing:
        lines.append(f"| {name} | 0 | 0 | not reached: no run wrote a timeline for it | "
                     f"{DESIGN_PORTAL_MINUTES.get(name, '-')} | - |")
    lines += ["", "Each run:", ""]
    for name, runs in by_map:
        for r in runs:
            lines.append(f"- {name}, {r.label} ({start_text(r)}): {outcome(r)}")
    with open(os.path.join(out_dir, "README.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def read_starts(folder):
    path = os.path.join(folder, "starts.json")
    if not os.path.exists(path):
        return {}
    try:
        with open(path, encoding="utf-8") as f:
            starts = json.load(f)
    except (OSError, ValueError) as e:
        raise TimelineError(f"{path}: not readable as JSON: {e}")
    if not isinstance(starts, dict) or not all(isinstance(v, dict) for v in starts.values()):
        raise TimelineError(f"{path}: expected an object of map names to starts")
    return starts


def main(argv):
    parser = argparse.ArgumentParser(description="Balance report from the bot's timelines.")
    parser.add_argument("--timelines", required=True, action="append",
                        help="[LABEL=]a folder of <Map>_timeline.csv files, one per run (repeatable)")
    parser.add_argument("--out", required=True, help="the report folder (created when missing)")
    parser.add_argument("--maps", default="Map01,Map02,Map03", help="comma-separated map names")
    parser.add_argument("--no-plot", action="store_true", help="write the text only")
    args = parser.parse_args(argv)
    maps = [m for m in args.maps.split(",") if m]
    if not maps:
        parser.error("--maps names no map")
    folders = []
    for i, given in enumerate(args.timelines, start=1):
        label, sep, folder = given.partition("=")
        if not sep:
            label, folder = f"run {i}", given
        if not label or not folder:
            parser.error(f"--timelines {given!r}: expected [LABEL=]DIR")
        folders.append((label, folder))
    if len({l for l, _ in folders}) != len(folders):
        parser.error("two --timelines share a label")
    if not args.no_plot and shutil.which("gnuplot") is None:
        print("balance_report: gnuplot is missing (tools/setup.sh balance installs it)", file=sys.stderr)
        return 1
    try:
        by_map, missing = [], []
        for m in maps:
            runs = []
            for label, folder in folders:
                t = read_timeline(os.path.join(folder, f"{m}_timeline.csv"), m)
                if t is not None:
                    runs.append(Run(label, t, read_starts(folder).get(m)))
            (by_map.append((m, runs)) if runs else missing.append(m))
        if not by_map:
            raise TimelineError(f"{', '.join(f for _, f in folders)}: no timeline of {', '.join(maps)} "
                                "(did the bot run?)")
        os.makedirs(args.out, exist_ok=True)
        for m, runs in by_map:
            picture = None if args.no_plot else draw_money(m, runs, args.out)
            write_map_report(m, runs, args.out, picture)
        for m in missing:  # a report of an earlier run would pass for this one's
            for stale in (f"{m}.md", f"{m}_money.png"):
                if os.path.exists(os.path.join(args.out, stale)):
                    os.remove(os.path.join(args.out, stale))
        write_index(by_map, missing, [l for l, _ in folders], args.out)
    except TimelineError as e:
        print(f"balance_report: {e}", file=sys.stderr)
        return 1
    for m, runs in by_map:
        for r in runs:
            print(f"{m} {r.label}: {outcome(r)}; {count(len(r.t.builds), 'build')}, "
                  f"{count(len(r.t.upgrades), 'upgrade')}, "
                  f"{count(sum(1 for a in r.t.ads if a[1] == 'video'), 'video')}")
    for m in missing:
        print(f"{m}: not reached")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
