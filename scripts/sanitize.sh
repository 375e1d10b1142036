#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer into its own
# folder (${BUILD_DIR:-build-san}) and runs the whole suite there; any report
# fails the run. Extra arguments go to ctest (say -R 'core\.').
# --self-test PROGRAM (the CTest entry sanitizer.SelfTest of that build):
# PROGRAM commits a planted fault of each kind as a child whose error stream
# nobody reads, and each report must land in the folder of log_path.
set -euo pipefail
cd "$(dirname "$0")/.."

# No leak check: Qt is neither instrumented nor built with frame pointers, so
# a leak's stack ends inside Qt, and what every test leaves at its exit (the
# offscreen platform's screen, say) cannot be told from a leak of ours; a
# suppression by Qt library would hide ours as well.
asan_options="detect_leaks=0:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1:halt_on_error=1"
ubsan_options="halt_on_error=1:print_stacktrace=1"

self_test() {
    local program=$1 reports fault expected status=0
    reports=$(mktemp -d)
    for fault in undefined address; do
        expected="runtime error:"
        [ "$fault" = address ] && expected="ERROR: AddressSanitizer"
        rm -f "$reports"/*
        if ASAN_OPTIONS="$asan_options:log_path=$reports/asan" UBSAN_OPTIONS="$ubsan_options:log_path=$reports/ubsan" \
            "$program" "$fault" >/dev/null 2>&1; then
            echo "self-test: the planted $fault fault went unnoticed" >&2
            status=1
        elif ! grep -qs "$expected" "$reports"/*; then
            echo "self-test: the report of the planted $fault fault is not in the report folder" >&2
            status=1
        fi
    done
    rm -rf "$reports"
    [ "$status" = 0 ] && echo "self-test: both planted faults of a child are reported in the report folder"
    return "$status"
}

if [ "${1:-}" = --self-test ]; then
    self_test "$2"
    exit
fi

source_dir=$(pwd)
if [[ "${CXX:-}" == *clang* ]]; then
    bash scripts/deps.sh --clang
else
    bash scripts/deps.sh
fi
build_dir=${BUILD_DIR:-build-san}
launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$source_dir}
    export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
fi
san_flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
# Unoptimised with line tables only (-g1, all a report's stack needs): the
# build is long enough as it is, and most of the suite's time is spent in Qt.
# The optimised warnings-as-errors build stays the job of scripts/build.sh.
cmake -S . -B "$build_dir" -G Ninja "${launcher[@]}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVO_SANITIZER_REPORTS=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g1" \
    -DCMAKE_CXX_FLAGS="$san_flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build_dir" -j "${JOBS:-$(nproc)}"

# Every sanitized process (the simulator that a test starts included) writes
# its report to a file here as well, so that a report from a child whose exit
# status a test does not look at still fails the run.
report_dir=$(cd "$build_dir" && pwd)/sanitizer-reports
rm -rf "$report_dir"
mkdir -p "$report_dir"
export ASAN_OPTIONS="$asan_options:log_path=$report_dir/asan"
export UBSAN_OPTIONS="$ubsan_options:log_path=$report_dir/ubsan"

status=0
(cd "$build_dir" && QT_QPA_PLATFORM=offscreen \
    ctest --output-on-failure -j "${JOBS:-$(nproc)}" "$@") || status=$?
if compgen -G "$report_dir/*" >/dev/null; then
    echo "Sanitizer reports in $report_dir:" >&2
    for report in "$report_dir"/*; do
        echo "==> $report" >&2
        cat "$report" >&2
    done
    status=1
fi
exit $status
