#!/usr/bin/env bash
# The sanitizer build with clang: AddressSanitizer, UndefinedBehaviorSanitizer and the fuzz
# targets of tests/fuzz as libFuzzer programs, in a build folder of its own.
#
#   tools/fuzz.sh build                   configure and build everything
#   tools/fuzz.sh test [ctest args...]    run the whole test suite in that build
#   tools/fuzz.sh run SECONDS [TARGET...] fuzz each target (default: all) for that long,
#                                         one after the other; findings go to fuzz-findings/
#
# QUILL_FUZZ_BUILD_DIR names the build folder (build-fuzz), QUILL_FUZZ_JOBS the parallel
# compile jobs (3).
set -euo pipefail
cd "$(dirname "$0")/.."

build="${QUILL_FUZZ_BUILD_DIR:-build-fuzz}"
jobs="${QUILL_FUZZ_JOBS:-3}"
targets=(stateFile midiFile scoreData metaData hostReply hostLinkFiles pluginLanguage toolPayload toolState audioFile scoreDescription standinFrames)

# Any report ends the process that made it, so that a test or a fuzz run fails on it.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
# JUCE's own findings that are not ours are listed in tools/ubsan-suppressions.txt.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1:suppressions=$(pwd)/tools/ubsan-suppressions.txt}"

configure_and_build() {
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DCMAKE_C_FLAGS_DEBUG="-g -O1" \
    -DQUILL_SANITIZE=ON -DQUILL_FUZZ=ON -DQUILL_BUILD_BENCH=OFF
  cmake --build "$build" -j"$jobs"
}

case "${1:-}" in
  build)
    configure_and_build
    ;;
  test)
    shift
    ctest --test-dir "$build" -j"$jobs" --output-on-failure --timeout 600 "$@"
    ;;
  run)
    seconds="${2:?how many seconds per target}"
    shift 2
    [ $# -gt 0 ] && targets=("$@")
    mkdir -p fuzz-findings
    for t in "${targets[@]}"; do
      work="$build/fuzz-corpus/$t"
      mkdir -p "$work"
      # The fuzzer's own corpus grows in the build folder; the committed seeds are only read.
      "$build/tests/fuzz/fuzz_$t" "$work" "tests/fuzz/corpus/$t" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=3072 -max_len=262144 \
        -artifact_prefix="fuzz-findings/$t-" -print_final_stats=1 2>&1 | tee "$build/fuzz-$t.log" | grep -E "^(#[0-9]+ *DONE|stat::|==[0-9]+==|SUMMARY)" || true
    done
    ;;
  *)
    sed -n '2,12p' "$0"
    exit 2
    ;;
esac
