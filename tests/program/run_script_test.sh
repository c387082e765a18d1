#!/usr/bin/env bash
# scripts/run.sh settles its run-time folder before any work: RENMUDO_HOME, else the XDG
# data folder, else ~/.local/share, and refuses, naming RENMUDO_HOME, when none is usable.
# The script runs in a copy of the repository whose set-up, build and game only say that
# they ran and where.
#   run_script_test.sh RUN_SH
set -euo pipefail
script=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/run-script.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

repo=$tmp/repo
mkdir -p "$repo/scripts" "$repo/assets/run/deta" "$repo/build" "$tmp/bin"
cp "$script" "$repo/scripts/run.sh"
echo 'echo setup >>"$TRACE"' >"$repo/scripts/setup.sh"
printf '"P0",1900,"2001/01/01"\r\n' >"$repo/assets/run/deta/score.ren"
echo music >"$repo/assets/run/play.mid"
printf '#!/bin/sh\necho "game in $PWD" >>"$TRACE"\n' >"$repo/build/renmudo"
printf '#!/bin/sh\necho cmake >>"$TRACE"\n' >"$tmp/bin/cmake"
chmod +x "$repo/build/renmudo" "$tmp/bin/cmake"

fail() {
  echo "run_script_test: FAIL: $*" >&2
  exit 1
}

# run EXPECTED VAR=VALUE... : the script with only these variables (and PATH), then what
# it did: "refused" or the folder the game ran in.
run() {
  local expected=$1 status=0
  shift
  : >"$tmp/trace"
  (cd "$tmp" && env -i PATH="$tmp/bin:$PATH" TRACE="$tmp/trace" "$@" \
    bash "$repo/scripts/run.sh") >"$tmp/out" 2>"$tmp/err" || status=$?
  if [[ $expected == refused ]]; then
    ((status != 0)) || fail "$* was not refused"
    grep -q RENMUDO_HOME "$tmp/err" || fail "$*: the refusal names no RENMUDO_HOME: $(cat "$tmp/err")"
    [[ ! -s $tmp/trace ]] || fail "$*: work was done before the refusal: $(cat "$tmp/trace")"
  else
    ((status == 0)) || fail "$* failed: $(cat "$tmp/err")"
    grep -qx "game in $expected" "$tmp/trace" || fail "$*: $(cat "$tmp/trace"), not in $expected"
    [[ -f $expected/deta/score.ren && -f $expected/play.mid ]] || fail "$*: $expected not filled"
  fi
}

run refused
run refused HOME=
run refused HOME=relative/home
run refused HOME="$tmp/h" RENMUDO_HOME=relative
run "$tmp/h/.local/share/renmudo" HOME="$tmp/h"
run "$tmp/h/.local/share/renmudo" HOME="$tmp/h" XDG_DATA_HOME=relative
run "$tmp/x/renmudo" HOME="$tmp/h" XDG_DATA_HOME="$tmp/x"
run "$tmp/r" RENMUDO_HOME="$tmp/r" XDG_DATA_HOME="$tmp/x"

# A later run leaves the player's files as they are.
echo mine >"$tmp/r/deta/score.ren"
run "$tmp/r" RENMUDO_HOME="$tmp/r"
[[ $(cat "$tmp/r/deta/score.ren") == mine ]] || fail "a later run overwrote the ranking"
echo "run_script_test: ok"
