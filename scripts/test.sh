#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: optimised
# with the pools on (the build users run, in build/pooled), and with
# sanitizers and plain pools (in build/test), then drives the sanitizer build
# at random for two minutes (scripts/monkey.sh). Fails if any of them fails.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/deps.sh"
JOBS="$(nproc)"
# The compiler cache is ccache's own folder outside the clone (see
# CMakeLists.txt), so a run in a fresh clone reuses an earlier build's objects.

POOLED="$ROOT/build/pooled"
BENCH=OFF
if [[ -f "$ROOT/bench/CMakeLists.txt" ]]; then
  BENCH=ON
fi
cmake -S "$ROOT" -B "$POOLED" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DGS_SANITIZE=OFF -DGS_PLAIN_POOLS=OFF -DGS_BUILD_TESTS=ON -DGS_BUILD_BENCH="$BENCH" >/dev/null
cmake --build "$POOLED" -j "$JOBS"

SANITIZED="$ROOT/build/test"
cmake -S "$ROOT" -B "$SANITIZED" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DGS_SANITIZE=ON -DGS_PLAIN_POOLS=ON -DGS_BUILD_TESTS=ON -DGS_BUILD_BENCH=OFF >/dev/null
cmake --build "$SANITIZED" -j "$JOBS"

run_tests() {
  if command -v xvfb-run >/dev/null; then
    (cd "$1" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$JOBS")
  else
    (cd "$1" && ctest --output-on-failure -j "$JOBS")
  fi
}

echo "== Tests of the optimised build with pools (build/pooled)"
run_tests "$POOLED"

echo "== Tests of the sanitizer build with plain pools (build/test)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
run_tests "$SANITIZED"

# Every page of the sample drawn by the sanitizer build; fails when a page
# fails to show.
echo "== Screenshot gallery of the sanitizer build (build/test/gallery)"
GS_BUILD_DIR="$SANITIZED" GS_JOBS="$JOBS" "$ROOT/scripts/screenshots.sh" "$SANITIZED/gallery"

# The editor driven at random for two minutes on the sample, with a fixed seed
# so that a finding can be replayed; any crash, toolkit assert, sanitizer
# report or hang fails the run.
echo "== Monkey run of the sanitizer build (two minutes, seed 4711)"
GS_BUILD_DIR="$SANITIZED" GS_JOBS="$JOBS" "$ROOT/scripts/monkey.sh" 2 4711
