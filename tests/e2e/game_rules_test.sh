#!/usr/bin/env bash
# The rules screen on a real X server, its music through SDL's disk audio driver. HELP
# from idle brings page 1 over the whole window, side panel included, and "help.mid" is
# heard; NEXT turns to page 4, which has no NEXT and its END moved right; that END shows
# the idle board again, the music stops and the sound device closes. HELP during a first
# game holds the score where it was until its END, and the countdown goes on from there.
#   game_rules_test.sh GAME E2E_TOOL CLOSE_WINDOW
set -euo pipefail
source "$(dirname "$0")/game_lib.sh"
game_setup "$@"

audio=$E2E_TMP/audio.raw
second=$((44100 * 4))  # bytes of 16-bit stereo at 44.1 kHz
folder=$(game_folder game)
e2e_start game env -C "$folder" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" "$GAME"
game_main_window game
game_wait_cells back

# The sound device is open only while something sounds: the driver makes its file anew at
# every opening, and none stands there before the first.
audio_bytes() { stat -c %s "$audio" 2>/dev/null || echo 0; }
# audio_wait BYTES: waits until the sound device has written that much.
audio_wait() {
  local i
  for ((i = 0; i < E2E_WAIT * 10; i++)); do
    (($(audio_bytes) >= $1)) && return 0
    sleep 0.1
  done
  e2e_fail "the sound device wrote $(audio_bytes) bytes, not $1"
}
# audio_peak FROM TO: the loudest sample between the two byte offsets, 0 to 1.
audio_peak() {
  local from=$(($1 / 4 * 4))
  tail -c +$((from + 1)) "$audio" | head -c $(($2 - from)) |
    sox -t raw -r 44100 -e signed -b 16 -c 2 - -n stat 2>&1 |
    awk '/^Maximum amplitude/ {print $3}'
}

# Places on the rules screen are one pixel further in on the window, inside its frame.
# rules_tile SHOT X Y KIND: the page shows the upright tile of that kind at (X, Y).
rules_tile() {
  "$GAME_TOOL" compare "$1" $((GAME_X + 1 + $2)) $((GAME_Y + 1 + $3)) \
    "$GAME_PICTURES/tiles_upright.png" $((39 * ($4 % 9))) $((52 * ($4 / 9))) 39 52
}
# rules_button SHOT X PICTURE: the button with that picture at (X, 488), inside its frame.
rules_button() {
  "$GAME_TOOL" compare "$1" $((GAME_X + 2 + $2)) $((GAME_Y + 2 + 488)) \
    "$GAME_PICTURES/$3.png" 0 0 89 37
}
# rules_wait_page X Y KIND: waits for a page that shows that tile; RULES_SHOT is its shot.
rules_wait_page() {
  local i differs
  for ((i = 0; ; i++)); do
    RULES_SHOT=$(game_shot)
    differs=$(rules_tile "$RULES_SHOT" "$@") && return 0
    ((i < E2E_WAIT * 4)) || e2e_fail "no page with kind $3 at $1,$2: $differs"
    sleep 0.25
  done
}
click_help() { e2e_click "$GAME_MAIN" $((672 + 45)) $((384 + 19)); }
click_next() { e2e_click "$GAME_MAIN" $((1 + 488 + 45)) $((1 + 488 + 19)); }
click_rules_end() { e2e_click "$GAME_MAIN" $((1 + $1 + 45)) $((1 + 488 + 19)); }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

echo "e2e: HELP from idle: page 1 over the whole window"
before=$(audio_bytes)
click_help
rules_wait_page 100 300 1
shot=$RULES_SHOT
for tile in "139 300 2" "178 300 10" "119 352 21" "158 352 9" "197 352 0" "520 300 9"; do
  read -r x y kind <<<"$tile"
  differs=$(rules_tile "$shot" "$x" "$y" "$kind") || e2e_fail "page 1 at $x,$y: $differs"
done
differs=$(rules_button "$shot" 208 button_rules_end) || e2e_fail "rules END: $differs"
differs=$(rules_button "$shot" 488 button_next) || e2e_fail "NEXT: $differs"
# The side panel is gone under black: above the rules that run into it, and below them
# where the side buttons stood.
for area in "645 0 147 160" "645 330 147 215"; do
  read -r ax ay aw ah <<<"$area"
  colour=$(game_uniform "$shot" $((GAME_X + ax)) $((GAME_Y + ay)) "$aw" "$ah")
  [[ $colour == 000000 ]] || e2e_fail "the side panel shows through the rules screen ($area)"
done

echo "e2e: \"help.mid\" plays"
audio_wait $((before + 2 * second))
peak=$(audio_peak "$before" "$(audio_bytes)")
awk -v p="$peak" 'BEGIN {exit !(p > 0.05)}' || e2e_fail "no music on the rules screen (peak $peak)"

echo "e2e: NEXT to page 4"
click_next
rules_wait_page 360 50 21
click_next
rules_wait_page 50 250 27
click_next
for ((i = 0; ; i++)); do
  shot=$(game_shot)
  differs=$(rules_button "$shot" 360 button_rules_end) &&
    [[ $(game_uniform "$shot" $((GAME_X + 1 + 488)) $((GAME_Y + 1 + 488)) 91 39) == 000000 ]] &&
    break
  ((i < E2E_WAIT * 4)) || e2e_fail "page 4 shows no END at 360 without NEXT: $differs"
  sleep 0.25
done

echo "e2e: rules END shows the idle board again and the music stops"
click_rules_end 360
game_wait_cells back
game_tool board "$GAME_CELLS_SHOT" "$GAME_PICTURES/board.png" || e2e_fail "the board is not as drawn"
stopped=$(audio_bytes)
# With nothing to sound the device closes within a moment: its file stops growing.
sleep 1
settled=$(audio_bytes)
sleep 1
(($(audio_bytes) == settled)) || e2e_fail "the sound device still runs with no music"
# A buffer of the device may have been mixed before the stop; after it, silence.
if ((settled > stopped + second / 5)); then
  peak=$(audio_peak $((stopped + second / 5)) "$settled")
  awk -v p="$peak" 'BEGIN {exit !(p < 0.001)}' || e2e_fail "music after rules END (peak $peak)"
fi

echo "e2e: HELP during a first game holds the score"
e2e_click "$GAME_MAIN" $((672 + 45)) $((336 + 19))
game_wait_cells faces
t0=$(now_ms)
shot=$(game_shot)
s0=$(game_tool score "$shot" "$GAME_PICTURES/score_stick.png") || e2e_fail "score box: $s0"
click_help
rules_wait_page 100 300 1
t1=$(now_ms)
sleep 4
t2=$(now_ms)
click_rules_end 208
game_wait_cells faces
shot=$GAME_CELLS_SHOT
t3=$(now_ms)
s2=$(game_tool score "$shot" "$GAME_PICTURES/score_stick.png") || e2e_fail "score box: $s2"
# From t1 to t2 the rules were up: only the rest of the time can have cost points.
((s2 <= s0 && s0 - s2 <= (t3 - t0 - (t2 - t1)) / 100 + 2)) ||
  e2e_fail "the score fell from $s0 to $s2 in $((t3 - t0)) ms, $((t2 - t1)) ms of them on the rules"
for ((i = 0; ; i++)); do
  s3=$(game_tool score "$(game_shot)" "$GAME_PICTURES/score_stick.png") || s3=$s2
  ((s3 < s2)) && break
  ((i < E2E_WAIT * 4)) || e2e_fail "the countdown did not go on from $s2"
  sleep 0.25
done

echo "e2e: END ends the program"
e2e_click "$GAME_MAIN" $((672 + 45)) $((496 + 19))
e2e_wait_exit game 5
[[ $E2E_STATUS == 0 ]] || e2e_fail "the game ended with status $E2E_STATUS after END"

echo "e2e: passed"
