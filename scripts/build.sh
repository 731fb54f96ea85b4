#!/usr/bin/env bash
# Configures and builds one preset: release (default), asan or fuzz. Extra arguments go to
# the build step (for example --target KVClient).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}
shift || true
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" "$@"
