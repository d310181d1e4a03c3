#!/usr/bin/env python3
"""Plays Mart 1 (Map01) in the game's real window on a virtual X display, the way a person
would: every action is an X event sent by xdotool (key presses, mouse moves, clicks and
drags of the on-screen joystick); screenshots of the display are taken by ImageMagick's
import. The script steers by what the game writes with --log: the line
"player at (x, z) money M carrying C/MAX" that the player character writes ten times a
second, and the scene changes. It routes by Mart 1's floor plan (a grid search around the
walls and the solid bodies of the stations).

Run it through tools/play_map01_in_xvfb.sh, which sets up the display, builds the game and
starts it; this file is the player's part:

    play_map01_in_xvfb.py STAGE --log GAME_LOG --out OUT_DIR [--size 1280x720]

Stages (each on the window the wrapper opened):
  start   a fresh profile: collect the welcome gift, build the potato field, the shelf and
          the desk by standing on their spots (picking up the floor's money on the way),
          carry potatoes to the shelf, serve the desk, build the fryer and the fries shelf,
          carry fries, then open the upgrade screen and buy levels with the mouse.
  staff   the start's map: build the second potato field, the corn field and shelf, the
          popcorn machine and shelf and the trash bin, then hire Farmer Tom, Shelf helper
          Mia and Cashier Ann, all by standing on their spots; watch the staff work, buy a
          staff level.
  rest    the staff stage's map: build the loading dock, the hen house, the egg shelf, the
          ATM, the second corn field, Farmer Sam and the snack shelf on their spots.
  portal  everything but the van to Mart 2 built: pay its spot, walk onto it, Mart 2 loads.
  screens a fresh profile: the home screen, the upgrade screen (both tabs) and the
          settings (a switch flipped with the keys), looked at
          in whatever window size the wrapper opened (1280x720 or 720x1280).
  tutorial a fresh profile led through the first field, shelf and desk by the tutorial's
          pointers, with a screenshot at each step (either window size).
"""

import argparse
import heapq
import json
import math
import os
import re
import subprocess
import sys
import time

# ---- Mart 1's floor plan (world units; x to the right of the screen, z up the screen) ----

# Solid walls: centre (x, z), size (sx, sz).
WALLS = [((-8.75, -9.0), (14.8, 0.3)), ((8.75, -9.0), (10.8, 0.3)), ((-1.0, 12.0), (30.3, 0.3)),
         ((-16.0, 1.5), (0.3, 21.3)), ((14.0, -4.0), (0.3, 10.3)), ((14.0, 11.5), (0.3, 1.3)),
         ((18.0, 12.0), (8.3, 0.3)), ((18.0, 0.0), (8.3, 0.3)), ((22.0, 6.0), (0.3, 12.3))]

# Stations by index: where it stands, what kind it is.
PLACES = {
    0: ((-11.4, 9.6), "field"), 1: ((-6.0, 3.4), "shelf"), 2: ((-4.8, -3.2), "desk"),
    3: ((-11.5, 2.6), "machine"), 4: ((-2.0, 3.4), "shelf"), 5: ((-7.6, 8.6), "field"),
    6: ((-2.2, 8.6), "field"), 7: ((2.0, 3.4), "shelf"), 8: ((5.9, 8.4), "machine"),
    9: ((6.0, 3.4), "shelf"), 10: ((-8.4, -2.6), "trash"), 11: ((-14.2, -1.2), "staff"),
    12: ((-14.2, -4.4), "staff"), 13: ((-8.4, -6.9), "staff"), 14: ((18.0, 10.2), "dock"),
    15: ((11.3, 8.4), "machine"),
    16: ((10.2, 3.4), "shelf"), 17: ((7.2, -6.8), "atm"), 18: ((1.5, 8.6), "field"),
    19: ((-14.2, -7.6), "staff"), 20: ((8.0, -1.6), "shelf"), 21: ((11.2, -6.4), "portal"),
}
# The solid body of each kind: offset from the station, size.
BODIES = {"shelf": ((0, 0), (2.3, 0.8)), "desk": ((0, 0), (2.6, 1.0)), "machine": ((0, 0.1), (2.0, 1.4)),
          "trash": ((0, 0), (0.85, 0.85)), "atm": ((0, 0), (1.0, 0.7))}
# Money pickups lying by the start while the desk's spot is offered.
PICKUPS = [(-8.4, 5.3), (-9.4, 5.3), (-10.4, 5.3), (-11.4, 5.3), (-12.4, 5.5)]

def scene_prices():
    """Each station's price, as Mart 1's scene sets it."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "scenes", "Map01.json")
    with open(path) as f:
        scene = json.load(f)
    for o in scene["objects"]:
        for c in o.get("components", []):
            if c.get("type") == "GamePlayController":
                return {l["index"]: l["priceUnlock"] for l in c["_mapConfig"]["locations"]}
    raise SystemExit("no GamePlayController in " + path)


PRICES = scene_prices()
RADIUS = 0.5    # the player's body (0.4) and a little room
GRID = 0.2
X0, Z0, X1, Z1 = -16.5, -9.5, 22.5, 12.5


def spot(index):
    """Where to stand on a station's build spot: inside the spot, outside the body that
    will stand there once it is built."""
    (x, z), kind = PLACES[index]
    if kind == "shelf":
        return (x, z - 0.9)
    if kind == "desk":
        return (x, z + 0.95)
    if kind == "machine":
        return (x, z - 1.0)
    if kind == "trash":
        return (x, z - 0.9)
    if kind == "atm":
        return (x, z - 0.9)
    return (x, z)


def stand(index):
    """Where to stand to trade with a built station."""
    (x, z), kind = PLACES[index]
    if kind == "field":
        return (x, z - 1.3)        # by the field's output row
    if kind == "shelf":
        return (x, z - 1.05)       # in front of the shelf
    if kind == "desk":
        return (x + 0.6, z + 1.35)  # behind the desk, the money tray's side
    if kind == "machine":
        return (x + 1.9, z - 0.6)  # by the output: loads and unloads
    if kind == "trash":
        return (x, z - 0.95)
    return (x, z)


class Floor:
    """Grid search around the solids that stand now."""

    def __init__(self, built):
        self.nx = int((X1 - X0) / GRID) + 1
        self.nz = int((Z1 - Z0) / GRID) + 1
        self.blocked = bytearray(self.nx * self.nz)
        boxes = list(WALLS)
        for i in built:
            if i in PLACES:
                (x, z), kind = PLACES[i]
                if kind in BODIES:
                    (ox, oz), size = BODIES[kind]
                    boxes.append(((x + ox, z + oz), size))
        for (cx, cz), (sx, sz) in boxes:
            for ix in range(self.nx):
                x = X0 + ix * GRID
                if abs(x - cx) > sx / 2 + RADIUS:
                    continue
                for iz in range(self.nz):
                    z = Z0 + iz * GRID
                    if abs(z - cz) <= sz / 2 + RADIUS:
                        self.blocked[ix * self.nz + iz] = 1

    def cell(self, p):
        return (min(self.nx - 1, max(0, round((p[0] - X0) / GRID))),
                min(self.nz - 1, max(0, round((p[1] - Z0) / GRID))))

    def free(self, c):
        return 0 <= c[0] < self.nx and 0 <= c[1] < self.nz and not self.blocked[c[0] * self.nz + c[1]]

    def nearest_free(self, c):
        if self.free(c):
            return c
        for r in range(1, 20):
            ring = [(c[0] + dx, c[1] + dz) for dx in range(-r, r + 1) for dz in range(-r, r + 1)
                    if max(abs(dx), abs(dz)) == r]
            ring = [q for q in ring if self.free(q)]
            if ring:
                return min(ring, key=lambda q: (q[0] - c[0]) ** 2 + (q[1] - c[1]) ** 2)
        return c

    def point(self, c):
        return (X0 + c[0] * GRID, Z0 + c[1] * GRID)

    def line_free(self, a, b):
        n = int(math.dist(a, b) / (GRID / 2)) + 1
        return all(self.free(self.cell((a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n)))
                   for k in range(n + 1))

    def path(self, a, b):
        """Corners from a to b (b itself last)."""
        if self.line_free(a, b):
            return [b]
        s, g = self.nearest_free(self.cell(a)), self.nearest_free(self.cell(b))
        steps = [(dx, dz, math.hypot(dx, dz)) for dx in (-1, 0, 1) for dz in (-1, 0, 1) if dx or dz]
        best = {s: 0.0}
        came = {}
        heap = [(0.0, s)]
        while heap:
            _, c = heapq.heappop(heap)
            if c == g:
                break
            for dx, dz, w in steps:
                q = (c[0] + dx, c[1] + dz)
                if not self.free(q):
                    continue
                cost = best[c] + w
                if cost < best.get(q, 1e18):
                    best[q] = cost
                    came[q] = c
                    heapq.heappush(heap, (cost + math.hypot(g[0] - q[0], g[1] - q[1]), q))
        if g not in best:
            return [b]
        cells = [g]
        while cells[-1] != s:
            cells.append(came[cells[-1]])
        cells.reverse()
        points = [self.point(c) for c in cells]
        # Keep only the corners a straight walk needs.
        out, at = [], a
        k = 0
        while k < len(points):
            j = len(points) - 1
            while j > k and not self.line_free(at, points[j]):
                j -= 1
            out.append(points[j])
            at = points[j]
            k = j + 1
        out.append(b)
        return out


# ---- the game, read from its log -------------------------------------------------------

WHERE = re.compile(r"player at \((-?[\d.]+), (-?[\d.]+)\) money (-?\d+) carrying (\d+)/(\d+)")
THIEF = re.compile(r"thief at \((-?[\d.]+), (-?[\d.]+)\) state (\d+) money (-?\d+)")


class Game:
    def __init__(self, log_path):
        self.log_path = log_path
        self.offset = 0
        self.pos = None
        self.money = None
        self.carry = (0, 0)
        self.seen = 0          # "player at" lines read so far
        self.scenes = []       # scenes loaded, in order
        self.thief = None      # (x, z, state, money) of the thief's last line
        self.thief_seen = 0    # when that line was read (time.time())
        self.partial = ""

    def poll(self):
        try:
            with open(self.log_path, "r", errors="replace") as f:
                f.seek(self.offset)
                data = f.read()
                self.offset = f.tell()
        except FileNotFoundError:
            return
        data = self.partial + data
        lines = data.split("\n")
        self.partial = lines.pop()
        for line in lines:
            m = WHERE.search(line)
            if m:
                self.pos = (float(m.group(1)), float(m.group(2)))
                self.money = int(m.group(3))
                self.carry = (int(m.group(4)), int(m.group(5)))
                self.seen += 1
                continue
            m = THIEF.search(line)
            if m:
                self.thief = (float(m.group(1)), float(m.group(2)), int(m.group(3)), int(m.group(4)))
                self.thief_seen = time.time()
                continue
            m = re.search(r'Scene "([^"]+)" loaded', line)
            if m:
                self.scenes.append(m.group(1))
                self.seen_scene = m.group(1)
            if "[error]" in line or "[warning]" in line:
                say("game:", line.strip())

    def fresh(self, timeout=5.0):
        """Waits for the next position line."""
        n = self.seen
        end = time.time() + timeout
        while time.time() < end:
            self.poll()
            if self.seen > n:
                return True
            time.sleep(0.02)
        return False

    def wait(self, seconds):
        end = time.time() + seconds
        while time.time() < end:
            self.poll()
            time.sleep(0.05)


def say(*args):
    print(time.strftime("%H:%M:%S"), *args, flush=True)


# ---- X input --------------------------------------------------------------------------

def xdo(*args):
    subprocess.run(["xdotool", *[str(a) for a in args]], check=False)


class Hands:
    """The person's hands on the keyboard and the mouse."""

    def __init__(self, width, height):
        self.w, self.h = width, height
        self.keys = set()
        self.dragging = False
        # The joystick is held from the middle of the floor, clear of every button.
        self.stick = (width // 2, int(height * 0.62))

    def set_keys(self, keys):
        for k in self.keys - keys:
            xdo("keyup", k)
        for k in keys - self.keys:
            xdo("keydown", k)
        self.keys = set(keys)

    def stick_to(self, dx, dz, strength):
        """The on-screen joystick pushed along (dx, dz) of the floor (strength 0..1)."""
        sx, sy = self.stick
        if not self.dragging:
            xdo("mousemove", sx, sy, "mousedown", 1)
            self.dragging = True
        n = math.hypot(dx, dz) or 1.0
        r = 12 + 78 * max(0.0, min(1.0, strength))   # past the dead zone, up to the rim
        xdo("mousemove", int(sx + dx / n * r), int(sy - dz / n * r))

    def let_go(self):
        self.set_keys(set())
        if self.dragging:
            xdo("mouseup", 1)
            self.dragging = False

    def click(self, x, y):
        self.let_go()
        xdo("mousemove", int(x), int(y))
        time.sleep(0.15)
        xdo("click", 1)
        time.sleep(0.3)


def keys_for(dx, dz):
    n = math.hypot(dx, dz)
    if n < 1e-6:
        return set()
    ks = set()
    if dx > 0.38 * n:
        ks.add("d")
    elif dx < -0.38 * n:
        ks.add("a")
    if dz > 0.38 * n:
        ks.add("w")
    elif dz < -0.38 * n:
        ks.add("s")
    return ks


class Player:
    def __init__(self, game, hands, out):
        self.game, self.hands, self.out = game, hands, out
        self.built = set()
        self.shots = 0
        self.walks = 0

    def shot(self, name):
        self.hands.let_go()
        self.shots += 1
        path = os.path.join(self.out, "%02d_%s.png" % (self.shots, name))
        subprocess.run(["import", "-window", "root", path], check=False)
        say("screenshot", path)
        return path

    def where(self):
        while self.game.pos is None:
            self.game.fresh()
        return self.game.pos

    def walk(self, target, tol=0.3, mouse=None):
        """Walks to the target by the floor plan; keys on one walk, the joystick on the next."""
        self.walks += 1
        if mouse is None:
            mouse = self.walks % 2 == 0
        floor = Floor(self.built)
        corners = floor.path(self.where(), target)
        for k, c in enumerate(corners):
            last = k == len(corners) - 1
            if not self.steer(c, tol if last else 0.45, mouse, last):
                say("could not reach", c, "from", self.game.pos)
                self.hands.let_go()
                return False
        return True

    def steer(self, target, tol, mouse, stop, timeout=30.0):
        g, h = self.game, self.hands
        end = time.time() + timeout
        last_pos, last_move = self.where(), time.time()
        side_until, side = 0.0, None
        while time.time() < end:
            g.fresh(1.0)
            p = g.pos
            dx, dz = target[0] - p[0], target[1] - p[1]
            d = math.hypot(dx, dz)
            if d <= tol:
                if stop:
                    h.let_go()
                    g.fresh()
                    g.fresh()
                    if math.dist(g.pos, target) <= tol + 0.15:
                        return True
                    continue
                return True
            if math.dist(p, last_pos) > 0.05:
                last_pos, last_move = p, time.time()
            elif mouse and time.time() - last_move > 2.5:
                # The drag moves nothing (something on screen takes the press): keys then.
                say("the joystick drag does not move the player at", p, "; walking with the keys")
                h.let_go()
                mouse = False
                last_move = time.time()
            elif time.time() - last_move > 1.2 and time.time() > side_until:
                # Stuck on something the plan does not know (a customer): step aside.
                s = 1 if int((time.time() - last_move) / 1.2) % 2 else -1
                side = (-dz * s, dx * s)
                side_until = time.time() + 0.5
            if time.time() < side_until and side:
                dx, dz = side
                d = 2.0
            if mouse:
                h.stick_to(dx, dz, d / 1.2 if stop else 1.0)
            elif stop and d < 0.9:
                # Close by: short taps, then look where it stopped.
                h.set_keys(keys_for(dx, dz))
                time.sleep(max(0.04, d / 5.0 * 0.5))
                h.set_keys(set())
                g.fresh()
            else:
                h.set_keys(keys_for(dx, dz))
        h.let_go()
        return False

    def wait_money(self, test, seconds, what):
        end = time.time() + seconds
        while time.time() < end:
            self.game.fresh(1.0)
            if self.game.money is not None and test(self.game.money):
                return True
        say("gave up waiting:", what, "money", self.game.money)
        return False

    def build(self, index):
        """Stands on a build spot until it is paid."""
        price = PRICES[index]
        start = self.game.money
        say("build", index, "for", price, "with", start)
        self.walk(spot(index))
        ok = self.wait_money(lambda m: m <= start - price, 8 + price / 10, "build %d" % index)
        if ok:
            self.built.add(index)
            self.game.wait(1.5)   # the station rises; the next spot shows
        return ok

    def wait_carry(self, test, seconds):
        end = time.time() + seconds
        while time.time() < end:
            self.game.fresh(1.0)
            if test(self.game.carry):
                return True
        return False

    def take(self, index, seconds=14):
        """Stands at a station until the stack is full (or the time is up)."""
        self.walk(stand(index))
        self.wait_carry(lambda c: c[0] >= c[1], seconds)

    def give(self, index, seconds=8):
        """Stands at a shelf until the stack is empty (or the shelf is full)."""
        self.walk(stand(index))
        before = None
        end = time.time() + seconds
        while time.time() < end:
            self.game.fresh(1.0)
            c = self.game.carry[0]
            if c == 0:
                return
            if before is not None and c == before and time.time() > end - seconds + 2.5:
                self.game.wait(1.0)
                self.game.fresh()
                if self.game.carry[0] == c:
                    return   # it takes no more
            before = c

    def serve(self, seconds):
        """Stands behind the desk: packs the customers' goods and takes their money."""
        self.walk(stand(2))
        self.game.wait(seconds)


# ---- screen buttons -------------------------------------------------------------------

def button(name, w, h):
    """Where a button of the screens is, in window pixels (the templates' anchors)."""
    if (w, h) == (1280, 720):
        table = {
            "collect": (640, 503), "phone_collect": (640, 593), "upgrade": (1193, 636), "close_upgrade": (947, 48), "settings": (1178, 48),
            "quality_up": (844, 452),
            "tab_machines": (470, 122), "tab_staff": (810, 122),
            # machine rows (y per slot), the stack and the speed buttons' x
            "row_y": (187, 66), "stack_x": 695, "speed_x": 915, "player_stack": (695, 659),
        }
    elif (w, h) == (720, 1280):
        table = {
            "collect": (360, 783), "phone_collect": (360, 873), "upgrade": (633, 1196), "close_upgrade": (668, 48), "settings": (618, 48),
            "quality_up": (564, 732),
            "tab_machines": (190, 122), "tab_staff": (530, 122),
            "row_y": (187, 66), "stack_x": 415, "speed_x": 635, "player_stack": (415, 1219),
        }
    else:
        raise SystemExit("no button table for %dx%d" % (w, h))
    if name not in table:
        raise SystemExit("no place for the button %s at %dx%d" % (name, w, h))
    return table[name]


def row_button(slot, which, w, h):
    y0, dy = button("row_y", w, h)
    return (button(which + "_x", w, h), y0 + dy * slot)


# ---- the stages -----------------------------------------------------------------------

def stage_start(pl, w, h):
    g, hands = pl.game, pl.hands
    g.wait(3)
    pl.shot("welcome_gift")
    before = g.money
    hands.click(*button("collect", w, h))
    pl.wait_money(lambda m: m >= (before or 0) + 25, 5, "the welcome gift")
    say("money after the gift", g.money)
    pl.shot("home")
    pl.build(0)
    pl.build(1)
    g.wait(1.0)
    pl.shot("desk_spot_and_pickups")
    for p in PICKUPS:
        pl.walk(p, tol=0.45)
    pl.wait_money(lambda m: m >= 15, 3, "the pickups")
    say("money after the pickups", g.money)
    pl.build(2)
    pl.shot("first_three_built")

    # The loop: potatoes from the field to the shelf, then the desk.
    rounds = 0
    while g.money < PRICES[3] and rounds < 12:
        rounds += 1
        pl.take(0)
        pl.give(1)
        if rounds == 1:
            pl.shot("potatoes_on_shelf")
        pl.serve(10)
        if rounds == 1:
            pl.shot("desk_served")
        say("round", rounds, "money", g.money)
    pl.build(3)
    rounds = 0
    while g.money < PRICES[4] and rounds < 12:
        rounds += 1
        pl.take(0)
        pl.give(1)
        pl.take(0)
        pl.give(3, seconds=5)   # potatoes into the fryer
        pl.serve(8)
    pl.build(4)
    # Fries: potatoes into the fryer, fries out of it, onto the fries shelf.
    for rounds in range(2):
        pl.take(0)
        pl.walk(stand(3))
        g.wait(12)              # the fryer takes potatoes and hands out fries
        pl.shot("fryer") if rounds == 0 else None
        pl.give(4)
        pl.give(1)
        pl.serve(10)
        say("fries round", rounds + 1, "money", g.money)

    # The upgrade screen, with the mouse.
    hands.click(*button("upgrade", w, h))
    g.wait(1.0)
    pl.shot("upgrade_screen")
    before = g.money
    hands.click(*row_button(0, "stack", w, h))   # the potato field's free stack level
    g.wait(1.0)
    pl.shot("upgrade_bought_free")
    hands.click(*row_button(0, "stack", w, h))   # its next level is a video: none plays here
    g.wait(1.0)
    pl.shot("upgrade_video_notice")
    xdo("key", "Escape")                          # the back key closes the notice only
    g.wait(1.0)
    pl.shot("upgrade_after_back")
    hands.click(*row_button(1, "stack", w, h))   # the fryer's stack level for 30
    g.wait(1.0)
    g.fresh()
    say("money before and after the fryer's level:", before, g.money)
    pl.shot("upgrade_bought_money")
    hands.click(*button("close_upgrade", w, h))
    g.wait(1.0)
    pl.shot("home_after_upgrade")


def stage_tutorial(pl, w, h):
    """A fresh profile led by the tutorial's pointers: a screenshot at each step."""
    g, hands = pl.game, pl.hands
    g.wait(0.8)
    pl.shot("step0_drag_hint_and_field_spot")
    g.wait(2.5)
    hands.click(*button("collect", w, h))
    pl.wait_money(lambda m: m >= 25, 5, "the welcome gift")
    g.wait(0.5)
    pl.shot("step0_field_spot")
    # Walked away to the store's far side, the field's spot is off screen: the arrow on
    # the screen's edge points back at it.
    pl.walk((6.0, -3.0), tol=0.5)
    g.wait(0.8)
    pl.shot("step0_edge_arrow_walked_away")
    pl.build(0)
    pl.shot("step1_shelf_spot")
    pl.build(1)
    g.wait(1.0)
    pl.shot("step2_pickup")
    for p in PICKUPS[:2]:
        pl.walk(p, tol=0.45)
    pl.shot("step2_next_pickup")
    for p in PICKUPS[2:]:
        pl.walk(p, tol=0.45)
    pl.wait_money(lambda m: m >= 15, 3, "the pickups")
    pl.shot("step2_desk_spot")
    pl.build(2)
    g.wait(3.0)             # the camera shows the new desk and comes back
    pl.shot("step3_field_crop")
    pl.take(0)
    pl.shot("step4_shelf")
    pl.give(1)
    pl.shot("step5_desk")
    pl.walk(stand(2))
    g.wait(0.8)
    pl.shot("finished_end_view")
    g.wait(4.0)
    pl.shot("after_the_tutorial")
    pl.serve(10)
    pl.shot("first_loop_served")


def stage_staff(pl, w, h):
    g, hands = pl.game, pl.hands
    pl.built = set(range(5))
    g.wait(3)
    pl.shot("staff_start")
    for index in range(5, 11):
        pl.build(index)
    pl.shot("popcorn_and_trash_built")
    for index in (11, 12, 13):
        pl.build(index)
    g.wait(2)
    pl.shot("staff_hired")
    g.wait(15)
    pl.shot("staff_working")
    hands.click(*button("upgrade", w, h))
    g.wait(1.0)
    hands.click(*button("tab_staff", w, h))
    g.wait(1.0)
    pl.shot("upgrade_staff_tab")
    before = g.money
    hands.click(*row_button(0, "stack", w, h))   # Farmer Tom's stack level
    g.wait(1.0)
    g.fresh()
    say("money before and after Farmer Tom's level:", before, g.money)
    pl.shot("upgrade_staff_bought")
    hands.click(*button("close_upgrade", w, h))
    g.wait(1.0)


def stage_rest(pl, w, h):
    """The loading dock, the hen house, the egg shelf, the ATM, the second corn field,
    Farmer Sam and the snack shelf, each built by standing on its spot."""
    g = pl.game
    pl.built = set(range(14))
    g.wait(3)
    pl.shot("rest_start")
    for index in range(14, 21):
        pl.build(index)
        pl.shot("built_%d" % index)
        if index == 15:
            rate_with_keys(pl)
    pl.walk(stand(2))
    g.wait(8)
    pl.shot("all_but_the_portal")


def rate_with_keys(pl):
    """The first hen house offers the rating screen: four stars and OK, by the keys (the
    focus starts on the first star)."""
    g = pl.game
    g.wait(1.0)
    pl.shot("rating_offered")
    for _ in range(3):
        xdo("key", "Right")
        g.wait(0.3)
    xdo("key", "Return")
    g.wait(0.5)
    pl.shot("rating_four_stars")
    for _ in range(2):
        xdo("key", "Right")
        g.wait(0.3)
    xdo("key", "Return")
    g.wait(0.5)
    pl.shot("rating_thanks")


def stage_portal(pl, w, h):
    g = pl.game
    pl.built = set(range(21))
    g.wait(3)
    pl.shot("portal_start")
    pl.build(21)
    pl.shot("portal_built")
    money = g.money
    (x, z), _ = PLACES[21]
    pl.walk((x, z), tol=0.4)
    end = time.time() + 30
    while time.time() < end and "Map02" not in g.scenes:
        g.wait(0.5)
    say("scenes loaded:", g.scenes, "money on Mart 1 after the portal:", money)
    g.wait(3)
    pl.shot("mart2")


# Where the player loads Mart 1's first van bay: behind the van.
VAN_LOADING = (19.9, 2.5)


def stage_vans(pl, w, h):
    """A van waits with an order of four potatoes (kept in the map save): the potatoes
    are fetched from the field and loaded, the phone screen's Collect pays the order, the
    van leaves. Then the desk fills and a thief comes: the player chases it down."""
    g, hands = pl.game, pl.hands
    pl.built = set(range(17))
    g.wait(3)
    pl.shot("van_waiting")
    pl.take(0)
    pl.walk(VAN_LOADING, tol=0.4)
    g.wait(0.2)  # the first potatoes on the rack, before the last one opens the phone
    pl.shot("van_loading")
    pl.wait_carry(lambda c: c[0] == 0, 8)
    g.wait(1.0)
    pl.shot("van_loaded_phone")
    before = g.money
    hands.click(*button("phone_collect", w, h))
    g.wait(0.6)
    pl.shot("van_collected")
    g.wait(2.0)
    say("money before the collect", before, "after", g.money)
    pl.shot("van_gone")
    # The desk fills while the player waits a little away from it; the thief comes for it.
    (dx0, dz0), _ = PLACES[2]
    pl.walk((dx0 + 3.2, dz0 + 1.4))
    end = time.time() + 150
    while time.time() < end and not (g.thief and g.thief[2] == 2 and time.time() - g.thief_seen < 0.5):
        g.wait(0.2)
    if not g.thief or g.thief[2] != 2:
        say("no thief escaped in time")
        return
    loot = g.thief[3]
    say("the thief runs with", loot, "money", g.money)
    pl.shot("thief_escaping")
    chase_end = time.time() + 30
    shot_taken = False
    while time.time() < chase_end and time.time() - g.thief_seen < 3.0:
        g.wait(0.1)
        tx, tz, state, _ = g.thief
        if state != 2:
            break
        p = g.pos
        dx, dz = tx - p[0], tz - p[1]
        hands.set_keys(keys_for(dx, dz))
        if not shot_taken and math.hypot(dx, dz) < 4:
            path = os.path.join(pl.out, "%02d_thief_chase.png" % (pl.shots + 1))
            pl.shots += 1
            subprocess.run(["import", "-window", "root", path], check=False)
            shot_taken = True
    hands.let_go()
    g.wait(0.3)
    pl.shot("thief_caught")
    g.wait(2.5)
    say("thief loot", loot, "state", g.thief, "money now", g.money)


def stage_screens(pl, w, h):
    """The home screen and the upgrade screen as they look at this window size."""
    g, hands = pl.game, pl.hands
    g.wait(3)
    pl.shot("home_welcome_gift")
    hands.click(*button("collect", w, h))
    g.wait(1.5)
    pl.shot("home")
    hands.click(*button("upgrade", w, h))
    g.wait(1.5)
    pl.shot("upgrade_machines")
    hands.click(*button("tab_staff", w, h))
    g.wait(1.0)
    pl.shot("upgrade_staff")
    hands.click(*button("close_upgrade", w, h))
    g.wait(1.0)
    pl.shot("home_again")
    # The settings, with the mouse and then the keys: down to the sound switch, Enter
    # flips it, Escape closes.
    hands.click(*button("settings", w, h))
    g.wait(1.0)
    pl.shot("settings")
    xdo("key", "Down")
    g.wait(0.3)
    xdo("key", "Return")
    g.wait(0.5)
    pl.shot("settings_sound_muted_by_keys")
    # The quality row: down to its lower button, Enter (one level lower), on to the
    # shadow switch, Enter (off); then the mouse on the higher button (the level back).
    for _ in range(3):
        xdo("key", "Down")
        g.wait(0.3)
    xdo("key", "Return")
    g.wait(1.0)
    pl.shot("settings_quality_lowered_by_keys")
    for _ in range(2):
        xdo("key", "Down")
        g.wait(0.3)
    xdo("key", "Return")
    g.wait(0.5)
    pl.shot("settings_shadows_off_by_keys")
    hands.click(*button("quality_up", w, h))
    g.wait(0.5)
    pl.shot("settings_quality_raised_by_mouse")
    xdo("key", "Escape")
    g.wait(1.0)
    pl.shot("home_after_settings")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("stage", choices=["start", "staff", "rest", "portal", "screens", "vans", "tutorial"])
    ap.add_argument("--log", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--size", default="1280x720")
    a = ap.parse_args()
    w, h = (int(v) for v in a.size.split("x"))
    game = Game(a.log)
    hands = Hands(w, h)
    pl = Player(game, hands, a.out)
    game.fresh(30)
    try:
        {"start": stage_start, "staff": stage_staff, "rest": stage_rest, "portal": stage_portal,
         "screens": stage_screens, "vans": stage_vans,
         "tutorial": stage_tutorial}[a.stage](pl, w, h)
    finally:
        hands.let_go()
    say("stage", a.stage, "done; money", game.money)


if __name__ == "__main__":
    main()
