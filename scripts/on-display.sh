#!/usr/bin/env bash
# scripts/on-display.sh COMMAND [ARGS...]
# Runs COMMAND on an X display of its own: a new Xvfb server on a display
# number the server picks itself, so that window programs started at the same
# time never share or race for a display. Without Xvfb, COMMAND runs on the
# current display. Exits with COMMAND's status.
set -u
if [[ $# -lt 1 ]]; then
    echo "usage: $0 COMMAND [ARGS...]" >&2
    exit 2
fi
if ! command -v Xvfb >/dev/null; then
    exec "$@"
fi

dir=$(mktemp -d /tmp/gs-display-XXXXXX)
server=
child=
stop() {
    [[ -n $child ]] && kill "$child" 2>/dev/null && wait "$child" 2>/dev/null
    [[ -n $server ]] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$dir"
}
trap 'stop; exit 143' TERM INT
trap stop EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
server=$!
# The server writes its display number and a new line once it is ready.
for _ in $(seq 300); do
    [[ $(tail -c 1 "$dir/display" 2>/dev/null) == "" && -s $dir/display ]] && break
    if ! kill -0 "$server" 2>/dev/null; then
        echo "on-display: Xvfb did not start:" >&2
        cat "$dir/log" >&2
        exit 1
    fi
    sleep 0.1
done
number=$(head -n 1 "$dir/display")
if [[ ! $number =~ ^[0-9]+$ ]]; then
    echo "on-display: Xvfb gave no display number" >&2
    exit 1
fi
export DISPLAY=":$number"
"$@" &
child=$!
wait "$child"
status=$?
child=
exit "$status"
