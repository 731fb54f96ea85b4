#!/usr/bin/env bash
# The run command: installs what is missing, builds the five programs it runs (the
# client, the launcher, the sample-data generator, the local update server and the
# local game server) and starts them as a player would (scripts/start.sh), with the
# sample galaxy of tools/sample-galaxy. KV_GAME_PORT sets the game server's port.
set -euo pipefail
cd "$(dirname "$0")/.."
# Said before the build rather than after it: without a display the programs would
# only say so themselves.
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${SDL_VIDEODRIVER:-}" ]; then
  echo "run: no display: neither DISPLAY nor WAYLAND_DISPLAY is set. Run it from a desktop session," >&2
  echo "or under a virtual X server: Xvfb :99 & DISPLAY=:99 scripts/run.sh" >&2
  exit 1
fi
scripts/install.sh
# Configured once: later builds re-run CMake by themselves when a build file changed,
# so a plain re-run spends no time on it.
if [ ! -f build/release/build.ninja ]; then
  echo "run: configuring the release build in build/release (first run only)"
  cmake --preset release >/dev/null
fi
echo "run: building KVClient, launcher, sample-data, update-server and game-server in build/release"
cmake --build --preset release --target KVClient launcher sample-data update-server game-server
exec scripts/start.sh build/release
