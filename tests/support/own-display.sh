#!/usr/bin/env bash
# Runs a command on an X server of its own, as every test that needs a display does.
#
#   own-display.sh "-screen 0 1440x900x24" program [arguments...]
#
# The server picks a free display number itself and tells it through a pipe (-displayfd),
# so tests started at the same moment, by this suite or by anything else on the machine,
# never race for one number as xvfb-run -a can; and tests that drive the mouse never share
# a screen. The server ends with the command, whose exit status this script returns.
set -uo pipefail

server_options="$1"
shift

dir="$(mktemp -d)"
mkfifo "$dir/display"
# Word splitting of the options is meant: they are the server's arguments.
# shellcheck disable=SC2086
Xvfb -displayfd 3 $server_options -nolisten tcp -noreset 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
xvfb=$!

stop_server() {
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    rm -rf "$dir"
}
trap stop_server EXIT

# Blocks until the server has written its number, or has ended without one (end of file).
number=""
read -r number <"$dir/display" || true
if [[ -z $number ]]; then
    echo "own-display: the X server did not start" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
fi

DISPLAY=":$number" "$@"
status=$?
exit "$status"
