#!/usr/bin/env bash
# The run command: installs what is missing, builds, writes the sample data beside the
# programs, starts the local login server (which answers the launcher's update
# questions) and the launcher, which starts the game client.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install.sh
scripts/build.sh release
bin=build/release/bin
build/release/tools/sample-data "$bin"
# The sample installation is current at the version it holds.
build/release/tools/update-server --current "$(cat "$bin/version.dat")" &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
cd "$bin"
./launcher
# The launcher has handed over to the client; the server stays up while it runs.
client_running() {
  for exe in /proc/[0-9]*/exe; do
    [ "$(readlink "$exe" 2>/dev/null)" = "$PWD/KVClient" ] && return 0
  done
  return 1
}
while client_running; do sleep 1; done
