#!/usr/bin/env bash
# Plays Mart 1 to its portal by hand in a virtual window: a virtual X display (Xvfb), the
# game's real window on it, key presses, clicks and joystick drags sent by xdotool,
# screenshots taken by ImageMagick's import (tools/play_map01_in_xvfb.py is the player).
#
#   tools/play_map01_in_xvfb.sh [OUT_DIR] [STAGES]    (default /tmp/shopfloor-map01, all)
#
# STAGES is any of "start staff rest portal screens vans tutorial" (default the first four,
# in order):
#   start   from a fresh profile: the welcome gift, the first builds paid by standing on
#           their spots, potatoes and fries carried to the shelves, the desk served, the
#           upgrade screen opened and levels bought with the mouse. Its data stays in
#           OUT_DIR/start.
#   staff   from the start stage's data (the stations up to the fries shelf; marked so
#           when that stage did not run) with the money set to 1700: the second potato
#           field, the corn field and shelf, the popcorn machine and shelf and the trash bin
#           built, Farmer Tom, Shelf helper Mia and Cashier Ann hired, all by standing on
#           their spots, and a staff level bought.
#   rest    from the staff stage's data with the money set to 5000: the loading dock, the
#           hen house, the egg shelf, the ATM, the second corn field, Farmer Sam and the
#           snack shelf built by standing on their spots, one after another; the rating
#           screen the hen house offers is answered with four stars and OK by the keys.
#   portal  from the rest stage's data (every station but the van to Mart 2 built; marked
#           so when that stage did not run) with the money set to 1700: its spot paid, the
#           player walks onto it, Mart 2 loads with the money left.
#   vans    from the rest stage's data (fresh when that stage did not run) with the stations
#           up to the egg shelf and a van waiting for four potatoes: the potatoes fetched
#           and loaded, the phone screen's Collect clicked, then the thief chased and caught.
#   screens from a fresh profile: the home screen, the upgrade screen (both tabs) and the
#           settings (a switch, the quality level and the shadows by keys, the level by
#           the mouse) at the
#           window size SIZE (default 1280x720; SIZE=720x1280 for a phone's shape).
#   tutorial from a fresh profile: the first field, shelf and desk as the tutorial's pointers
#           lead, a screenshot at each step (SIZE as for screens).
# Every stage quits with Ctrl+Q (which saves) and prints the profile's money and mart.
# Screenshots: OUT_DIR/<stage>/NN_<what>.png. Not part of make test: it plays in real time,
# a few minutes a stage. It installs what it needs (`bash tools/setup.sh window`) and
# builds the release (JOBS, default 4).
set -euo pipefail

cd "$(dirname "$0")/.."
repo=$(pwd)
out=${1:-/tmp/shopfloor-map01}
stages=${2:-start staff rest portal}
size=${SIZE:-1280x720}
bash tools/setup.sh window
make build-release JOBS="${JOBS:-4}" >"${TMPDIR:-/tmp}/shopfloor-map01-build.log" 2>&1 ||
  { echo "the release build failed: ${TMPDIR:-/tmp}/shopfloor-map01-build.log" >&2; exit 1; }
mkdir -p "$out"

display=91
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
export DISPLAY=:$display

xvfb_pid=""
game_pid=""
cleanup() {  # the game's process group, then the display
  [[ -n $game_pid ]] && kill -- "-$game_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

Xvfb "$DISPLAY" -screen 0 "${size}x24" -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# prepare DATA_DIR FROM_DIR LAST_BUILT MONEY: a copy of the earlier stage's data with the
# stations 0..LAST_BUILT marked built (those it has built already), the spot of the next one
# offered and the money set.
prepare() {
  rm -rf "$1"
  mkdir -p "$1"
  [[ -d $2 ]] && cp -r "$2"/. "$1"/
  rm -rf "$1/autoplay"
  python3 - "$1" "$3" "$4" <<'EOF'
import json, os, sys
data, last, money = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
corlan = os.path.join(data, "Map01.corlan")
save = {"mapName": "Map01", "locations": []}
if os.path.exists(corlan):
    with open(corlan) as f:
        save = json.load(f)
# Entries go by their place in the list: one per station of the map (22 on Mart 1).
have = {l["index"]: l for l in save.get("locations", [])}
for i in range(22):
    entry = have.setdefault(i, {"index": i})
    if i <= last:
        entry.update(isUnlock=True, isBuildActive=False)
    elif i == last + 1 and not entry.get("isUnlock"):
        entry.update(isBuildActive=True)   # the next spot is offered
save["locations"] = [have[i] for i in range(22)]
with open(corlan, "w") as f:
    json.dump(save, f)
settings = os.path.join(data, "settings.json")
store = {"string": {}, "int": {"Map01": 1}}
if os.path.exists(settings):
    with open(settings) as f:
        store = json.load(f)
profile = json.loads(store.get("string", {}).get("data_user_key", "{}"))
profile["money"] = money
profile["mapCurrent"] = 0
store.setdefault("int", {})["TUT_INDEX"] = 6   # the first loop, and its tutorial, are behind
store.setdefault("string", {})["data_user_key"] = json.dumps(profile)
with open(settings, "w") as f:
    json.dump(store, f)
EOF
}

# play STAGE DATA_DIR: the game in its window, the player script on it, then Ctrl+Q.
play() {
  local stage=$1 data=$2 dir="$out/$1"
  mkdir -p "$dir"
  rm -f "$dir"/*.png
  setsid build/release/shopfloor --data-dir "$data" --window "$size" --log >"$dir/game.log" 2>&1 &
  game_pid=$!
  local window
  window=$(xdotool search --sync --name '^Shopfloor$' | head -1)
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  python3 tools/play_map01_in_xvfb.py "$stage" --log "$dir/game.log" --out "$dir" --size "$size" |
    tee "$dir/player.log"
  xdotool key ctrl+q
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -- "-$game_pid" 2>/dev/null || true
  game_pid=""
  python3 - "$data/settings.json" <<'EOF'
import json, sys
with open(sys.argv[1]) as f:
    store = json.load(f)
profile = json.loads(store["string"]["data_user_key"])
ints = store.get("int", {})
print("profile: money", profile.get("money"), "mart", profile.get("mapCurrent", 0) + 1,
      "tutorial step", ints.get("TUT_INDEX"), "quality", ints.get("QUANLITY_LEVEL"), "shadows", ints.get("SHADOW_ON"))
EOF
}

for stage in $stages; do
  case $stage in
    start)
      rm -rf "$out/start/data"
      mkdir -p "$out/start/data"
      play start "$out/start/data" ;;
    staff)
      prepare "$out/staff/data" "$out/start/data" 4 1700
      play staff "$out/staff/data" ;;
    rest)
      prepare "$out/rest/data" "$out/staff/data" 13 5000
      play rest "$out/rest/data" ;;
    portal)
      prepare "$out/portal/data" "$out/rest/data" 20 1700
      play portal "$out/portal/data" ;;
    vans)
      # Stations up to the egg shelf (the dock and the thief on), a van waiting for four
      # potatoes (saved with the map), and some money.
      prepare "$out/vans/data" "$out/rest/data" 16 300
      python3 - "$out/vans/data/Map01.corlan" <<'EOF'
import json, sys
with open(sys.argv[1]) as f:
    save = json.load(f)
save["car"] = {"index": 0, "time": 600, "price": 40, "tasks": [{"idItem": 3, "max": 4, "current": 0}]}
with open(sys.argv[1], "w") as f:
    json.dump(save, f)
EOF
      play vans "$out/vans/data" ;;
    screens | tutorial)
      rm -rf "$out/$stage/data"
      mkdir -p "$out/$stage/data"
      play "$stage" "$out/$stage/data" ;;
    *) echo "unknown stage $stage (start, staff, rest, portal, vans, screens, tutorial)" >&2; exit 2 ;;
  esac
done
echo "screenshots in $out/*/"
