#!/usr/bin/env bash
# A first game lost on a real X server: START deals the pile face up; a pick of a cap tile
# shows that tile in the first-pick box and leaves its cell black; a second pick of another
# kind collapses the pile: the banner over it with the pile showing through its white, then,
# after the pause, the retry question; No ends the program.
#   game_first_game_test.sh GAME E2E_TOOL CLOSE_WINDOW
set -euo pipefail
source "$(dirname "$0")/game_lib.sh"
game_setup "$@"

folder=$(game_folder game)
game_start game "$folder"
game_main_window game
game_wait_cells back

echo "e2e: START deals the pile face up"
game_start_button
game_wait_cells faces
dealt=$GAME_CELLS_SHOT
kinds=("${GAME_CELLS[@]}")
for ((k = 0; k < 34; k++)); do
  n=$(game_count "$k" "${kinds[@]}")
  ((n == 4)) || e2e_fail "kind $k stands in $n cells, not 4: ${kinds[*]}"
done

echo "e2e: a cap tile goes to the first-pick box"
read -r x y < <("$GAME_TOOL" centre 0)
e2e_click "$GAME_MAIN" "$x" "$y"
# The box's inside starts at (681, 25); the tile stands at (15, 17) in it, the picture that
# cell 0 showed.
held_tile() {  # SHOT
  "$GAME_TOOL" compare "$1" $((GAME_X + 681 + 15)) $((GAME_Y + 25 + 17)) \
    "$dealt" $((GAME_X + 88)) $((GAME_Y + 50)) 39 52
}
for ((i = 0; ; i++)); do
  picked=$(game_shot)
  read -r -a cells < <(game_cells "$picked")
  [[ ${cells[0]} == empty ]] && held_tile "$picked" >/dev/null && break
  ((i < E2E_WAIT * 4)) ||
    e2e_fail "after the pick of cell 0: the cell reads ${cells[0]}; $(held_tile "$picked")"
  sleep 0.25
done
# The rest of the pile is as dealt; around the tile the box stays black.
[[ "${cells[*]:1}" == "${kinds[*]:1}" ]] || e2e_fail "the pick changed other cells: ${cells[*]}"
for area in "0 0 71 17" "0 69 71 18" "0 17 15 52" "54 17 17 52"; do
  read -r ax ay aw ah <<<"$area"
  colour=$(game_uniform "$picked" $((GAME_X + 681 + ax)) $((GAME_Y + 25 + ay)) "$aw" "$ah")
  [[ $colour == 000000 ]] || e2e_fail "the first-pick box is not black around the tile ($area)"
done

echo "e2e: a second pick of another kind collapses the pile"
other=$(game_other_cap "${kinds[@]}")
read -r x y < <("$GAME_TOOL" centre "$other")
e2e_move "$GAME_MAIN" "$x" "$y"
before=$(game_shot)
clicked=$(date +%s%N)
timeout "$E2E_WAIT" xdotool click 1
# The exclamation in the banner's colours at (110, 220), its white letting the pile through.
for ((i = 0; ; i++)); do
  collapsed=$(game_shot)
  differs=$("$GAME_TOOL" overlay "$collapsed" "$before" $((GAME_X + 110)) $((GAME_Y + 220)) \
    "$GAME_PICTURES/banner.png" 0 0 451 111 FFFFFF) && break
  ((i < E2E_WAIT * 4)) || e2e_fail "no collapse banner: $differs"
  sleep 0.25
done
# The tile pressed stays in its place, drawn as before.
read -r -a cells < <(game_cells "$collapsed")
[[ ${cells[other]} == "${kinds[other]}" ]] ||
  e2e_fail "cell $other reads ${cells[other]} after the collapse, not ${kinds[other]}"

# The pause holds the question back for two seconds.
sleep 0.5
[[ -z $(game_window_named "ＲＥＴＲＹ") ]] ||
  e2e_fail "the retry question came before the pause ended"
question=$(e2e_wait_window "ＲＥＴＲＹ")
waited=$((($(date +%s%N) - clicked) / 1000000))
((waited >= 1900)) || e2e_fail "the retry question came ${waited} ms after the pick, not after 2 s"

echo "e2e: No ends the program"
e2e_key "$question" n
e2e_wait_exit game 5
[[ $E2E_STATUS == 0 ]] || e2e_fail "the game ended with status $E2E_STATUS after No"

echo "e2e: passed"
