#!/usr/bin/env bash
# Fails when a source file includes a header from a layer above its own. The layers,
# lowest first (each may include itself and those before it; ui and net are siblings):
#   platform <- engine <- ui, net <- game <- protocol <- client <- space <- hud <- screens <- shell <- app
# The launcher is a program of its own beside them: platform, engine, ui and net.
# tools/, tests/, bench/ and fuzz/ may include any layer. docs/ARCHITECTURE.md explains.
# Socket headers are allowed in platform/ and net/ only.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

declare -A allowed=(
  [platform]="platform"
  [engine]="platform engine"
  [ui]="platform engine ui"
  [net]="platform engine net"
  [game]="platform engine ui net game"
  [protocol]="platform engine ui net game protocol"
  [client]="platform engine ui net game protocol client"
  [space]="platform engine ui net game protocol client space"
  [hud]="platform engine ui net game protocol client space hud"
  [screens]="platform engine ui net game protocol client space hud screens"
  [shell]="platform engine ui net game protocol client space hud screens shell"
  [launcher]="platform engine ui net launcher"
  [app]="platform engine ui net game protocol client space hud screens shell launcher app"
)

status=0
for layer in "${!allowed[@]}"; do
  [ -d "$layer" ] || continue
  while IFS= read -r match; do
    file=${match%%:*}
    rest=${match#*:}
    line=${rest%%:*}
    [[ $rest =~ \#[[:space:]]*include[[:space:]]+\"([^/\"]+)/ ]] || continue
    target=${BASH_REMATCH[1]}
    [ -d "$target" ] || continue
    case " ${allowed[$layer]} " in
      *" $target "*) ;;
      *)
        echo "layer check: $file:$line includes from $target/, a layer above $layer/: ${rest#*:}" >&2
        status=1
        ;;
    esac
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^/"]+/' --include='*.h' --include='*.cpp' --include='*.c' "$layer" || true)
done

# Sockets and the waits on them belong to the socket library (net/) and the platform
# layer; every other layer reaches them through net/'s classes.
socket_headers='^[[:space:]]*#[[:space:]]*include[[:space:]]*<(sys/socket|sys/select|poll|netdb|arpa/inet|netinet/[a-z]+)\.h>'
for layer in "${!allowed[@]}"; do
  [ -d "$layer" ] && [ "$layer" != platform ] && [ "$layer" != net ] || continue
  while IFS= read -r match; do
    echo "layer check: ${match%%:*}: socket calls belong in net/: ${match#*:}" >&2
    status=1
  done < <(grep -rnE "$socket_headers" --include='*.h' --include='*.cpp' --include='*.c' "$layer" || true)
done
[ $status -eq 0 ] && echo "layer check: no include crosses the layers"
exit $status
