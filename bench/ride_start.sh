#!/usr/bin/env bash
# Times the simulator's whole start on a track, from launch to the "GO..." line of its log (the
# ride has started; its first frame is drawn next), alternating between the programs given, in
# one Xvfb at 1280 x 1024 x 24 with llvmpipe on four threads. Each program starts with fresh
# settings (the defaults: static shadow level 1) and its own log. Prints one line per run:
# program, wall seconds to "GO...", CPU seconds (user + system) and peak memory (KiB) of the
# process until it was ended there.
#
#   bench/ride_start.sh RUNS TRACK PROGRAM...
#
# TRACK is the track's data name inside each program's folder, e.g. "tracks/Circuit1000.vxtrack"
# (bench_sim_ridestart --write-circuit FILE writes the 1000-segment circuit).
set -euo pipefail

runs=$1
track=$2
shift 2

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$runs" "$track" "$@"
fi
export LP_NUM_THREADS=${LP_NUM_THREADS:-4}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for ((run = 0; run < runs; ++run)); do
  for program in "$@"; do
    rm -rf "$work/state" "$work/config"
    mkdir -p "$work/state" "$work/config"
    start=$(date +%s.%N)
    XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config" \
      /usr/bin/time -f "%U %S %M" -o "$work/time" "$program" -s "$track" >/dev/null 2>&1 &
    timer=$!
    log="$work/state/tarvelon/log.txt"
    until [ -f "$log" ] && grep -q '^GO\.\.\.' "$log"; do
      if ! kill -0 "$timer" 2>/dev/null; then
        echo "$program ended before the ride started" >&2
        exit 1
      fi
      sleep 0.01
    done
    end=$(date +%s.%N)
    child=$(pgrep -P "$timer" || true)
    [ -n "$child" ] && kill -KILL "$child"
    wait "$timer" 2>/dev/null || true
    read -r user system memory < <(tail -n 1 "$work/time")
    printf '%s %.2f %.2f %d\n' "$program" "$(echo "$end - $start" | bc)" "$(echo "$user + $system" | bc)" "$memory"
  done
done
