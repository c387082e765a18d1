#!/usr/bin/env bash
# With no font that has Japanese characters the game would show blank questions, labels
# and score box: it says so on standard error, naming the font package, and ends with a
# failure before any window (before it even looks for a display).
#   no_font_test.sh GAME
set -euo pipefail
game=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/no-font.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

# A fontconfig that knows no font folder at all.
cat >"$tmp/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><cachedir>$tmp/cache</cachedir></fontconfig>
CONF
mkdir "$tmp/deta"

fail() {
  echo "no_font_test: FAIL: $*" >&2
  echo "--- standard error:" >&2
  cat "$tmp/err" >&2
  exit 1
}

# Once on SDL's dummy video driver, where the game would otherwise run on unseen (the
# bound only stops such a run), once with no display at all.
for video in dummy none; do
  status=0
  (
    cd "$tmp"
    unset DISPLAY WAYLAND_DISPLAY
    export FONTCONFIG_FILE="$tmp/fonts.conf" SDL_AUDIODRIVER=dummy
    [[ $video == none ]] || export SDL_VIDEODRIVER=$video
    exec timeout 60 "$game"
  ) >"$tmp/out" 2>"$tmp/err" </dev/null || status=$?
  ((status != 124)) || fail "with the $video video driver the game ran on without a font"
  ((status != 0)) || fail "with the $video video driver the game ended with success"
  grep -q 'fonts-ipafont-gothic' "$tmp/err" || fail "the font package is not named"
  grep -qi 'display' "$tmp/err" && fail "the display was looked for before the font"
done
echo "no_font_test: ok"
