#!/usr/bin/env bash
# Runs a command on the current X display with a window manager (openbox) managing it, as every
# desktop has one: a shown window is then mapped only once the manager answered, and dialogs are
# placed and focused by it. Ends the manager it started (and only that one) afterwards and
# exits with the command's status.
# Usage: DISPLAY=:n scripts/with-window-manager.sh COMMAND [ARGUMENTS...]
set -uo pipefail
: "${DISPLAY:?with-window-manager.sh needs a DISPLAY}"

ready=$(mktemp -d)
# --startup runs once openbox manages the screen; --sm-disable keeps it from looking for a
# session manager (none runs under Xvfb).
openbox --sm-disable --startup "touch $ready/managing" >"$ready/openbox.log" 2>&1 &
wm=$!
cleanup() {
  kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
  rm -rf "$ready"
}
trap cleanup EXIT

for _ in $(seq 1 100); do
  [ -e "$ready/managing" ] && break
  if ! kill -0 "$wm" 2>/dev/null; then
    echo "openbox did not start:" >&2
    cat "$ready/openbox.log" >&2
    exit 1
  fi
  sleep 0.1
done
if [ ! -e "$ready/managing" ]; then
  echo "openbox did not take the display $DISPLAY within 10 s" >&2
  exit 1
fi

"$@"
