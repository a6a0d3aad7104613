#!/usr/bin/env bash
# Draws every tab of every page of the sample database under Xvfb into
# FOLDER, one PNG per record kind and section ("person-details.png",
# "club-finances.png") and one per tab after a page's first
# ("person-player-data-attributes.png"), with the sanitizer build's window
# tests. Fails when a page fails to show.
# GS_BUILD_DIR picks another build folder, GS_JOBS the build's job count.
set -euo pipefail
if [[ $# -ne 1 ]]; then
  echo "usage: $0 FOLDER" >&2
  exit 2
fi
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mkdir -p "$1"
FOLDER="$(cd "$1" && pwd)"
BUILD="${GS_BUILD_DIR:-$ROOT/build/test}"

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DGS_SANITIZE=ON -DGS_PLAIN_POOLS=ON -DGS_BUILD_TESTS=ON -DGS_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "${GS_JOBS:-$(nproc)}" --target gui_tests

rm -f "$FOLDER"/*.png
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$ROOT/tests/gui/lsan.supp:print_suppressions=0"
GS_GALLERY_FOLDER="$FOLDER" "$ROOT/scripts/on-display.sh" \
  "$BUILD/tests/gui_tests" --gtest_filter='WholeEditorTest.Gallery'

shopt -s nullglob
pictures=("$FOLDER"/*.png)
if [[ ${#pictures[@]} -eq 0 ]]; then
  echo "no page was drawn into $FOLDER" >&2
  exit 1
fi
echo "${#pictures[@]} pictures in $FOLDER"
