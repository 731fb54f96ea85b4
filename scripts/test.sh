#!/usr/bin/env bash
# The test command: installs what is missing, checks the layers, builds the tests under
# AddressSanitizer and UndefinedBehaviorSanitizer and runs them, then builds the fuzz
# targets with clang (when present), replays each one's seed corpus and fuzzes it briefly.
# Only what the tests run is built: the optimised programs and the benchmarks are not.
set -euo pipefail
cd "$(dirname "$0")/.."
phase() { echo "[$(date +%H:%M:%S)] $*"; }

phase "installing what is missing"
scripts/install.sh
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
jobs=$(nproc)

phase "checking the layers"
scripts/check-layers.sh

phase "building the tests (asan)"
scripts/build.sh asan
phase "running the tests"
ctest --preset asan -j "$jobs"

if command -v clang++ >/dev/null; then
  phase "building and running the fuzz targets"
  scripts/fuzz.sh "${KV_FUZZ_SECONDS:-5}"
else
  phase "clang++ not found: fuzzers not built"
fi
phase "all tests passed"
