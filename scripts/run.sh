#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in its run-time folder.
# The folder gets the default ranking and unlock files and the music pieces the first
# time; afterwards they are never overwritten, so a player's ranking survives.
#
# The folder is $RENMUDO_HOME, else renmudo in the XDG data folder ($XDG_DATA_HOME, else
# $HOME/.local/share). It is settled before any work: without a usable one the script
# stops at once.
set -euo pipefail

refuse() {
  echo "run.sh: no folder to play in: $1; set RENMUDO_HOME to the absolute path of one" >&2
  exit 1
}

if [[ -n ${RENMUDO_HOME:-} ]]; then
  [[ $RENMUDO_HOME == /* ]] || refuse "RENMUDO_HOME ($RENMUDO_HOME) is not an absolute path"
  home=$RENMUDO_HOME
elif [[ ${XDG_DATA_HOME:-} == /* ]]; then
  # A relative XDG_DATA_HOME counts as unset, as the XDG rules have it.
  home=$XDG_DATA_HOME/renmudo
elif [[ -z ${HOME:-} ]]; then
  refuse "HOME is not set"
elif [[ $HOME != /* ]]; then
  refuse "HOME ($HOME) is not an absolute path"
else
  home=$HOME/.local/share/renmudo
fi
mkdir -p "$home/deta" || refuse "$home cannot be made"

cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target renmudo

for f in assets/run/deta/*; do
  [ -e "$home/deta/$(basename "$f")" ] || cp "$f" "$home/deta/"
done
for f in assets/run/*.mid; do
  [ -e "$home/$(basename "$f")" ] || cp "$f" "$home/"
done
cd "$home"
exec "$OLDPWD/build/renmudo"
