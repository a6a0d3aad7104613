#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the tests of the
# core optimised with the pools on (the build users run, in build/pooled), the
# tests of the core's threads under ThreadSanitizer (in build/tsan), and
# every test with sanitizers and plain pools (in build/test), where the run
# also draws every page into build/test/gallery and drives the editor at
# random for two minutes (scripts/monkey.sh). Fails if any of them fails.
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
# The windows are tested in the sanitizer build only: what the pools change
# is the core's, and the window tests take most of the time.
cmake -S "$ROOT" -B "$POOLED" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGS_BUILD_WINDOWS=OFF \
  -DGS_SANITIZE=OFF -DGS_PLAIN_POOLS=OFF -DGS_BUILD_TESTS=ON -DGS_BUILD_BENCH="$BENCH" >/dev/null
cmake --build "$POOLED" -j "$JOBS"

SANITIZED="$ROOT/build/test"
# Line tables are all the sanitizers' reports need, and build much faster
# than full debugging information. This build has the windows, so it builds
# the benchmarks on screen too: every target is built by one of the two.
cmake -S "$ROOT" -B "$SANITIZED" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DGS_SANITIZE=ON -DGS_PLAIN_POOLS=ON -DGS_BUILD_TESTS=ON -DGS_BUILD_BENCH="$BENCH" >/dev/null
cmake --build "$SANITIZED" -j "$JOBS"

THREADS="$ROOT/build/tsan"
# The core alone under ThreadSanitizer, with the pools on: the tests of the
# threads of a load and a save, so that a race fails whatever the timing.
cmake -S "$ROOT" -B "$THREADS" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DGS_BUILD_WINDOWS=OFF -DGS_THREAD_SANITIZE=ON -DGS_PLAIN_POOLS=OFF -DGS_BUILD_TESTS=ON -DGS_BUILD_BENCH=OFF >/dev/null
cmake --build "$THREADS" --target thread_tests -j "$JOBS"

# Window programs start an Xvfb display of their own (scripts/on-display.sh).
run_tests() {
  (cd "$1" && ctest --output-on-failure -j "$JOBS")
}

echo "== Tests of the optimised build with pools (build/pooled)"
run_tests "$POOLED"

echo "== Tests of the threads of a load and a save under ThreadSanitizer (build/tsan)"
run_tests "$THREADS"

echo "== Tests of the sanitizer build with plain pools, the gallery and the monkey (build/test)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
run_tests "$SANITIZED"
