#!/usr/bin/env bash
# Writes to standard output the sample galaxy (galaxy.script beside this file) made
# still, for measuring the client at rest in Kestrel's open space. The star's pull
# reaches everywhere and pulls every ship, so each ship is held where a planet pulls
# it exactly as hard the other way: the player's ship at (-1024, 0) with the second
# planet moved to (-1536, 0), Orin Vale at (0, -1024) with the third planet at
# (0, -1536), Mira Solen at (0, 1024) with the first planet at (0, 1536), all three
# planets weighing 0.1875 (the star pulls with half its size 1.5 over the distance
# squared, 0.75 / 1024^2, a planet with its mass, 0.1875 / 512^2: the same float, to
# the last bit), and no other body near enough to pull. The other ships start with no
# velocity and their repeated course changes are left out. The player's shields are
# full (1000): a ship under 601 trails smoke, puff after puff. The other two ships
# are in the radar's range, outside the view.
#     tools/sample-galaxy/still-galaxy.sh > still.script
#     KV_GALAXY_SCRIPT=$PWD/still.script scripts/start.sh build/release
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if (($# > 0)); then
  echo "usage: $0 > still.script" >&2
  exit 2
fi
sed -e '/ every /d' \
  -e 's/u32:101 u16:2 f32:-800 f32:-200 f32:32 f32:150 f32:0 /u32:101 u16:2 f32:0 f32:-1024 f32:32 f32:0 f32:0 /' \
  -e 's/u32:102 u16:3 f32:-2200 f32:-1200 f32:32 f32:200 f32:0 /u32:102 u16:3 f32:0 f32:1024 f32:32 f32:0 f32:0 /' \
  -e 's/u8:0 u8:2 u8:0 f32:0.027 f32:1400 f32:-600 /u8:0 u8:2 u8:0 f32:0.1875 f32:0 f32:1536 /' \
  -e 's/u8:0 u8:5 u8:1 f32:0.04 f32:-1800 f32:1300 /u8:0 u8:5 u8:1 f32:0.1875 f32:-1536 f32:0 /' \
  -e 's/u8:0 u8:0 u8:2 f32:0.015 f32:-700 f32:-2300 /u8:0 u8:0 u8:2 f32:0.1875 f32:0 f32:-1536 /' \
  -e 's/send 6 u8:0 u32:0 u32:0 u32:0 u32:0 f32:600 f32:300$/send 6 u8:0 u32:0 u32:0 u32:0 u32:0 f32:-1024 f32:0/' \
  -e 's/u32:1000 u16:1 f32:600 f32:300 /u32:1000 u16:1 f32:-1024 f32:0 /' \
  -e 's/send 31 u8:1 i32:100 /send 31 u8:1 i32:1000 /' \
  -e 's/send 32 u32:1000 u8:1 f32:100 /send 32 u32:1000 u8:1 f32:1000 /' \
  "$here/galaxy.script"
