#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in its run-time folder.
# The folder gets the default ranking and unlock files and the music pieces the first
# time; afterwards they are never overwritten, so a player's ranking survives.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target renmudo

home=${RENMUDO_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/renmudo}
mkdir -p "$home/deta"
for f in assets/run/deta/*; do
  [ -e "$home/deta/$(basename "$f")" ] || cp "$f" "$home/deta/"
done
for f in assets/run/*.mid; do
  [ -e "$home/$(basename "$f")" ] || cp "$f" "$home/"
done
cd "$home"
exec "$OLDPWD/build/renmudo"
