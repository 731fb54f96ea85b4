#!/usr/bin/env bash
# Starts built programs as a player would: writes the sample installation beside the
# programs (keeping a "client.cfg" the user edited), starts the local update server on
# the port that "client.cfg" names and waits until it listens, runs the launcher, and
# waits until the client it starts has ended. Exits non-zero when any of this fails.
#     scripts/start.sh BUILD_FOLDER        (the run command uses build/release)
# The programs are BUILD_FOLDER/bin/{launcher,KVClient}, the tools
# BUILD_FOLDER/tools/{sample-data,update-server}; the server's output goes to
# BUILD_FOLDER/bin/update-server.log.
set -euo pipefail
build=$(cd "${1:?usage: scripts/start.sh BUILD_FOLDER}" && pwd)
bin=$build/bin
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

# The launcher and the client it starts inherit standard input, a locked open file:
# the lock is free again only when both have ended, which is how the client is
# waited for without knowing its process.
lock=$bin/.run.lock
: >>"$lock"
if ! flock -n "$lock" true; then
  echo "run: a client started by an earlier run is still running; end it first" >&2
  exit 1
fi

# The sample installation is current at the version it holds.
log=$bin/update-server.log
: >"$log"
"$build/tools/update-server" --port "$port" --current "$(cat "$bin/version.dat")" >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
# A refused connect fails the launcher's whole wait, so the server must listen first.
for ((tenths = 0; ; tenths++)); do
  grep -q "listening on port" "$log" && break
  if ! kill -0 "$server" 2>/dev/null || ((tenths >= 100)); then
    echo "run: the update server did not start on port $port:" >&2
    cat "$log" >&2
    exit 1
  fi
  sleep 0.1
done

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
echo "run: the client is running; waiting until it ends"
flock "$lock" true
