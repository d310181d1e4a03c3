#!/usr/bin/env bash
# make balance: the bot plays the three marts on a fresh profile once per seed (headless,
# optimised build; tools/balance_runs.py also plays on its own each map a seed did not
# reach), then tools/balance_report.py writes docs/balance/ from the timelines.
#   tools/balance.sh BINARY [SEEDS] [GAME_HOURS] [JOBS]
# SEEDS is a comma- or space-separated list (default "1 2 3"); JOBS runs go side by side
# (default 3). The report is written even when a run stops on a dead end (that is a
# finding); the exit status is then 1.
set -uo pipefail
binary=${1:?usage: balance.sh BINARY [SEEDS] [GAME_HOURS] [JOBS]}
seeds=${2:-1 2 3}
hours=${3:-4}
jobs=${4:-3}
cd "$(dirname "$0")/.."
# The whole help first: grep -q stops reading at its match, which would cut the program's
# write short (SIGPIPE) and fail the pipeline under pipefail once the help passes 4 KB.
help=$("$binary" --help)
if ! grep -q -- '--autoplay' <<<"$help"; then
  echo "balance: $binary has no --autoplay (the bot is not in this build)" >&2
  exit 2
fi
work=build/balance
rm -rf "$work"
mkdir -p "$work"
echo "balance: seeds $seeds, at most $hours game hours a run, $jobs side by side (logs: $work/seed*/run*/run.log)"
start=$(date +%s)
python3 tools/balance_runs.py --binary "$binary" --seeds "$seeds" --hours "$hours" --jobs "$jobs" --work "$work"
status=$?
[[ $status -eq 2 ]] && exit 2
echo "balance: the runs took $(( $(date +%s) - start )) s"
timelines=()
for s in ${seeds//,/ }; do timelines+=(--timelines "seed $s=$work/seed$s/autoplay"); done
python3 tools/balance_report.py "${timelines[@]}" --out docs/balance || exit 1
exit $status
