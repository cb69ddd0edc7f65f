#!/usr/bin/env bash
# Runs the installed application against the stand-in host as a user of the host would meet
# it: the host opens a sample score and picks a tool in its plug-in menu, so the tool's window
# opens on that score. Without --tool it is the main tool, whose key editor opens on the string
# quartet.
#
#   tools/run-on-standin.sh STANDIN_PROGRAM [--tool NAME] [--score FILE] [STANDIN_OPTIONS...]
#
# NAME is a tool's menu name (with or without its version), its window's name or its script's
# name ("Bellwyn", "Torvane Automatic Parts Creator", "NOX_TorvaneTool"); each tool opens on a
# sample that fits it unless --score gives another score description. The application must be
# installed under the host's user plug-in folder of this HOME (tools/run.sh does that). Extra
# arguments go to the stand-in (e.g. --port 0).
#
# Without a display it starts a private X server, plays the new user on it (the welcome
# window's "Continue"), saves a screenshot of the tool's window once it is open and prints its
# path. It ends when the tool's window is closed (for the key editor: the stand-in ends after
# serving the closing requests, and the application quits as when the host goes away) or on
# Ctrl-C; either way with the stand-in's exit code, 0 when all went well.
#
# Files go to QUILL_RUN_DIR, by default "run" in the folder above the stand-in's: the
# stand-in's log (the frames it received, each message box, question and script error, and
# each reply; all but the frames are printed here too), the screenshot, and the score as a
# description when the tool opened ("score-before.json") and when the run ended
# ("score-after.json").
set -euo pipefail

usage() {
    echo "usage: tools/run-on-standin.sh STANDIN_PROGRAM [--tool NAME] [--score FILE] [STANDIN_OPTIONS...]" >&2
    exit 2
}
if [ $# -lt 1 ] || [ ! -x "$1" ]; then
    usage
fi
standin="$(realpath "$1")"
shift
source_dir="$(cd "$(dirname "$0")/.." && pwd)"

tool_name="Noxara"
score=""
standin_options=()
while [ $# -gt 0 ]; do
    case "$1" in
        --tool) [ $# -ge 2 ] || usage; tool_name="$2"; shift 2 ;;
        --score) [ $# -ge 2 ] || usage; score="$(realpath "$2")"; shift 2 ;;
        *) standin_options+=("$1"); shift ;;
    esac
done

# Each tool: its script, the name of its window, the sample it opens on, and the other names
# a user may call it by (its menu entry without the version).
tools=(
    "NOX_Noxara|NOX|string-quartet.json|Noxara"
    "NOX_Quorrel|Quorrel|harp-glissando.json|Noxara Quorrel"
    "NOX_Sandivar|Sandivar|flute.json|"
    "NOX_Ostrolin|Ostrolin|lead-sheet.json|"
    "NOX_Fennimax|Fennimax|serenade-in-a.json|"
    "NOX_Drumlish|Drumlish|serenade-in-a.json|"
    "NOX_Bellwyn|Bellwyn|wind-trio.json|"
    "NOX_TorvaneTool|Torvane Automatic Parts Creator|wind-trio.json|TorvaneTool"
    "NOX_Tessaly|Tessaly|lead-sheet-voicing.json|"
    "NOX_Corrovan|Corrovan|piano-piece.json|"
    "NOX_Marnet|Marnet|string-quartet-cello.json|"
    "NOX_BrannockTool|Brannock Tool|drum-kit.json|BrannockTool"
    "NOX_Istrelle|Istrelle|custom-keys.json|"
    "NOX_Wendrake|Wendrake|custom-keys.json|"
)
# Letter case, blanks around it and a menu entry's version number do not matter.
wanted="$(printf '%s' "$tool_name" | tr '[:upper:]' '[:lower:]' | sed -E 's/ +[0-9][0-9.]*$//; s/^ +//; s/ +$//')"
script=""
for entry in "${tools[@]}"; do
    IFS='|' read -r entry_script entry_window entry_sample entry_alias <<<"$entry"
    for name in "$entry_script" "$entry_window" "${entry_script#NOX_}" "$entry_alias"; do
        if [ -n "$name" ] && [ "$(printf '%s' "$name" | tr '[:upper:]' '[:lower:]')" = "$wanted" ]; then
            script="$entry_script"; window_name="$entry_window"; sample="$entry_sample"
        fi
    done
done
if [ -z "$script" ]; then
    echo "run-on-standin: no tool is called \"$tool_name\"; the tools are:" >&2
    for entry in "${tools[@]}"; do
        IFS='|' read -r entry_script entry_window entry_sample entry_alias <<<"$entry"
        echo "  $entry_window ($entry_script)" >&2
    done
    exit 2
fi
[ -n "$score" ] || score="$source_dir/standin/samples/$sample"
if [ ! -f "$score" ]; then
    echo "run-on-standin: no score description at $score" >&2
    exit 2
fi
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
    # The X server takes a free display number and tells it through a file. Programs started
    # without DISPLAY (the tests' among them) fall back to :0, so it starts high and tries the
    # next number when one is in use. In a session of its own Ctrl-C does not reach it: it goes
    # last, after the application.
    display_file="$run_dir/display"
    start=$((100 + RANDOM % 800))
    for ((n = start; n < start + 50; n++)); do
        rm -f "$display_file"
        setsid Xvfb ":$n" -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp -noreset 3>"$display_file" >"$run_dir/xvfb.log" 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 100); do
            [ -s "$display_file" ] && break
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.1
        done
        [ -s "$display_file" ] && break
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

# The main tool's key editor ends the host when it closes: its last request is the one after
# which the stand-in ends. The others' windows are watched below.
ending_options=()
[ "$script" = NOX_Noxara ] && ending_options=(--end-after storeAllStavesMetaData)
log="$run_dir/standin.log"
before="$run_dir/score-before.json"
after="$run_dir/score-after.json"
rm -f "$before" "$after"
# The stand-in and the application it launches get a session of their own: Ctrl-C reaches
# this script only, which ends them in order. The log is also shown here without the frames. Ctrl-C must not end the showing (the
# stand-in would then lose its output): it is ended by the stand-in closing its output.
setsid "$standin" --kit-root "$kit_root" --score "$score" --dump "$after" --run "$script" \
    ${ending_options[@]+"${ending_options[@]}"} ${standin_options[@]+"${standin_options[@]}"} \
    > >(trap '' INT TERM; tee "$log" | grep --line-buffered -v -E '^\[[0-9]+\] ') 2>&1 &
standin_pid=$!
echo "stand-in $standin_pid ($window_name on $(basename "$score")), log $log"

visible_window() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -E '^[0-9]+$' | head -n 1 || true
}

# From here on a command cut short by Ctrl-C (which reaches the whole terminal group) must
# not end the script before it has ended the others.
set +e
shot_taken=$((1 - private_display))
seen_window=0
before_taken=0
while [ "$ending" = 0 ] && kill -0 "$standin_pid" 2>/dev/null; do
    tool_window="$(visible_window "^$window_name\$")"
    if [ -n "$tool_window" ]; then
        seen_window=1
        if [ "$before_taken" = 0 ]; then
            # The score as the tool found it, written by the stand-in on SIGUSR2.
            kill -USR2 "$standin_pid" 2>/dev/null
            for _ in $(seq 50); do
                [ -f "$after" ] && break
                sleep 0.1
            done
            [ -f "$after" ] && mv "$after" "$before" && echo "score before $before"
            before_taken=1
        fi
    elif [ "$seen_window" = 1 ] && [ "$script" != NOX_Noxara ]; then
        # The user closed the tool's window: the host goes, as at the main tool's end.
        end_everything
        break
    fi
    if [ "$shot_taken" = 0 ]; then
        welcome="$(visible_window 'Welcome!$')"
        if [ -n "$tool_window" ]; then
            sleep 1 # let it paint
            shot="$run_dir/${script#NOX_}.png"
            [ "$script" = NOX_Noxara ] && shot="$run_dir/key-editor.png"
            if import -window "$tool_window" "$shot" 2>>"$run_dir/xvfb.log"; then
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
[ -f "$after" ] && echo "score after $after"
stop_x_server
exit "$code"
