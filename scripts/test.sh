#!/usr/bin/env bash
# The test command: installs what is missing, builds, runs every test under the sanitizers,
# then builds the fuzzers with clang (when present) and runs each for a short fixed time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install.sh
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
jobs=$(nproc)

scripts/check-layers.sh

scripts/build.sh release
scripts/build.sh asan
ctest --preset asan -j "$jobs"

if command -v clang++ >/dev/null; then
  scripts/fuzz.sh "${KV_FUZZ_SECONDS:-20}"
else
  echo "clang++ not found: fuzzers not built"
fi
echo "all tests passed"
