#!/usr/bin/env bash
# The test command: installs what is missing, checks the layers, builds the tests and the
# fuzz targets in one clang tree under AddressSanitizer and UndefinedBehaviorSanitizer,
# runs the tests, then replays each fuzz target's seed corpus and fuzzes it briefly.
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

phase "building the tests and the fuzz targets (asan)"
scripts/build.sh asan
phase "running the tests"
ctest --preset asan -j "$jobs"

phase "running the fuzz targets"
scripts/fuzz.sh "${KV_FUZZ_SECONDS:-5}"
phase "all tests passed"
