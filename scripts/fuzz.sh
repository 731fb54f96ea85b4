#!/usr/bin/env bash
# Builds the libFuzzer targets (the asan tree, clang); each one first replays its whole seed corpus,
# then fuzzes for the given number of seconds (default 20) on a copy of it. Each runs
# inside the work folder, so crash files and the logs a reader may touch land there, not
# in the source tree. Undefined behaviour ends a run as a crash would.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
scripts/build.sh asan --target fuzz_all
# Undefined behaviour is fatal in the fuzz build; the options make sure of it at run
# time too, and the check below fails the run when it is not.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
work=build/asan/corpus-run
mkdir -p "$work"
printf '\001\000\000\000' >"$work/overflow.input"
if build/asan/fuzz/ub_is_fatal "$work/overflow.input" >"$work/ub_is_fatal.log" 2>&1; then
  cat "$work/ub_is_fatal.log"; echo "undefined behaviour does not stop the fuzzers"; exit 1
fi
# Each fuzzer runs alone on one core; as many run at once as there are cores.
fuzz_one() {
  local fuzzer=$1 name=${1##*/fuzz_}
  rm -rf "$work/$name" && mkdir -p "$work/$name"
  [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$work/$name/"
  echo "fuzzing $name: corpus replay, then ${seconds}s"
  (cd "$work" && "$root/$fuzzer" -runs=0 "$name" 2>"$name.replay.log" &&
    "$root/$fuzzer" -max_total_time="$seconds" -print_final_stats=0 "$name" 2>"$name.log") || {
    tail -50 "$work/$name.replay.log" "$work/$name.log" 2>/dev/null; echo "fuzzer $name failed"; return 1; }
}
export -f fuzz_one
export work seconds root=$PWD
ls build/asan/fuzz/fuzz_* | xargs -P "$(nproc)" -I{} bash -c 'fuzz_one "$1" || exit 255' _ {}
