#!/usr/bin/env bash
# tests/monkey/interrupt.sh: scripts/monkey.sh stopped by INT and by TERM
# while the program runs. Each run ends at once with 130 or 143, says so
# with its seed, and leaves no process and no folder behind. The two runs
# go side by side. GS_MONKEY_PROGRAM names the built gs_monkey.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
: "${GS_MONKEY_PROGRAM:?GS_MONKEY_PROGRAM names the built gs_monkey}"
top=$(mktemp -d -t gs-monkey-interrupt-XXXXXX) || exit 1
failed=0
fail() {
    echo "FAILED: $*"
    failed=1
}
# Every process below PID, from the parents that /proc names.
below() {
    local stat line pid fields
    local -A parent=()
    for stat in /proc/[0-9]*/stat; do
        { read -r line <"$stat"; } 2>/dev/null || continue
        pid=${stat#/proc/}
        pid=${pid%/stat}
        # After the command's name in parentheses: the state, then the parent.
        read -ra fields <<<"${line##*) }"
        parent[$pid]=${fields[1]}
    done
    local -a found=() next=("$1")
    while [[ ${#next[@]} -gt 0 ]]; do
        local -a level=("${next[@]}")
        next=()
        for pid in "${!parent[@]}"; do
            if [[ " ${level[*]} " == *" ${parent[$pid]} "* ]]; then
                found+=("$pid")
                next+=("$pid")
            fi
        done
    done
    echo "${found[@]}"
}
# The folder of on-display.sh's server PID, which sends its errors there.
display_of() {
    local log
    log=$(readlink "/proc/$1/fd/2")
    [[ $log == /tmp/gs-display-*/log ]] && echo "${log%/log}"
}

# What the runs started, all gone after a failure too.
scripts=()
processes=()
displays=()
cleanup() {
    local script pid folder
    for script in "${scripts[@]}"; do
        kill -0 "$script" 2>/dev/null || continue
        for pid in $(below "$script"); do
            processes+=("$pid")
            [[ $(cat "/proc/$pid/comm" 2>/dev/null) == Xvfb ]] && folder=$(display_of "$pid") && displays+=("$folder")
        done
    done
    for pid in "${scripts[@]}" "${processes[@]}"; do
        kill -KILL "$pid" 2>/dev/null
    done
    rm -rf "$top" "${displays[@]}"
}
trap cleanup EXIT

signals=(INT TERM)
declare -A seed=([INT]=11 [TERM]=12) expected=([INT]=130 [TERM]=143) script=() tree=()
for signal in "${signals[@]}"; do
    mkdir "$top/tmp-$signal"
    # A job in the background ignores INT unless told otherwise, and a
    # shell cannot trap what it was started ignoring.
    TMPDIR=$top/tmp-$signal GS_MONKEY_LOG=$top/$signal.log env --default-signal=INT \
        bash "$root/scripts/monkey.sh" 1 "${seed[$signal]}" >"$top/$signal.out" 2>&1 &
    script[$signal]=$!
    scripts+=($!)
done

# The program runs once it names its seed.
for signal in "${signals[@]}"; do
    for _ in $(seq 1200); do
        grep -q "^gs_monkey: seed ${seed[$signal]}," "$top/$signal.out" && break
        kill -0 "${script[$signal]}" 2>/dev/null || break
        sleep 0.1
    done
    if ! grep -q "^gs_monkey: seed ${seed[$signal]}," "$top/$signal.out"; then
        fail "the run for $signal did not start: $(cat "$top/$signal.out")"
        exit 1
    fi
done

for signal in "${signals[@]}"; do
    tree[$signal]=$(below "${script[$signal]}")
    names=
    for pid in ${tree[$signal]}; do
        processes+=("$pid")
        name=$(cat "/proc/$pid/comm" 2>/dev/null)
        names+=" $name"
        if [[ $name == Xvfb ]]; then
            if folder=$(display_of "$pid"); then
                displays+=("$folder")
            else
                fail "the display's folder for $signal is not known"
            fi
        fi
    done
    [[ $names == *" gs_monkey"* ]] || fail "no gs_monkey below the script for $signal:$names"
    if command -v Xvfb >/dev/null; then
        [[ $names == *" Xvfb"* ]] || fail "no Xvfb below the script for $signal:$names"
    fi
done

for signal in "${signals[@]}"; do
    kill "-$signal" "${script[$signal]}"
done
# At once: well before timeout's ten seconds to kill what stays.
for signal in "${signals[@]}"; do
    for _ in $(seq 50); do
        kill -0 "${script[$signal]}" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "${script[$signal]}" 2>/dev/null; then
        fail "monkey.sh did not stop on $signal: $(cat "$top/$signal.out")"
        continue
    fi
    wait "${script[$signal]}"
    status=$?
    out=$(cat "$top/$signal.out")
    [[ $status -eq ${expected[$signal]} ]] || fail "monkey.sh on $signal: exit $status, not ${expected[$signal]}: $out"
    [[ $out == *"monkey: interrupted, seed ${seed[$signal]}"* ]] || fail "monkey.sh on $signal does not say so: $out"
    # The log is kept as at any end.
    [[ $(head -n 1 "$top/$signal.log" 2>/dev/null) == "#1 menu LoadDatabaseMenuItem (Sample)" ]] ||
        fail "the log kept on $signal does not begin with the load of the sample"
    for pid in ${tree[$signal]}; do
        [[ -e /proc/$pid ]] && fail "on $signal, process $pid is left: $(tr '\0' ' ' <"/proc/$pid/cmdline")"
    done
    left=$(ls -A "$top/tmp-$signal")
    [[ -z $left ]] || fail "on $signal, left behind: $left"
done
for folder in "${displays[@]}"; do
    [[ -e $folder ]] && fail "the display's folder $folder is left"
done

[[ $failed -eq 0 ]] && echo "monkey interrupt: all as expected"
exit "$failed"
