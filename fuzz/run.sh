#!/usr/bin/env bash
# Builds the fuzz targets with clang (build/fuzz) and runs each for the given
# number of seconds, at most PARALLEL at once, niced:
#   fuzz/run.sh SECONDS [TARGET...]
# Corpora grow in build/fuzz/corpus/<target>, seeded from the sample database,
# fuzz/corpus and fuzz/regressions; inputs that find a fault land in
# build/fuzz/artifacts/<target>, logs in build/fuzz/logs.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SECONDS_PER_TARGET="${1:?usage: fuzz/run.sh SECONDS [TARGET...]}"
shift
ALL=(main_server main_client people lang_all lang_current pl_hist non_pl_hist folder)
TARGETS=("$@")
(( ${#TARGETS[@]} )) || TARGETS=("${ALL[@]}")
PARALLEL="${PARALLEL:-2}"
BUILD="$ROOT/build/fuzz"
export CCACHE_DIR="${CCACHE_DIR:-$ROOT/build/ccache}"

CC=clang-14 CXX=clang++-14 cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGS_SANITIZE=ON -DGS_PLAIN_POOLS=ON -DGS_BUILD_FUZZ=ON -DGS_BUILD_TESTS=OFF -DGS_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "${JOBS:-3}" --target gs_fuzz_seeds "${TARGETS[@]/#/fuzz_}"

SEEDS="$BUILD/seeds"
rm -rf "$SEEDS"
"$BUILD/fuzz/gs_fuzz_seeds" "$SEEDS"
mkdir -p "$BUILD/logs"
# Scratch folders of the targets on a memory file system when there is one;
# libFuzzer exits without removing them, so they live in one folder of the run.
BASE="${TMPDIR:-/tmp}"
[[ -d /dev/shm && -w /dev/shm ]] && BASE=/dev/shm
SCRATCH="$(mktemp -d "$BASE/gs_fuzz_run.XXXXXX")"
trap 'rm -rf "$SCRATCH"' EXIT
export TMPDIR="$SCRATCH"
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_target() {
  local t="$1"
  local corpus="$BUILD/corpus/$t" artifacts="$BUILD/artifacts/$t"
  mkdir -p "$corpus" "$artifacts"
  local extra=()
  [[ "$t" == *_hist ]] && extra+=(-dict="$ROOT/fuzz/split.dict")
  # Seeds and saved inputs join the corpus; libFuzzer keeps what adds coverage.
  mkdir -p "$BUILD/logs/$t"
  (cd "$BUILD/logs/$t" && nice -n 10 "$BUILD/fuzz/fuzz_$t" "$corpus" "$SEEDS/$t" \
    $(ls -d "$ROOT/fuzz/corpus/$t" "$ROOT/fuzz/regressions/$t" 2>/dev/null) \
    -jobs=1 -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -len_control=0 -rss_limit_mb=2048 -malloc_limit_mb=256 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "${extra[@]}" >"$BUILD/logs/$t.out" 2>&1
   mv -f "$BUILD/logs/$t/fuzz-0.log" "$BUILD/logs/$t.log" 2>/dev/null || true)
  local execs
  execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$BUILD/logs/$t.log" | tail -1 | grep -o '[0-9]*$' || true)"
  echo "$t: ${SECONDS_PER_TARGET}s, ${execs:-?} executions, $(ls "$artifacts" | wc -l) artifacts"
}

running=0
for t in "${TARGETS[@]}"; do
  run_target "$t" &
  running=$((running + 1))
  if (( running >= PARALLEL )); then
    wait -n || true
    running=$((running - 1))
  fi
done
wait
