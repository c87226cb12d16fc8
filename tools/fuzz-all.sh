#!/bin/sh
# Builds the libFuzzer targets with clang and runs each for a while (60 s by default)
# over its seeds, a few at a time, each in a work folder of its own. Any crash, leak,
# hang or undefined behaviour fails the run; the input that caused it is left in the
# target's work folder.
#
#   tools/fuzz-all.sh [SECONDS] [PARALLEL]       e.g. tools/fuzz-all.sh 60 4
#
# Figures (runs, inputs per second, coverage) go to build-fuzz-clang/work/NAME.log.
set -eu
seconds=${1:-60}
parallel=${2:-4}
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build-fuzz-clang"

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZW_FUZZ=ON -DZW_TESTS=OFF -DZW_BENCH=OFF >/dev/null
cmake --build "$build" -j8 --target fuzz_all

run_one() {
    name=$1
    work="$build/work/$name"
    rm -rf "$work"
    mkdir -p "$work"
    cd "$work"
    if "$build/fuzz/fuzz_$name" "$work" "$here/fuzz/corpus/$name" -max_total_time="$seconds" \
        -max_len=65536 -rss_limit_mb=2048 -timeout=10 -dict="$here/fuzz/xml.dict" \
        >"$build/work/$name.log" 2>&1; then
        runs=$(grep -o 'Done [0-9]* runs' "$build/work/$name.log" | tail -1)
        echo "fuzz_$name: no fault ($runs in ${seconds} s)"
    else
        echo "fuzz_$name: FAULT, see $build/work/$name.log and $work" >&2
        return 1
    fi
}

mkdir -p "$build/work"
status=0
pids=""
count=0
for source in "$here"/fuzz/*.cpp; do
    name=$(basename "$source" .cpp)
    run_one "$name" &
    pids="$pids $!"
    count=$((count + 1))
    if [ "$count" -ge "$parallel" ]; then
        for pid in $pids; do wait "$pid" || status=1; done
        pids=""
        count=0
    fi
done
for pid in $pids; do wait "$pid" || status=1; done
exit $status
