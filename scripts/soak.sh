#!/usr/bin/env bash
# Soak test: the autoplay bot plays the players' café for HOURS in-game hours in the sanitizer
# build (AddressSanitizer + UndefinedBehaviorSanitizer) with an incident forced every few
# in-game minutes (a power cut, an internet outage, a fight and a ghost in turn), while the
# game's resident memory is sampled. It fails on
#   - any sanitizer report (or the game not finishing its run),
#   - resident memory at any later sample more than 10 % above what it was once the first
#     in-game hour was over,
#   - any walker the stuck watchdog had to move to its goal,
#   - a customer's proposal waiting an in-game hour or more for the operator,
#   - no incident forced at all.
#
#   scripts/soak.sh HOURS [SEED] [INCIDENT_MINUTES]      (defaults: seed 1, every 120 minutes)
#
# SOAK_DIR (default build/soak) keeps the run's output, log and memory samples;
# SOAK_SAMPLE_SECONDS (default 0.5; an in-game hour takes about a second) is the time between
# memory samples.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { echo "usage: scripts/soak.sh HOURS [SEED] [INCIDENT_MINUTES]" >&2; exit 2; }
[ $# -ge 1 ] && [ $# -le 3 ] || usage
hours=$1
seed=${2:-1}
every=${3:-120}
[[ "$hours" =~ ^[0-9]+([.][0-9]+)?$ ]] || usage
[[ "$seed" =~ ^[0-9]+$ ]] || usage
[[ "$every" =~ ^[0-9]+([.][0-9]+)?$ ]] || usage
interval=${SOAK_SAMPLE_SECONDS:-0.5}
dir=${SOAK_DIR:-build/soak}

echo "== sanitizer build"
cmake --preset asan >/dev/null
cmake --build --preset asan -j 4 --target netkafe
bin=build/asan/apps/desktop/netkafe
[ -x "$bin" ] || { echo "soak: no $bin after the build" >&2; exit 1; }

mkdir -p "$dir"
out="$dir/out.txt" err="$dir/log.txt" samples="$dir/memory.txt" script="$dir/commands.txt"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# The console script: once the café is there, the bot forces its incidents.
printf 'wait 1\nautoplay incidents %s\n' "$every" >"$script"

echo "== playing $hours in-game hours, seed $seed, an incident every $every in-game minutes"
start=$(date +%s)
# A small quarantine keeps the resident memory about the game's own (ASan holds freed blocks
# back in it to catch late uses; the default 256 MB fills for many in-game hours and looks like growth).
NETKAFE_DATA_DIR="$data" NETKAFE_LOG=info \
  ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:quarantine_size_mb=4" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  "$bin" --headless --autoplay --hours "$hours" --seed "$seed" --exec "$script" >"$out" 2>"$err" &
pid=$!

# Resident memory every few seconds, with the in-game hour the bot's log has reached.
echo "# seconds in-game-hour VmRSS-kB" >"$samples"
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  hour=$(grep -o 'autoplay: hour [0-9]*:' "$err" 2>/dev/null | tail -n 1 | grep -o '[0-9]*' || true)
  [ -n "$rss" ] && echo "$(date +%s.%N | awk -v s="$start" '{printf "%.1f", $1 - s}') ${hour:-0} $rss" >>"$samples"
  sleep "$interval"
done
rc=0
wait "$pid" || rc=$?
wall=$(( $(date +%s) - start ))

failures=()
if [ "$rc" -ne 0 ]; then failures+=("the game exited with $rc"); fi
if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: [A-Za-z]+Sanitizer' "$err"; then
  failures+=("sanitizer report (see $err)")
fi
grep -q '^hours played' "$out" || failures+=("no summary: the run did not finish")

# Memory: what the game holds once its first in-game hour is over, against every later sample.
read -r base_hour base_rss later_peak end_rss nsamples < <(awk '
  !/^#/ { n++; last = $3
          if (bh == "" && $2 >= 1) { bh = $2; br = $3 } else if (bh != "" && $2 > bh && $3 > lp) lp = $3 }
  END { print (bh == "" ? -1 : bh), br + 0, lp + 0, last + 0, n + 0 }' "$samples")
if [ "$base_rss" -gt 0 ] && [ "$later_peak" -gt 0 ]; then
  if [ "$later_peak" -gt $(( base_rss * 110 / 100 )) ]; then
    failures+=("memory grew: ${later_peak} kB later against ${base_rss} kB after the first hour")
  fi
elif awk -v h="$hours" 'BEGIN { exit !(h > 2) }'; then
  failures+=("too few memory samples to judge growth ($nsamples)")
fi

moves=$(grep -c 'moved there' "$err" || true)
[ "$moves" -eq 0 ] || failures+=("the stuck watchdog moved $moves walker(s) to their goal")

wait_h=$(sed -n 's/^longest wait for the operator \([0-9.]*\) h.*/\1/p' "$out")
if [ -n "$wait_h" ] && awk -v w="$wait_h" 'BEGIN { exit !(w >= 1) }'; then
  failures+=("a proposal waited $wait_h in-game hours for the operator")
fi
forced=$(sed -n 's/^incidents forced \([0-9]*\).*/\1/p' "$out")
[ "${forced:-0}" -gt 0 ] || failures+=("no incident was forced")

echo
echo "== soak: $hours in-game hours, seed $seed, $wall s wall time"
echo "memory samples: $nsamples; after the first hour (at hour $base_hour) ${base_rss} kB; later peak ${later_peak} kB; at the end ${end_rss} kB"
grep -E '^(sets built|customers came|incidents|longest wait|parts it could not|walks finished)' "$out" || true
echo "watchdog moves: $moves"
echo "output, log and samples: $dir"
if [ ${#failures[@]} -gt 0 ]; then
  echo
  printf 'SOAK FAILED: %s\n' "${failures[@]}"
  exit 1
fi
echo "soak passed"
