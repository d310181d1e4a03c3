#!/usr/bin/env python3
"""The soak: a long sanitised run of the whole game played by the bot.

    tools/soak.py --binary build/soak/shopfloor [--game-hours 8] [--seed 1] [--keep DIR]
                  [--wall-minutes M] [--data-from DIR] [--no-remote]

The bot (`--autoplay`) plays the three marts from a fresh profile and keeps playing the
last one until the game hours have passed, headless, with `--check-items` watching the
goods, the money, the pools and the characters. The soak fails on:
  - a sanitiser report (AddressSanitizer, LeakSanitizer, UndefinedBehaviorSanitizer);
  - a fault the in-game checks report (an item the ledger cannot place, money below zero,
    a pool that keeps growing, a character stuck on a walk for a game minute);
  - the bot stopping on a dead end, or the run ending before its game hours;
  - a timeline row with negative money.
The game meets everything around the store as a player's would: vans, thieves, the ad
network's videos and interstitials answered by the headless policy, and a configuration
server and connectivity check on a loopback HTTP server of this script (127.0.0.1 only,
at most MAX_REQUESTS requests, stopped with the run) that hands out ad pacing values
with the connectivity check switched on; --no-remote leaves them out.
It prints the wall time, the processor time and the peak memory (resident set) of the
run; the processor time is the figure to compare on a loaded machine.

--wall-minutes stops the game after that much wall time (SIGTERM: it quits as at the end
of its frames, so its checks and LeakSanitizer still report); the soak then fails as
ended before its game hours, and says how far it got. --data-from starts from a copy of
a data directory (a profile further on, on Map03 say) instead of a fresh one.

Exit status 0 when the soak passed, 1 when it failed (the reasons are printed), 2 when it
could not run (no binary, a binary without the bot).
"""

import argparse
import csv
import glob
import http.server
import json
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

FPS = 60
SANITIZER = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|Undefined|Leak)")
CHECK_FAULT = re.compile(r"^shopfloor: check: (?!\d+ game s, )(.*)$")


# What the loopback configuration server answers: faster interstitials and a higher ad
# share than the game's defaults, and the connectivity check on, so both paths run.
REMOTE_VALUES = {"timeShowInter": 45, "processAbleToShowAds": 0.2, "isOpenCheckNetwork": True}
MAX_REQUESTS = 20000


class LoopbackServer:
    """The configuration server (GET /android.json...) and the connectivity check
    (GET /ping) on 127.0.0.1, answering at most MAX_REQUESTS requests."""

    def __init__(self):
        self.count = 0
        owner = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                owner.count += 1
                if owner.count > MAX_REQUESTS:
                    self.send_error(503, "request budget spent")
                    return
                path = self.path.split("?")[0]
                if path == "/android.json":
                    body = json.dumps(REMOTE_VALUES).encode()
                elif path == "/ping":
                    body = b"ok"
                else:
                    self.send_error(404)
                    return
                self.send_response(200)
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def fail(reasons):
    for r in reasons:
        print(f"soak: FAILED: {r}")
    return 1


def negative_money(timelines):
    out = []
    for path in timelines:
        with open(path, newline="", encoding="utf-8") as f:
            for line, row in enumerate(csv.DictReader(f), start=2):
                try:
                    if float(row["money"]) < 0:
                        out.append(f"{os.path.basename(path)}:{line}: money {row['money']}")
                except (KeyError, TypeError, ValueError):
                    out.append(f"{os.path.basename(path)}:{line}: a row without a money figure")
    return out


def main(argv):
    parser = argparse.ArgumentParser(description="Long sanitised bot run with the in-game checks.")
    parser.add_argument("--binary", required=True)
    parser.add_argument("--game-hours", type=float, default=8.0)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--keep", help="keep the data directory and log here")
    parser.add_argument("--wall-minutes", type=float, help="stop the game after this much wall time")
    parser.add_argument("--data-from", help="start from a copy of this data directory")
    parser.add_argument("--no-remote", action="store_true",
                        help="no loopback configuration server or connectivity check")
    args = parser.parse_args(argv)
    if not (args.game_hours > 0):
        parser.error("--game-hours must be above 0")
    if args.wall_minutes is not None and not (args.wall_minutes > 0):
        parser.error("--wall-minutes must be above 0")
    if args.data_from and not os.path.isdir(args.data_from):
        parser.error(f"--data-from: no directory {args.data_from}")
    if not os.access(args.binary, os.X_OK):
        print(f"soak: no program at {args.binary}", file=sys.stderr)
        return 2
    help_text = subprocess.run([args.binary, "--help"], capture_output=True, text=True).stdout
    if "--autoplay" not in help_text:
        print(f"soak: {args.binary} has no --autoplay (the bot is not in this build): nothing to soak", file=sys.stderr)
        return 2

    work = args.keep or tempfile.mkdtemp(prefix="shopfloor-soak-")
    os.makedirs(work, exist_ok=True)
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    if args.data_from:
        shutil.copytree(args.data_from, data, ignore=shutil.ignore_patterns("autoplay"))  # this run's timelines only
    else:
        os.makedirs(data)
    log_path = os.path.join(work, "soak.log")
    frames = int(round(args.game_hours * 3600 * FPS))
    # The bot ends the run once the last map is finished unless told to keep playing it.
    keep = ["--autoplay-keep-playing"] if "--autoplay-keep-playing" in help_text else []
    command = [args.binary, "--headless", "--autoplay", *keep, "--check-items", "--seed", str(args.seed),
               "--frames", str(frames), "--data-dir", data]
    remote = None
    if not args.no_remote and "--remote-config" in help_text:
        remote = LoopbackServer()
        command += ["--remote-config", remote.url, "--ping-url", remote.url + "/ping"]
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=0")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1")
    print(f"soak: {' '.join(command)}")
    print(f"soak: log in {log_path}")
    sys.stdout.flush()
    started = time.monotonic()
    stopped_at = None
    with open(log_path, "w", encoding="utf-8") as log:
        game = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT, env=env)
        try:
            game.wait(timeout=args.wall_minutes * 60 if args.wall_minutes else None)
        except subprocess.TimeoutExpired:
            stopped_at = time.monotonic() - started
        except KeyboardInterrupt:
            stopped_at = time.monotonic() - started
        if stopped_at is not None:  # the game quits cleanly and its checks report
            game.send_signal(signal.SIGTERM)
            game.wait()
    if remote:
        remote.stop()
    wall = time.monotonic() - started
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    peak_kib = usage.ru_maxrss
    cpu = usage.ru_utime + usage.ru_stime
    with open(log_path, encoding="utf-8", errors="replace") as f:
        log_lines = f.read().splitlines()

    reasons = []
    if stopped_at is not None:
        reasons.append(f"stopped after {stopped_at / 60:.1f} wall minutes")
    if game.returncode != 0:
        reasons.append(f"the run exited with {game.returncode}")
    reasons += [f"sanitiser: {l}" for l in log_lines if SANITIZER.search(l)][:10]
    reasons += [f"check: {m.group(1)}" for l in log_lines if (m := CHECK_FAULT.match(l))][:10]
    timelines = sorted(glob.glob(os.path.join(data, "autoplay", "*_timeline.csv")))
    if not timelines:
        reasons.append("the bot wrote no timeline")
    reasons += negative_money(timelines)[:10]
    played = [os.path.basename(t).split("_timeline")[0] for t in timelines]

    summaries = [l for l in log_lines if l.startswith("shopfloor: check: ") and " game s, " in l]
    if not summaries:
        reasons.append("the checks wrote no figures (was --check-items on?)")
    else:
        reached = float(summaries[-1].split("shopfloor: check: ")[1].split(" ")[0])
        if reached + 1 < args.game_hours * 3600:
            reasons.append(f"the run ended at game second {reached:.0f}, before {args.game_hours:g} game hours")
    reached_text = f"{reached / 3600:.2f} of " if summaries else ""
    print(f"soak: {reached_text}{args.game_hours:g} game hours ({frames} frames) in {wall / 60:.1f} wall minutes "
          f"({cpu / 60:.1f} processor minutes), peak memory {peak_kib / 1024:.0f} MiB; "
          f"maps played: {', '.join(played) or 'none'}")
    if summaries:
        print(f"soak: {summaries[-1][len('shopfloor: check: '):]}")
    if remote:
        print(f"soak: the loopback server answered {min(remote.count, MAX_REQUESTS)} requests")
        if remote.count == 0:
            reasons.append("the game never asked the loopback configuration server")
    if reasons:
        return fail(reasons)
    print("soak: passed")
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
