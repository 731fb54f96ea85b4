#!/usr/bin/env bash
# The test command: installs what is missing, checks the layers, that no two files
# of a library define one file-local name (the libraries are unity-built), that no
# screen keeps a plain pointer into a galaxy record and that no structure figure rose
# above scripts/structure-baseline.txt (the check tests itself first), builds the tests, the
# fuzz targets and the benchmarks in one clang tree under AddressSanitizer and
# UndefinedBehaviorSanitizer (the benchmarks are compiled, never run, so none stops
# building unnoticed; the release tree builds them to measure), runs the tests, then
# replays each fuzz target's seed corpus and fuzzes it briefly. Each phase's time is
# printed as it ends.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
phase_start=$SECONDS
phase_name=""
end_phase() {
  [ -n "$phase_name" ] && echo "[$(date +%H:%M:%S)] $phase_name: $((SECONDS - phase_start)) s"
  return 0
}
phase() {
  end_phase
  phase_name="$*"
  phase_start=$SECONDS
  echo "[$(date +%H:%M:%S)] $*"
}

phase "installing what is missing"
scripts/install.sh
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
jobs=$(nproc)

phase "checking the layers, the file-local names, the roles, the kept records and the structure"
scripts/check-layers.sh
scripts/check-local-names.py
scripts/check-roles.py
scripts/check-kept-records.py
scripts/check-structure.py --self-test
scripts/check-structure.py

phase "building the tests, the fuzz targets and the benchmarks (asan)"
scripts/build.sh asan
phase "running the tests"
ctest --preset asan -j "$jobs"

phase "running the fuzz targets"
scripts/fuzz.sh "${KV_FUZZ_SECONDS:-5}"
end_phase
echo "[$(date +%H:%M:%S)] all tests passed, benchmarks built: $((SECONDS - started)) s in all"
