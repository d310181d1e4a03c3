#!/usr/bin/env bash
# make balance: the bot plays the three marts on a fresh profile (headless, optimised
# build), then tools/balance_report.py writes docs/balance/ from its timelines.
#   tools/balance.sh BINARY [SEED] [GAME_HOURS]
# The report is written even when the bot stops on a dead end (that is a finding); the
# exit status is then the bot's.
set -uo pipefail
binary=${1:?usage: balance.sh BINARY [SEED] [GAME_HOURS]}
seed=${2:-1}
hours=${3:-4}
cd "$(dirname "$0")/.."
if ! "$binary" --help | grep -q -- '--autoplay'; then
  echo "balance: $binary has no --autoplay (the bot is not in this build)" >&2
  exit 2
fi
work=build/balance
rm -rf "$work"
mkdir -p "$work/data"
frames=$(python3 -c "print(int(round($hours * 3600 * 60)))")
echo "balance: $binary --headless --autoplay --seed $seed --frames $frames (log: $work/run.log)"
start=$(date +%s)
"$binary" --headless --autoplay --seed "$seed" --frames "$frames" --data-dir "$work/data" >"$work/run.log" 2>&1
status=$?
echo "balance: the bot ended with status $status after $(( $(date +%s) - start )) s"
[[ $status -ne 0 ]] && tail -5 "$work/run.log"
python3 tools/balance_report.py --timelines "$work/data/autoplay" --out docs/balance || exit 1
exit $status
