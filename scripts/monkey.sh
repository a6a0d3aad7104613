#!/usr/bin/env bash
# scripts/monkey.sh [--look] MINUTES [SEED]
# Runs the sanitizer build of the editor under Xvfb on a copy of the sample
# database and drives it at random for MINUTES. Stops at the first crash,
# toolkit assert or sanitizer report, and then prints the seed and the last
# hundred actions; the same seed replays the run. --look only looks, on the
# sample of extreme values: clicks, tabs, switches of pages and tabs,
# dialogs opened and cancelled, no character typed, nothing spun, no dialog
# answered with OK; the database it writes at the end must equal the
# loaded files byte for byte.
set -u

look=0
if [[ ${1:-} == --look ]]; then
    look=1
    shift
fi
if [[ $# -lt 1 || $# -gt 2 ]]; then
    echo "usage: $0 [--look] MINUTES [SEED]" >&2
    exit 2
fi
minutes=$1
seed=${2:-$(( (RANDOM << 15) | RANDOM ))}

root=$(cd "$(dirname "$0")/.." && pwd)
build=${GS_BUILD_DIR:-$root/build/test}
program=${GS_MONKEY_PROGRAM:-}

# Built on demand unless GS_MONKEY_PROGRAM names a built one (as the test
# run does); ninja only redoes what changed.
if [[ -z $program ]]; then
    program=$build/tests/gs_monkey
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGS_SANITIZE=ON -DGS_PLAIN_POOLS=ON \
        -DGS_BUILD_TESTS=ON -DGS_BUILD_BENCH=OFF >/dev/null || exit 1
    nice ninja -C "$build" -j"${GS_JOBS:-2}" gs_monkey || exit 1
fi

work=$(mktemp -d /tmp/gs-monkey-run-XXXXXX)
trap 'rm -rf "$work"' EXIT
log=$work/actions.log

# A page may open a web address: nothing is launched.
mkdir -p "$work/bin"
for tool in xdg-open x-www-browser sensible-browser; do
    printf '#!/bin/sh\nexit 0\n' >"$work/bin/$tool"
    chmod +x "$work/bin/$tool"
done

echo "monkey: $minutes minute(s), seed $seed$([[ $look == 1 ]] && echo ", looking only")"
# The run gets two minutes more than it asked for; longer is a hang.
limit=$(awk -v m="$minutes" 'BEGIN { printf "%d", m * 60 + 120 }')
PATH="$work/bin:$PATH" BROWSER=true \
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
LSAN_OPTIONS=suppressions=$root/tests/gui/lsan.supp:print_suppressions=0 \
    timeout -k 10 "$limit" "$root/scripts/on-display.sh" \
    "$program" --seed "$seed" --minutes "$minutes" --log "$log" --look "$look" 2>"$work/stderr"
status=$?
# GS_MONKEY_LOG=FILE keeps the whole list of actions.
[[ -n ${GS_MONKEY_LOG:-} ]] && cp "$log" "$GS_MONKEY_LOG"

if [[ $status -eq 0 ]] && ! grep -q "ERROR: \(Address\|Leak\)Sanitizer\|runtime error:" "$work/stderr"; then
    grep -v "^Gtk-Message\|^$" "$work/stderr" | tail -n 20
    echo "monkey: seed $seed, no finding"
    exit 0
fi

cat "$work/stderr"
if [[ $status -eq 124 || $status -eq 137 ]]; then
    echo "=== monkey: no end after $limit seconds (a hang)"
fi
if ! grep -q "=== replay with seed" "$work/stderr"; then
    echo "=== monkey: seed $seed, exit status $status; the last actions:"
    tail -n 100 "$log"
fi
echo "=== monkey: failed with seed $seed; replay: $0 $([[ $look == 1 ]] && echo "--look ")$minutes $seed"
exit 1
