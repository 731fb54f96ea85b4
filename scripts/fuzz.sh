#!/usr/bin/env bash
# Builds the libFuzzer targets with clang; each one first replays its whole seed corpus,
# then fuzzes for the given number of seconds (default 20) on a copy of it. Each runs
# inside the work folder, so crash files and the logs a reader may touch land there, not
# in the source tree. Undefined behaviour ends a run as a crash would.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
scripts/build.sh fuzz --target fuzz_all
work=build/fuzz/corpus-run
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
for fuzzer in build/fuzz/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=${fuzzer##*/fuzz_}
  rm -rf "$work/$name" && mkdir -p "$work/$name"
  [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$work/$name/"
  echo "fuzzing $name: corpus replay, then ${seconds}s"
  (cd "$work" && "$OLDPWD/$fuzzer" -runs=0 "$name" 2>"$name.replay.log" &&
    "$OLDPWD/$fuzzer" -max_total_time="$seconds" -print_final_stats=0 "$name" 2>"$name.log") || {
    tail -50 "$work/$name.replay.log" "$work/$name.log" 2>/dev/null; echo "fuzzer $name failed"; exit 1; }
done
