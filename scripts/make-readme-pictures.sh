#!/usr/bin/env bash
# Makes the README's two pictures of the ride: the front seat of the demo track in the station
# and on its first drop. The simulator takes them itself with its screenshot command (the K
# key) while it rides under Xvfb; Mesa's software renderer draws, so no GPU and no network are
# needed. Needs a built program folder, xvfb-run, xdotool and ImageMagick's convert.
#
#   scripts/make-readme-pictures.sh [program folder]   (default: build/release/bin, else build/test/bin)
#
# The pictures go to docs/images/ride-station.png and docs/images/ride-first-drop.png.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-}
if [ -z "$bin" ]; then
  for candidate in "$root/build/release/bin" "$root/build/test/bin"; do
    if [ -x "$candidate/TarvelonSimulator" ]; then bin=$candidate; break; fi
  done
fi
if [ -z "$bin" ] || [ ! -x "$bin/TarvelonSimulator" ]; then
  echo "no built simulator found; build first or name its folder" >&2
  exit 1
fi
for tool in xvfb-run xdotool convert; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

# Seconds after the ride starts: the train still in the station, and over the first drop's crest.
STATION_SECONDS=${STATION_SECONDS:-1}
DROP_SECONDS=${DROP_SECONDS:-23}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/state" "$work/shots" "$root/docs/images"

cat >"$work/ride.sh" <<'EOF'
#!/usr/bin/env bash
# Inside Xvfb: ride the demo, press K at the two moments, then close the simulator.
set -euo pipefail
bin=$1; station=$2; drop=$3
log="$XDG_STATE_HOME/tarvelon/log.txt"
before=$( [ -f "$log" ] && wc -l <"$log" || echo 0 )
"$bin/TarvelonSimulator" -nostats -s "tracks\\Tarvelon Demo.vxtrack" &
sim=$!
# The ride has started when the log says "GO...".
for _ in $(seq 600); do
  if [ -f "$log" ] && tail -n +"$((before + 1))" "$log" | grep -q "^GO\.\.\."; then break; fi
  kill -0 "$sim" 2>/dev/null || { echo "the simulator ended before the ride started" >&2; exit 1; }
  sleep 0.1
done
window=$(xdotool search --sync --name "TarvelonSimulator" | head -n 1)
shoot() { xdotool windowfocus --sync "$window" key --window "$window" k; }
sleep "$station"; shoot
sleep "$((drop - station))"; shoot
sleep 2
kill "$sim"
wait "$sim" 2>/dev/null || true
EOF
chmod +x "$work/ride.sh"

XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_PICTURES_DIR="$work/shots" \
  SDL_AUDIODRIVER=dummy \
  xvfb-run -a -s "-screen 0 1024x768x24" "$work/ride.sh" "$bin" "$STATION_SECONDS" "$DROP_SECONDS"

mapfile -t shots < <(ls "$work/shots"/*.bmp 2>/dev/null | sort)
if [ "${#shots[@]}" -ne 2 ]; then
  echo "expected two screenshots, got ${#shots[@]}" >&2
  exit 1
fi
convert "${shots[0]}" "$root/docs/images/ride-station.png"
convert "${shots[1]}" "$root/docs/images/ride-first-drop.png"
echo "wrote docs/images/ride-station.png and docs/images/ride-first-drop.png"
