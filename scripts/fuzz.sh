#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given number of seconds
# (default 20) on a copy of its seed corpus. Each runs inside the work folder, so crash
# files and the logs a reader may touch land there, not in the source tree.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
scripts/build.sh fuzz --target fuzz_all
work=build/fuzz/corpus-run
for fuzzer in build/fuzz/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=${fuzzer##*/fuzz_}
  rm -rf "$work/$name" && mkdir -p "$work/$name"
  [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$work/$name/"
  echo "fuzzing $name for ${seconds}s"
  (cd "$work" && "$OLDPWD/$fuzzer" -max_total_time="$seconds" -print_final_stats=0 "$name" 2>"$name.log") || {
    tail -50 "$work/$name.log"; echo "fuzzer $name failed"; exit 1; }
done
