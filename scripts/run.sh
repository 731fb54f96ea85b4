#!/usr/bin/env bash
# The run command: installs what is missing, builds, writes the sample data beside the
# programs and starts the game client.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install.sh
scripts/build.sh release
bin=build/release/bin
build/release/tools/sample-data "$bin"
cd "$bin"
exec ./KVClient
