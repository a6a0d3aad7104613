#!/usr/bin/env bash
# tests/monkey/refusals.sh: what scripts/monkey.sh and gs_monkey refuse,
# without a long run. Numbers out of range are usage errors, a database that
# does not load fails the run in both modes (the log naming the folder, or
# saying that no action was taken), and no run leaves a temporary folder
# behind. GS_MONKEY_PROGRAM names the built gs_monkey.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
program=${GS_MONKEY_PROGRAM:?GS_MONKEY_PROGRAM names the built gs_monkey}
top=$(mktemp -d -t gs-monkey-refusals-XXXXXX) || exit 1
trap 'rm -rf "$top"' EXIT
failed=0
fail() {
    echo "FAILED: $*"
    failed=1
}
# Every temporary folder of a run lies in here.
mkdir "$top/tmp"
export TMPDIR=$top/tmp
monkey() {
    bash "$root/scripts/monkey.sh" "$@" 2>&1
}
expect_empty_tmp() {
    local left
    left=$(ls -A "$TMPDIR")
    [[ -z $left ]] || fail "$1 left behind: $left"
    rm -rf "${TMPDIR:?}"/*
}

for args in "1 4294967296" "1 99999999999999999999999" "1 abc" "1 -1" "abc 1" "1000001 1"; do
    # shellcheck disable=SC2086
    out=$(monkey $args)
    status=$?
    [[ $status -eq 2 && $out == usage:* && $out != *$'\n'* ]] ||
        fail "monkey.sh $args: exit $status, not the usage line: $out"
done
for args in "--seed 4294967296" "--seed 99999999999999999999999" "--seed abc" "--seed -1" "--minutes nan" \
    "--minutes -1" "--minutes 1e400" "--persons 99999999999" "--persons 2x" "--look 2" "--look"; do
    # shellcheck disable=SC2086
    out=$("$program" $args 2>&1)
    status=$?
    [[ $status -eq 2 && $out == usage:* ]] || fail "gs_monkey $args: exit $status, not the usage line: $out"
done
expect_empty_tmp "a refusal"

# The largest seed reaches the program whole.
out=$(monkey 0 4294967295)
status=$?
[[ $status -eq 0 && $out == *"gs_monkey: seed 4294967295,"*"monkey: seed 4294967295, no finding"* ]] ||
    fail "monkey.sh 0 4294967295: exit $status: $out"
expect_empty_tmp "a run"

# A database folder that does not load. The log names the folder; looking,
# the run fails before its first action and says so.
bad=$top/bad
mkdir "$bad"
printf 'not a database' >"$bad/server_db.dat"
for look in "" --look; do
    # shellcheck disable=SC2086
    out=$(monkey $look --database "$bad" 0 1)
    status=$?
    [[ $status -ne 0 && $out == *"does not load"* && $out != *"no finding"* ]] ||
        fail "monkey.sh $look on a database that does not load: exit $status: $out"
    if [[ -z $look ]]; then
        [[ $out == *$'the last actions:\n#1 menu LoadDatabaseMenuItem (a copy of '"$bad)"$'\n'* ]] ||
            fail "monkey.sh on a database that does not load: the log does not name the folder: $out"
    else
        [[ $out == *"=== monkey: seed 1, exit status 1; no action was taken"* && $out != *"the last actions:"* ]] ||
            fail "monkey.sh --look on a database that does not load: not said that no action was taken: $out"
    fi
    expect_empty_tmp "a run $look on a database that does not load"
done

# The program alone removes its own folders, its settings among them.
for look in 0 1; do
    out=$(ASAN_OPTIONS=detect_leaks=0 "$root/scripts/on-display.sh" "$program" --seed 1 --minutes 0 --persons 50 \
        --look "$look" 2>&1)
    status=$?
    [[ $status -eq 0 ]] || fail "gs_monkey --look $look: exit $status: $out"
    expect_empty_tmp "gs_monkey --look $look"
done

[[ $failed -eq 0 ]] && echo "monkey refusals: all as expected"
exit "$failed"
