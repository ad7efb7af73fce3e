#!/usr/bin/env bash
# Installs what is missing, builds every module with AddressSanitizer and
# UndefinedBehaviorSanitizer (a warning in the project's own code fails the build), and runs
# every test. GL and window tests run under Xvfb with a
# window manager (openbox) when there is no display; the program tests also start a desktop of
# their own. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

scripts/install-deps.sh

# The compiler cache takes paths below the checkout as relative ones and leaves the working
# folder out of its key, so another checkout of the same sources (CI's fresh clone) reuses the
# objects this one compiled.
export CCACHE_BASEDIR="$(pwd)" CCACHE_NOHASHDIR=true
build=${TARVELON_TEST_BUILD:-build/test}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARVELON_SANITIZE=ON -DTARVELON_TESTS=ON -DTARVELON_BENCH=ON -DTARVELON_WERROR=ON >/dev/null
# The cache's hits and misses so far. The build's share is the difference of the counts before
# and after it: the user's own statistics are left as they are (builds that use the cache at
# the same time count too).
cache_counts() {
  ccache --print-stats | awk -F'\t' '$1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { hits += $2 } $1 == "cache_miss" { misses = $2 } END { print hits + 0, misses + 0 }'
}
read -r hits_before misses_before < <(cache_counts)
cmake --build "$build" ${TARVELON_JOBS:+-j "$TARVELON_JOBS"}
read -r hits_after misses_after < <(cache_counts)
echo "Compiler cache of this build: $((hits_after - hits_before)) hits, $((misses_after - misses_before)) misses"

# intercept_tls_get_addr=0: the leak check's walk of other threads' dynamic TLS blocks reads a
# stale block of the GL driver's now and then and crashes after every test has passed.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/.ci/lsan.supp:print_suppressions=0"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export XDG_CONFIG_HOME="$root/$build/test-config"
# What the programs write of their own (logs, results, screenshots) stays in the build too.
export XDG_STATE_HOME="$root/$build/test-state"
unset XDG_PICTURES_DIR
mkdir -p "$XDG_CONFIG_HOME" "$XDG_STATE_HOME"

jobs=$(nproc)
run_ctest=(ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 600 "$@")
if [ -z "${DISPLAY:-}" ]; then
  # As on a desktop, a window manager (openbox) manages the test display: windows are mapped
  # once it answers and dialogs are placed and focused by it.
  xvfb-run -a -s "-screen 0 1280x1024x24" scripts/with-window-manager.sh "${run_ctest[@]}" </dev/null
else
  "${run_ctest[@]}"
fi
