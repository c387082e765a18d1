#!/usr/bin/env bash
# The second game through the real window. A first game cleared with 1900 points or more
# unlocks it; past the ranking screen and Yes to the retry question, the restart asks the
# mode question, and Yes shows the second pile face down: 76 upright and 60 sideways backs
# at their places and nothing else on the board. START turns it face up; its faces are read
# from the screen, upright and sideways, and the pile is cleared with the right, middle and
# left buttons in turn. The ranking screen follows with no name entry, and neither the
# ranking file nor the unlock file changes. OK asks the retry question; No ends the program.
#   game_second_game_test.sh GAME E2E_TOOL CLOSE_WINDOW
set -euo pipefail
source "$(dirname "$0")/game_lib.sh"
game_setup "$@"

folder=$(game_folder second)
game_start game "$folder"
game_main_window game
game_wait_cells back

echo "e2e: a first game cleared, for the unlock"
game_deal_planned 5
game_picks "${GAME_ORDER[@]}"
game_wait_ranking
# Every score the default table holds is lower: the name entry.
e2e_type "$GAME_MAIN" "E2E"
game_ranking_ok
for ((i = 0; ; i++)); do
  game_unlocked "$folder" && break
  ((i < E2E_WAIT * 4)) ||
    e2e_fail "the first game's clear did not unlock: $(od -An -c "$folder/deta/ura.ren")"
  sleep 0.25
done
game_ranking_ok
e2e_key "$(e2e_wait_window "ＲＥＴＲＹ")" y

echo "e2e: Yes to the mode question: the second pile face down"
e2e_key "$(e2e_wait_window "モード選択")" y
game_pile second
game_wait_cells back
game_tool board "$GAME_CELLS_SHOT" "$GAME_PICTURES/board.png" ||
  e2e_fail "the board shows more than the second pile's backs"
# The score box stays black in the second game.
colour=$(game_uniform "$GAME_CELLS_SHOT" $((GAME_X + 681)) $((GAME_Y + 137)) 71 183)
[[ $colour == 000000 ]] || e2e_fail "the score box is not black in the second game"
cp "$folder/deta/score.ren" "$E2E_TMP/score.before"
cp "$folder/deta/ura.ren" "$E2E_TMP/ura.before"

echo "e2e: the second pile played to its clear"
# Nearly half the deals of this pile cannot be cleared at all (one in ten has not even two
# tiles of a kind that could go last, on the floor), so it may take a few.
GAME_BUTTONS=(3 2 1)
game_deal_planned 12
for ((k = 0; k < 34; k++)); do
  n=$(game_count "$k" "${GAME_KINDS[@]}")
  ((n == 4)) || e2e_fail "kind $k stands in $n cells, not 4: ${GAME_KINDS[*]}"
done
game_picks "${GAME_ORDER[@]}"
game_wait_ranking

echo "e2e: the ranking screen without an entry; the files as they were"
game_no_name_entry "$GAME_RANKING_SHOT" || e2e_fail "a name entry after the second game"
cmp -s "$folder/deta/score.ren" "$E2E_TMP/score.before" ||
  e2e_fail "the second game changed the ranking file"
cmp -s "$folder/deta/ura.ren" "$E2E_TMP/ura.before" ||
  e2e_fail "the second game changed the unlock file"

echo "e2e: OK asks the retry question; No ends the program"
game_ranking_ok
game_no_ends_it

echo "e2e: passed"
