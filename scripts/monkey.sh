#!/usr/bin/env bash
# scripts/monkey.sh [--look] [--database FOLDER] MINUTES [SEED]
# Runs the sanitizer build of the editor under Xvfb on a copy of the sample
# database (or of the database FOLDER) and drives it at random for MINUTES.
# Stops at the first crash, toolkit assert or critical or sanitizer report,
# and then prints the seed and the last hundred actions; the same seed
# replays the run. --look only looks, on the sample of extreme values (or on
# the copy of FOLDER): clicks, tabs, switches of pages and tabs,
# dialogs opened and cancelled, no character typed, nothing spun, no dialog
# answered with OK; the database it writes at the end must equal the
# loaded files byte for byte (with --database: the files a load and a save
# alone of FOLDER write).
# Ctrl+C (INT) or TERM ends the run at once, display and folders with it,
# with status 130 or 143.
set -u

usage() {
    echo "usage: $0 [--look] [--database FOLDER] MINUTES [SEED]" >&2
    exit 2
}
look=0
database=
has_database=0
while [[ $# -gt 0 ]]; do
    case $1 in
    --look) look=1; shift ;;
    --database)
        [[ $# -ge 2 ]] || usage
        has_database=1
        database=$2
        shift 2
        ;;
    --) shift; break ;;
    -*) usage ;;
    *) break ;;
    esac
done
if [[ $# -lt 1 || $# -gt 2 ]]; then
    usage
fi
minutes=$1
seed=${2:-$(( (RANDOM << 15) | RANDOM ))}
if [[ ! $minutes =~ ^[0-9]+(\.[0-9]+)?$ || ! $seed =~ ^[0-9]+$ ]]; then
    usage
fi
# At most a million minutes; a seed of 32 bits, compared as text (a longer
# number overflows the shell's arithmetic).
awk -v m="$minutes" 'BEGIN { exit !(m <= 1000000) }' || usage
while [[ $seed == 0?* ]]; do seed=${seed#0}; done
# shellcheck disable=SC2071
if [[ ${#seed} -gt 10 || (${#seed} -eq 10 && $seed > 4294967295) ]]; then
    usage
fi
# The run works on a copy; the folder itself is only read.
database_args=()
if [[ $has_database == 1 ]]; then
    if [[ ! -d $database ]]; then
        echo "monkey: $database is not a folder" >&2
        exit 1
    fi
    if [[ ! -f $database/server_db.dat ]]; then
        echo "monkey: $database is not a database folder (it has no server_db.dat)" >&2
        exit 1
    fi
    database_args=(--database "$database")
fi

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

work=$(mktemp -d -t gs-monkey-run-XXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT
log=$work/actions.log
# The program's own temporary folders lie in here too, and go with it
# whatever way the run ends.
mkdir -p "$work/tmp"

# A page may open a web address: nothing is launched.
mkdir -p "$work/bin"
for tool in xdg-open x-www-browser sensible-browser; do
    printf '#!/bin/sh\nexit 0\n' >"$work/bin/$tool"
    chmod +x "$work/bin/$tool"
done

echo "monkey: $minutes minute(s), seed $seed$([[ $look == 1 ]] && echo ", looking only")$(
    [[ $has_database == 1 ]] && printf ', on a copy of %s' "$database")"
# The run gets two minutes more than it asked for; longer is a hang.
limit=$(awk -v m="$minutes" 'BEGIN { printf "%d", m * 60 + 120 }')
# timeout puts the run in a process group of its own, which a Ctrl+C on the
# terminal does not reach: the script stops it, and TERM from timeout goes
# to the whole group (on-display.sh stops its server and removes its
# folder). The folder of the run goes at exit, once nothing writes to it.
run=
interrupted() {
    [[ -n $run ]] || run=$!
    if [[ -n $run ]]; then
        kill -TERM "$run" 2>/dev/null
        wait "$run"
    fi
    [[ -n ${GS_MONKEY_LOG:-} && -f $log ]] && cp "$log" "$GS_MONKEY_LOG"
    echo "monkey: interrupted, seed $seed" >&2
    exit "$1"
}
trap 'interrupted 130' INT
trap 'interrupted 143' TERM
PATH="$work/bin:$PATH" BROWSER=true \
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
LSAN_OPTIONS=suppressions=$root/tests/gui/lsan.supp:print_suppressions=0 \
    timeout -k 10 "$limit" "$root/scripts/on-display.sh" \
    env TMPDIR="$work/tmp" "$program" --seed "$seed" --minutes "$minutes" --log "$log" --look "$look" \
    "${database_args[@]}" 2>"$work/stderr" &
run=$!
wait "$run"
status=$?
trap - INT TERM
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
    if [[ -s $log ]]; then
        echo "=== monkey: seed $seed, exit status $status; the last actions:"
        tail -n 100 "$log"
    else
        echo "=== monkey: seed $seed, exit status $status; no action was taken"
    fi
fi
replay=("$0")
[[ $look == 1 ]] && replay+=(--look)
replay+=("${database_args[@]}" "$minutes" "$seed")
replay_text=$(printf '%q ' "${replay[@]}")
echo "=== monkey: failed with seed $seed; replay: ${replay_text% }"
exit 1
