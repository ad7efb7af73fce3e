#!/usr/bin/env bash
# Installs what is missing, builds the programs and starts the simulator (on the demo track
# when the program folder has one).
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh

# The compiler cache takes paths below the checkout as relative ones and leaves the working
# folder out of its key, so another checkout of the same sources (CI's fresh clone) reuses the
# objects this one compiled.
export CCACHE_BASEDIR="$(pwd)" CCACHE_NOHASHDIR=true
build=${TARVELON_BUILD:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTARVELON_TESTS=OFF -DTARVELON_BENCH=OFF >/dev/null
cmake --build "$build"

program="$build/bin/TarvelonSimulator"
# The simulator opens tracks by data name, relative to its program folder.
track="tracks/Tarvelon Demo.vxtrack"
if [ -f "$build/bin/$track" ]; then
  exec "$program" -s "$track" "$@"
fi
exec "$program" "$@"
