#!/usr/bin/env bash
# A whole first game cleared through the real window: the faces are read from the screen,
# the picks planned under the removal rule and clicked as fast as a player could; then the
# ranking screen takes a typed name, OK commits it into deta/score.ren (in its row, with
# the score and today's date) and unlocks the second game in deta/ura.ren for 1900 points
# or more; OK again asks the retry question, and No ends the program.
#   game_clear_test.sh GAME E2E_TOOL CLOSE_WINDOW
set -euo pipefail
source "$(dirname "$0")/game_lib.sh"
game_setup "$@"

name=E2E
folder=$(game_folder clear)
game_start game "$folder"
game_main_window game
game_wait_cells back

game_deal_planned 5
kinds=("${GAME_KINDS[@]}")
order=("${GAME_ORDER[@]}")

echo "e2e: the picks"
# All pairs but the last; then a pause of a few ticks, so that the score box counts every
# pair but the last, whose points are known.
game_picks "${order[@]:0:134}"
sleep 0.4
game_picks "${order[@]:134}"
last_kind=${kinds[${order[135]}]}
if ((last_kind >= 27)); then points=50; elif ((last_kind == 9)); then points=80; else points=10; fi
# The clear pauses a second with the pile gone before the ranking screen: the score box
# then shows the score of the last tick, and the countdown has stopped.
for ((i = 0; ; i++)); do
  shot=$(game_shot)
  read -r -a cells < <(game_cells "$shot")
  (($(game_count empty "${cells[@]}") == 136)) && break
  ! game_ranking_shown "$shot" || e2e_fail "the ranking screen came before the score box was read"
  ((i < E2E_WAIT * 4)) || e2e_fail "the pile is not empty after the picks: ${cells[*]}"
done
shown=$(game_tool score "$shot" "$GAME_PICTURES/score_stick.png") || e2e_fail "score box: $shown"
final=$((shown + points > 2000 ? 2000 : shown + points))
echo "e2e: cleared with $final points"

echo "e2e: the ranking screen and the name entry"
# The screen's OK button, then its heading, have no label over them.
game_wait_ranking
shot=$GAME_RANKING_SHOT
"$GAME_TOOL" compare "$shot" $((GAME_X + 1 + 149)) $((GAME_Y + 1 + 25)) \
  "$GAME_PICTURES/ranking.png" 149 25 459 66 || e2e_fail "the ranking screen's heading"
# The name goes to the text box, which has the focus.
box_x=$((GAME_X + 1 + 608)) box_y=$((GAME_Y + 1 + 400))
empty_box=$shot
e2e_type "$GAME_MAIN" "$name"
for ((i = 0; ; i++)); do
  changed=0
  "$GAME_TOOL" compare "$(game_shot)" "$box_x" "$box_y" "$empty_box" "$box_x" "$box_y" 129 28 \
    >/dev/null || changed=$?
  ((changed != 2)) || e2e_fail "the text box is not on the screenshot"
  ((changed == 1)) && break
  ((i < E2E_WAIT * 4)) || e2e_fail "the typed name does not show in the text box"
  sleep 0.25
done
today=$(date +%Y/%m/%d)
game_ranking_ok

echo "e2e: the ranking file holds the new row"
expected_ranking() {  # the old table with the new row in place, the tenth row dropped
  iconv -f CP932 -t UTF-8 "$GAME_ASSETS/run/deta/score.ren" | tr -d '\r' |
    awk -F, -v row="\"$name\",$final,\"$1\"" -v score="$final" '
      !placed && $2 + 0 <= score + 0 {print row; placed = 1; rows++}
      rows < 10 {print; rows++}'
}
# Record lines end with CR LF; names are CP932.
for ((i = 0; ; i++)); do
  written=$(iconv -f CP932 -t UTF-8 "$folder/deta/score.ren" | tr -d '\r')
  lines=$(tr -cd '\r' <"$folder/deta/score.ren" | wc -c)
  if ((lines == 10)) && [[ $written == "$(expected_ranking "$today")" ||
    $written == "$(expected_ranking "$(date +%Y/%m/%d)")" ]]; then
    break
  fi
  if ((i >= E2E_WAIT * 4)); then
    echo "--- expected, in lines ending with CR LF" >&2
    expected_ranking "$today" >&2
    echo "--- written, in $lines lines ending with CR LF" >&2
    echo "$written" >&2
    e2e_fail "the ranking file does not hold the new row as it should"
  fi
  sleep 0.25
done

# The new row, below the rows of higher scores, stays yellow on the screen, now with its
# name and score; the name entry is gone, the screen's own black picture where it stood.
row=$(iconv -f CP932 -t UTF-8 "$GAME_ASSETS/run/deta/score.ren" |
  awk -F, -v score="$final" '$2 + 0 > score + 0' | wc -l)
shot=$(game_shot)
for label in "80 113" "200 41"; do
  read -r lx lw <<<"$label"
  game_colours "$shot" $((GAME_X + 1 + lx)) $((GAME_Y + 1 + 128 + 40 * row)) "$lw" 25 |
    grep -qx FFFF00 || e2e_fail "no yellow in the label at x $lx of the new row $row"
done
game_no_name_entry "$shot" || e2e_fail "the name entry still shows after OK"

echo "e2e: the unlock file"
if ((final >= 1900)); then
  game_unlocked "$folder" ||
    e2e_fail "a clear with $final points did not unlock: $(od -An -c "$folder/deta/ura.ren")"
else
  cmp -s "$folder/deta/ura.ren" "$GAME_ASSETS/run/deta/ura.ren" ||
    e2e_fail "a clear with $final points changed the unlock file"
fi

echo "e2e: OK again asks the retry question; No ends the program"
game_ranking_ok
game_no_ends_it

echo "e2e: passed"
