#!/usr/bin/env bash
# Plays the one-loop map by hand in a virtual window: a virtual X display (Xvfb), the
# game's real window on it, key presses and mouse drags sent by xdotool, screenshots of
# the display taken by ImageMagick's import along the way.
#
#   tools/play_in_xvfb.sh [OUT_DIR]      (default /tmp/shopfloor-xvfb)
#
# The route: walk to the potato field with the keys (a, w), wait for a stack of potatoes,
# walk to the shelf with the mouse joystick (a drag to the right, then up), fill it, walk
# behind the cashier desk with the keys (s, d) and stand there while the customers take
# the potatoes, queue and pay; the player collects the desk's money on its beat. It goes
# round twice, then quits with Ctrl+Q (which saves the profile) and prints the money the
# profile holds. Screenshots: OUT_DIR/NN_<what>.png. Not part of make test: it runs in
# real time, about a minute and a half.
# It installs what it needs (`bash tools/setup.sh window`: Xvfb, xdotool, ImageMagick),
# builds the release (JOBS, default 4) and runs the game through `make play`.
set -euo pipefail

cd "$(dirname "$0")/.."
out=${1:-/tmp/shopfloor-xvfb}
bash tools/setup.sh window
make build-release JOBS="${JOBS:-4}" >"${TMPDIR:-/tmp}/shopfloor-xvfb-build.log" 2>&1 ||
  { echo "the release build failed: ${TMPDIR:-/tmp}/shopfloor-xvfb-build.log" >&2; exit 1; }

mkdir -p "$out"
rm -f "$out"/*.png
data="$out/data"
rm -rf "$data"
mkdir -p "$data"
# The field, the shelf and the desk stand built, so customers come at once.
echo '{"mapName":"OneLoop","locations":[{"index":0,"isUnlock":true},{"index":1,"isUnlock":true},{"index":2,"isUnlock":true}]}' \
  > "$data/OneLoop.corlan"

# A display number nobody uses.
display=91
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
export DISPLAY=:$display

xvfb_pid=""
game_pid=""
cleanup() {  # the game's process group (make and the game), then the display
  [[ -n $game_pid ]] && kill -- "-$game_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

Xvfb "$DISPLAY" -screen 0 1280x720x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# make play opens the game's window, since a display is set; it builds nothing more.
setsid make play JOBS="${JOBS:-4}" ARGS="--scene OneLoop --data-dir $data --window 1280x720" \
  >"$out/game.log" 2>&1 &
game_pid=$!
window=$(xdotool search --sync --name '^Shopfloor$' | head -1)
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"

shots=0
shot() {  # shot NAME: a screenshot of the whole display
  shots=$((shots + 1))
  import -window root "$(printf '%s/%02d_%s.png' "$out" "$shots" "$1")"
}
hold() {  # hold KEY SECONDS: a real key press held down
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
}
drag() {  # drag DX DY SECONDS [SHOT]: the on-screen joystick, held from the middle of the floor
  local x=640 y=460
  xdotool mousemove $x $y mousedown 1
  xdotool mousemove $((x + $1 / 2)) $((y + $2 / 2))
  xdotool mousemove $((x + $1)) $((y + $2))
  if [[ -n ${4:-} ]]; then sleep 0.5; shot "$4"; sleep "$(python3 -c "print(max(0, $3 - 0.5))")"; else sleep "$3"; fi
  xdotool mouseup 1
}

sleep 2
shot start
for round in 1 2; do
  # To the potato field (-7, 4) from the start (0, -2) or from the desk (7.5, -0.8).
  if [[ $round == 1 ]]; then hold a 1.4; hold w 1.2; else hold w 0.95; hold a 2.9; fi
  if [[ $round == 1 ]]; then sleep 12; else sleep 7; fi   # the field ripens, the player takes its potatoes
  shot "field$round"
  drag 120 0 1.6 "joystick$round"  # the joystick to the right: across to the shelf
  drag 0 -120 0.5          # and up, against the shelf's front
  sleep 3                  # the potatoes go onto the shelf, one every half second
  shot "shelf$round"
  hold s 1.2; hold d 1.3   # behind the desk, the money tray's side
  sleep 6                  # customers take potatoes, queue, are packed and pay
  shot "desk${round}a"
  sleep 8                  # the player collects the desk's money on its beat
  shot "desk${round}b"
done

xdotool key ctrl+q
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
python3 - "$data/settings.json" <<'EOF'
import json, sys
with open(sys.argv[1]) as f:
    profile = json.loads(json.load(f)["string"]["data_user_key"])
print("money in the profile:", profile["money"])
EOF
echo "screenshots in $out:"
ls "$out"/*.png
