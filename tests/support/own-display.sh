#!/usr/bin/env bash
# Runs a command on an X server of its own, as every test that needs a display does.
#
#   own-display.sh "-screen 0 1440x900x24" program [arguments...]
#
# The server takes its display number itself (a number in use makes it end at once) and says
# it through a pipe (-displayfd), so tests started at the same moment, by this suite or by
# anything else on the machine, never race for one number as xvfb-run -a can; and tests that
# drive the mouse never share a screen. The server ends with the command, whose exit status this script returns.
set -uo pipefail

server_options="$1"
shift

dir="$(mktemp -d)"
xvfb=""

stop_server() {
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$dir"
}
trap stop_server EXIT

# A program started without DISPLAY connects to :0 (the framework's fallback), so a test's
# server must never be there: a test expecting no display would otherwise draw on another
# test's screen and die with it. The numbers start high, at a random place; a number in use
# makes the server end at once (end of file on the pipe), and the next one is tried.
number=""
start=$((100 + RANDOM % 800))
for ((n = start; n < start + 50; n++)); do
    rm -f "$dir/display"
    mkfifo "$dir/display"
    # Word splitting of the options is meant: they are the server's arguments.
    # shellcheck disable=SC2086
    Xvfb ":$n" -displayfd 3 $server_options -nolisten tcp -noreset 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    xvfb=$!
    # Blocks until the server has written its number, or has ended without one.
    read -r number <"$dir/display" || true
    [[ -n $number ]] && break
    wait "$xvfb" 2>/dev/null
    xvfb=""
done
if [[ -z $number ]]; then
    echo "own-display: the X server did not start" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
fi

DISPLAY=":$number" "$@"
status=$?
exit "$status"
