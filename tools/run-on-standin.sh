#!/usr/bin/env bash
# Runs the installed application against the stand-in host as a user of the host would meet
# it: the host opens the string quartet and picks the main tool in its menu, so the key editor
# opens on that score.
#
#   tools/run-on-standin.sh STANDIN_PROGRAM [STANDIN_OPTIONS...]
#
# The application must be installed under the host's user plug-in folder of this HOME
# (tools/run.sh does that). Extra arguments go to the stand-in (e.g. --port 0).
#
# Without a display it starts a private X server, plays the new user on it (the welcome
# window's "Continue"), saves a screenshot of the key editor once it is open and prints its
# path. It ends when the key editor window is closed (the stand-in ends after serving the
# closing requests, and the application quits as when the host goes away) or on Ctrl-C;
# either way with the stand-in's exit code, 0 when all went well.
#
# Files (the stand-in's log, the screenshot) go to QUILL_RUN_DIR, by default "run" in the
# folder above the stand-in's.
set -euo pipefail

if [ $# -lt 1 ] || [ ! -x "$1" ]; then
    echo "usage: tools/run-on-standin.sh STANDIN_PROGRAM [STANDIN_OPTIONS...]" >&2
    exit 2
fi
standin="$(realpath "$1")"
shift
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
run_dir="${QUILL_RUN_DIR:-$(dirname "$(dirname "$standin")")/run}"
mkdir -p "$run_dir"
run_dir="$(realpath "$run_dir")"

kit_root="$HOME/.config/Application Support/Avid/Sibelius/Plugins/Noxara"
app="$kit_root/App/Noxara.app/Contents/MacOs/Noxara"
if [ ! -x "$app" ]; then
    echo "run-on-standin: the application is not installed at $app" >&2
    exit 2
fi

xvfb_pid=""
standin_pid=""
ending=0

end_everything() {
    # Ctrl-C or an ending request: the stand-in ends as the host does, the application
    # quits after it, and the private X server goes last.
    ending=1
    if [ -n "$standin_pid" ] && kill -0 "$standin_pid" 2>/dev/null; then
        kill -INT "$standin_pid" 2>/dev/null || true
    fi
}
trap end_everything INT TERM

stop_x_server() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    fi
}
trap stop_x_server EXIT

# The score-side scripts are written next to the application by its setup mode.
"$app" --from-setup >"$run_dir/setup.log" 2>&1

private_display=0
if [ -z "${DISPLAY:-}" ]; then
    private_display=1
    # The X server picks a free display number and tells it through a pipe. In a session of
    # its own Ctrl-C does not reach it: it goes last, after the application.
    display_file="$run_dir/display"
    rm -f "$display_file"
    setsid Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp -noreset 3>"$display_file" >"$run_dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$display_file" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$display_file" ]; then
        echo "run-on-standin: the private X server did not start (see $run_dir/xvfb.log)" >&2
        exit 1
    fi
    export DISPLAY=":$(head -n 1 "$display_file")"
    echo "private display $DISPLAY (X server $xvfb_pid)"
    # The key editor opens where the mouse is.
    xdotool mousemove 60 60
fi

# The stand-in and the application it launches get a session of their own: Ctrl-C reaches
# this script only, which ends them in order.
setsid "$standin" --kit-root "$kit_root" --score "$source_dir/standin/samples/string-quartet.json" \
    --run NOX_Noxara --end-after storeAllStavesMetaData "$@" >"$run_dir/standin.log" 2>&1 &
standin_pid=$!
echo "stand-in $standin_pid, log $run_dir/standin.log"

visible_window() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -E '^[0-9]+$' | head -n 1 || true
}

# From here on a command cut short by Ctrl-C (which reaches the whole terminal group) must
# not end the script before it has ended the others.
set +e
shot_taken=$((1 - private_display))
while [ "$ending" = 0 ] && kill -0 "$standin_pid" 2>/dev/null; do
    if [ "$shot_taken" = 0 ]; then
        editor="$(visible_window '^NOX$')"
        welcome="$(visible_window 'Welcome!$')"
        if [ -n "$editor" ]; then
            sleep 1 # let it paint
            shot="$run_dir/key-editor.png"
            if import -window "$editor" "$shot" 2>>"$run_dir/xvfb.log"; then
                echo "screenshot $shot"
            fi
            shot_taken=1
        elif [ -n "$welcome" ]; then
            # The welcome window's "Continue", then back to where the editor should open.
            xdotool mousemove --window "$welcome" 520 348 click 1 mousemove 60 60 || true
            sleep 0.5
        fi
    fi
    sleep 0.2
done

# Reap the stand-in. A signal cuts a wait short (above 128) whether the stand-in ended or
# not, so ask again until the answer is its exit code; 127 means the last answer was it.
code=0
while true; do
    if wait "$standin_pid" 2>/dev/null; then code=0; break; fi
    status=$?
    [ "$status" = 127 ] && break
    code=$status
    [ "$code" -gt 128 ] || break
done
stop_x_server
exit "$code"
