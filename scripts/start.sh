#!/usr/bin/env bash
# Starts built programs as a player would: writes the sample installation beside the
# programs (keeping a "client.cfg" the user edited), starts the local servers and waits
# until they listen: the update server on the port that "client.cfg" names, answering
# log-ins from tools/sample-galaxy/login.script, and the game server of the sample
# galaxy (tools/sample-galaxy/galaxy.script) on port KV_GAME_PORT (7001 by default);
# then runs the launcher, and waits until the client it starts has ended. Exits
# non-zero when any of this fails.
#     scripts/start.sh BUILD_FOLDER        (the run command uses build/release)
#     KV_GAME_PORT=7101 scripts/start.sh build/release
# KV_GALAXY_SCRIPT names another script for the game server (a variant of the sample
# galaxy, such as tools/sample-galaxy/still-galaxy.sh writes); the login stays the same.
# The programs are BUILD_FOLDER/bin/{launcher,KVClient}, the tools
# BUILD_FOLDER/tools/{sample-data,update-server,game-server}; the servers' output goes
# to BUILD_FOLDER/bin/update-server.log and game-server.log.
set -euo pipefail
build=$(cd "${1:?usage: scripts/start.sh BUILD_FOLDER}" && pwd)
bin=$build/bin
galaxy=$(cd "$(dirname "$0")/../tools/sample-galaxy" && pwd)
# The sample installation is written again only when the generator is newer than
# the last writing, or a part of it is missing.
stamp=$bin/.sample-data.stamp
if [ -f "$stamp" ] && [ "$stamp" -nt "$build/tools/sample-data" ] && [ -f "$bin/version.dat" ] && [ -f "$bin/client.cfg" ] &&
  [ -d "$bin/data" ]; then
  echo "run: the sample installation in $bin is current"
else
  echo "run: writing the sample installation in $bin"
  "$build/tools/sample-data" --keep-config "$bin"
  : >"$stamp"
fi

# The launcher's port: the last "LoginPort" of "client.cfg" (keys in any case), else 7000.
port=$(grep -i '^loginport=' "$bin/client.cfg" | tail -n 1 | cut -d= -f2 | tr -cd '0-9' || true)
port=${port:-7000}
# The game server's: its datagrams go to the next port up, so neither may be the
# login server's.
game_port=${KV_GAME_PORT:-7001}
if ! [[ $game_port =~ ^[0-9]+$ ]] || ((game_port < 1 || game_port > 65534 || game_port == port || game_port + 1 == port)); then
  echo "run: KV_GAME_PORT=$game_port is no port the game server can take beside the login server's $port" >&2
  exit 1
fi

# The launcher and the client it starts inherit standard input, a locked open file:
# the lock is free again only when both have ended, which is how the client is
# waited for without knowing its process.
lock=$bin/.run.lock
: >>"$lock"
if ! flock -n "$lock" true; then
  echo "run: a client started by an earlier run is still running; end it first" >&2
  exit 1
fi

# Waits until the server whose output goes to the log says it listens; says why not
# and fails when it ends first or takes more than ten seconds.
wait_listening() {
  local name=$1 pid=$2 log=$3 port=$4
  for ((tenths = 0; ; tenths++)); do
    grep -q "listening on port" "$log" && return 0
    if ! kill -0 "$pid" 2>/dev/null || ((tenths >= 100)); then
      echo "run: the $name did not start on port $port:" >&2
      cat "$log" >&2
      return 1
    fi
    sleep 0.1
  done
}

servers=()
stop_servers() {
  local pid
  for pid in "${servers[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
trap stop_servers EXIT

# The sample installation is current at the version it holds. The login answers name
# the game server's port.
sed "s/@GAME_PORT@/$game_port/g" "$galaxy/login.script" >"$bin/sample-login.script"
log=$bin/update-server.log
: >"$log"
"$build/tools/update-server" --port "$port" --current "$(cat "$bin/version.dat")" --script "$bin/sample-login.script" >"$log" 2>&1 &
servers+=($!)
game_log=$bin/game-server.log
: >"$game_log"
"$build/tools/game-server" --port "$game_port" --script "${KV_GALAXY_SCRIPT:-$galaxy/galaxy.script}" >"$game_log" 2>&1 &
servers+=($!)
# A refused connect fails the launcher's whole wait, so the servers must listen first.
wait_listening "update server" "${servers[0]}" "$log" "$port" || exit 1
wait_listening "game server" "${servers[1]}" "$game_log" "$game_port" || exit 1

cd "$bin"
status=0
(flock 0 && exec ./launcher) <"$lock" || status=$?
if ((status != 0)); then
  echo "run: the launcher failed (exit code $status)" >&2
  exit "$status"
fi
if flock -n "$lock" true; then
  echo "run: the launcher ended and no client is running (it was not started, or it ended at once)" >&2
  exit 1
fi
echo "run: the client is running; log in with any name and password, and pick the galaxy \"Sample Reach\"; waiting until it ends"
flock "$lock" true
