#!/usr/bin/env bash
# The close box used as a first game collapses, on a real X server: the close handling
# runs and the program ends; the retry question never comes, and nothing is written.
#   game_close_test.sh GAME E2E_TOOL CLOSE_WINDOW
set -euo pipefail
source "$(dirname "$0")/game_lib.sh"
game_setup "$@"

folder=$(game_folder game)
ranking=$(md5sum <"$folder/deta/score.ren")
game_start game "$folder"
game_main_window game
game_wait_cells back
e2e_click "$GAME_MAIN" $((672 + 45)) $((336 + 19))
game_wait_cells faces
kinds=("${GAME_CELLS[@]}")

echo "e2e: a cap tile, then one of another kind with the close box right behind it"
read -r x y < <("$GAME_TOOL" centre 0)
e2e_click "$GAME_MAIN" "$x" "$y"
for ((c = 1; c < 12; c++)); do
  [[ ${kinds[c]} != "${kinds[0]}" ]] && break
done
read -r x y < <("$GAME_TOOL" centre "$c")
e2e_click "$GAME_MAIN" "$x" "$y"
"$GAME_CLOSE_WINDOW" "$GAME_MAIN"

start=$SECONDS
while kill -0 "${E2E_PID[game]}" 2>/dev/null; do
  [[ -z $(game_window_named "ＲＥＴＲＹ") ]] || e2e_fail "the retry question came after the close"
  ((SECONDS - start < E2E_WAIT)) || e2e_fail "the game runs on after the close"
  sleep 0.1
done
e2e_wait_exit game 1
[[ $E2E_STATUS == 0 ]] || e2e_fail "the game ended with status $E2E_STATUS"
[[ $(md5sum <"$folder/deta/score.ren") == "$ranking" ]] || e2e_fail "the ranking file changed"
echo "e2e: passed"
