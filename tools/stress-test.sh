#!/usr/bin/env bash
# Runs the test suite N times while the machine is kept busy, to find tests that pass only
# on a quiet machine. One busy loop per core competes with the tests throughout; the loops
# end by themselves after a bound, and the script ends them when it finishes or is stopped.
#
#   tools/stress-test.sh [options] [-- extra ctest arguments]
#     -n N          runs of the suite (default 3)
#     -c CORES      pin the tests and the busy loops to these cores, e.g. 0,1 (taskset -c)
#     -j JOBS       ctest's parallel jobs (default: the number of cores used)
#     -b FOLDER     the build folder (default build; it must be built already)
#     -t SECONDS    the bound of every busy loop (default 7200)
#
#   tools/stress-test.sh -n 3                 three runs on the whole machine
#   tools/stress-test.sh -n 3 -c 0,1          three runs pinned to two cores
#   tools/stress-test.sh -n 1 -- -R Fennimax  one run of a subset
#
# Prints each run's result and, at the end, every test that failed with the runs it failed
# in; exits 1 when any run failed. Each run's ctest output is kept in the build folder's
# stress/ folder.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=3
cores=""
jobs=""
build="build"
bound=7200
while getopts "n:c:j:b:t:h" option; do
    case "$option" in
        n) runs="$OPTARG" ;;
        c) cores="$OPTARG" ;;
        j) jobs="$OPTARG" ;;
        b) build="$OPTARG" ;;
        t) bound="$OPTARG" ;;
        *) sed -n '2,18p' "$0"; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[[ ${1:-} == "--" ]] && shift

if [[ ! -f $build/CTestTestfile.cmake ]]; then
    echo "stress-test: no tests in '$build'; build first (tools/test.sh)" >&2
    exit 2
fi

pin=()
if [[ -n $cores ]]; then
    pin=(taskset -c "$cores")
    count=$(taskset -c "$cores" nproc)
else
    count=$(nproc)
fi
[[ -n $jobs ]] || jobs="$count"

logs="$build/stress"
mkdir -p "$logs"

# One bounded busy loop per core used. Each is its own process, so ending it is a kill of a
# known id; the bound ends it should this script be killed outright.
loops=()
stop_loops() {
    local pid
    for pid in "${loops[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${loops[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    loops=()
}
trap stop_loops EXIT
trap 'exit 130' INT TERM

for ((i = 0; i < count; ++i)); do
    "${pin[@]}" timeout "$bound" sh -c 'while :; do :; done' &
    loops+=("$!")
done
echo "stress-test: $count busy loops, $runs runs, ctest -j$jobs${cores:+ on cores $cores}"

declare -A failures=()
failed_runs=0
for ((run = 1; run <= runs; ++run)); do
    log="$logs/run-$run.log"
    start=$(date +%s)
    status=0
    "${pin[@]}" ctest --test-dir "$build" -j"$jobs" --output-on-failure --timeout 300 "$@" >"$log" 2>&1 || status=$?
    seconds=$(($(date +%s) - start))
    summary=$(grep -E 'tests passed|tests failed' "$log" || echo "no summary (ctest exit $status)")
    echo "run $run: $summary, $((seconds / 60)) min $((seconds % 60)) s"
    if [[ $status != 0 ]]; then
        ((++failed_runs))
        # ctest's closing list: "  123 - Suite.Test (Failed)".
        while read -r name; do
            [[ -n $name ]] && failures["$name"]+="$run "
        done < <(sed -n '/The following tests FAILED:/,$p' "$log" | sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (.*)$/\1/p')
    fi
done

stop_loops
if ((failed_runs == 0)); then
    echo "stress-test: $runs clean runs"
    exit 0
fi
echo "stress-test: $failed_runs of $runs runs failed; logs in $logs"
for name in "${!failures[@]}"; do
    echo "  $name (runs ${failures[$name]% })"
done | sort
exit 1
