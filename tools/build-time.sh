#!/usr/bin/env bash
# Times a cold build as a small CI machine would do it: two cores, a fresh build folder,
# no compiler cache. Prints the wall-clock time of configure, build and the full test run,
# and the CPU time (user + system) the build spent, which varies far less with other load.
#
#   tools/build-time.sh [build folder]      (default: a new temporary folder, removed after)
#
# Run it before adding a subsystem's worth of files, and compare with the last figures.
set -euo pipefail
cd "$(dirname "$0")/.."
source="$(pwd)"

cores="${QUILL_TIME_CORES:-0,1}"
jobs="${QUILL_TIME_JOBS:-2}"

if [[ $# -ge 1 ]]; then
    build="$1"
    rm -rf "$build"
    keep=1
else
    build="$(mktemp -d)"
    keep=0
fi
logs="$(mktemp -d)"
cleanup() { [[ $keep == 1 ]] || rm -rf "$build"; rm -rf "$logs"; }
trap cleanup EXIT

export CCACHE_DISABLE=1
pin=(taskset -c "$cores")

# Runs one stage pinned to the cores, keeps its output in a log, records wall and CPU time
# and the stage's exit status.
stages=()
stage() {
    local name="$1"; shift
    local start end status=0
    stages+=("$name")
    start=$(date +%s.%N)
    /usr/bin/time -f "%U %S" -o "$logs/$name.cpu" "${pin[@]}" "$@" >"$logs/$name.log" 2>&1 || status=$?
    end=$(date +%s.%N)
    echo "$start $end" >"$logs/$name.wall"
    echo "$status" >"$logs/$name.status"
    return "$status"
}

minutes() { awk -v s="$1" 'BEGIN { printf "%d:%04.1f", s / 60, s - 60 * int(s / 60) }'; }

# The times of every stage that ran, failed or not, and what failed.
report() {
    local total=0 failed=0 name status wall cpu start end user sys
    printf '%-10s %10s %12s %8s\n' stage wall cpu status
    for name in "${stages[@]}"; do
        read -r start end <"$logs/$name.wall"
        # time writes "Command exited with non-zero status N" first when the stage failed.
        read -r user sys < <(tail -n 1 "$logs/$name.cpu") || { user=0; sys=0; }
        read -r status <"$logs/$name.status"
        wall=$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')
        cpu=$(awk -v u="${user:-0}" -v s="${sys:-0}" 'BEGIN { print u + s }')
        total=$(awk -v t="$total" -v w="$wall" 'BEGIN { print t + w }')
        printf '%-10s %10s %12s %8s\n' "$name" "$(minutes "$wall")" "$(minutes "$cpu")" \
            "$([[ $status == 0 ]] && echo ok || echo "exit $status")"
        [[ $status == 0 ]] || failed=1
    done
    printf '%-10s %10s\n' total "$(minutes "$total")"
    if [[ -f $logs/tests.log ]]; then
        grep -E 'tests passed|tests failed' "$logs/tests.log" || true
        # ctest lists the failed tests at the end of its output.
        sed -n '/The following tests FAILED:/,$p' "$logs/tests.log"
    fi
    for name in configure build; do
        if [[ -f $logs/$name.status && $(cat "$logs/$name.status") != 0 ]]; then
            tail -n 40 "$logs/$name.log"
            echo "build-time: $name failed" >&2
        fi
    done
    return "$failed"
}

status=0
if stage configure cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        && stage build cmake --build "$build" -j"$jobs"; then
    stage tests ctest --test-dir "$build" -j"$jobs" --output-on-failure --timeout 300 || true
fi
report || status=1
[[ -f $build/.ninja_log ]] || exit "$status"

# Where the build's time went, from ninja's own log (per-step wall time, summed).
awk -F'\t' 'NR > 1 {
        ms = $2 - $1; out = $4
        if (out ~ /\.o$/ && out ~ /juce_/)        kind = "compile JUCE"
        else if (out ~ /^tests\/.*\.o$/)          kind = "compile tests"
        else if (out ~ /^bench\/.*\.o$/)          kind = "compile benchmarks"
        else if (out ~ /\.o$/)                    kind = "compile sources"
        else if (out ~ /\.a$/)                    kind = "archive"
        else if (out ~ /\.cpp$|\.gz$|\.h$/)       kind = "generate"
        else                                      kind = "link and other"
        sum[kind] += ms; n[kind]++
    }
    END { for (k in sum) printf "  %-22s %4d steps %8.1f min\n", k, n[k], sum[k] / 60000 }' \
    "$build/.ninja_log" | sort
exit "$status"
