#!/usr/bin/env bash
# The game's start-up on a real X server. Unlocked: the splash stands centred on the screen
# with the mode question over it and no main window yet; No gives the main window, centred,
# with the face-down first pile, the side panel and the starting score, and the splash
# gone; the close box ends the program. Locked (the default unlock file): no question, the
# main window straight after the splash; END ends the program.
#   game_startup_test.sh GAME E2E_TOOL CLOSE_WINDOW
set -euo pipefail
source "$(dirname "$0")/game_lib.sh"
game_setup "$@"
# SDL tells a window manager about borders only through an atom that one would have made
# (the splash's hints are SDL's alone): made here, the windows carry their decoration hints.
xprop -root -f _MOTIF_WM_HINTS 32c -set _MOTIF_WM_HINTS 0
xprop -root -remove _MOTIF_WM_HINTS
# Their flags, functions and decorations.
motif_hints() { xprop -id "$1" _MOTIF_WM_HINTS | awk -F' = ' '{print $2}' | cut -d, -f1-3; }

# The main window at rest, as the start-up leaves it for the first game.
check_face_down_game() {
  local shot colour score
  game_wait_cells back
  shot=$GAME_CELLS_SHOT
  # Centred by its outer size, with no frame around it here (no window manager):
  # (1280 - 792) / 2, (1024 - 545) / 2.
  [[ "$GAME_X $GAME_Y" == "244 239" ]] || e2e_fail "main window at $GAME_X $GAME_Y, not 244 239"
  # A border and a caption with its menu and a minimise button; it may be moved, minimised
  # and closed, nothing else. No resizing: the least and the greatest size are the client
  # area's.
  [[ $(motif_hints "$GAME_MAIN") == "0x3, 0x2c, 0x3a" ]] ||
    e2e_fail "the main window's decoration hints: $(motif_hints "$GAME_MAIN")"
  [[ $(xprop -id "$GAME_MAIN" WM_NORMAL_HINTS | grep -c 'size: 792 by 545') == 2 ]] ||
    e2e_fail "the main window can be resized: $(xprop -id "$GAME_MAIN" WM_NORMAL_HINTS)"
  colour=$(e2e_pixel "$shot" $((GAME_X + 88 + 19)) $((GAME_Y + 50 + 26)))
  [[ $colour == FF8040 ]] || e2e_fail "the backs' face is $colour, not orange FF8040"
  # Black between the tiles and around the pile, the marble panel around the side controls.
  game_tool board "$shot" "$GAME_PICTURES/board.png" || e2e_fail "the board is not as drawn"
  [[ $(game_uniform "$shot" $((GAME_X + 681)) $((GAME_Y + 25)) 71 87) == 000000 ]] ||
    e2e_fail "the first-pick box is not black"
  score=$(game_tool score "$shot" "$GAME_PICTURES/score_stick.png") ||
    e2e_fail "score box: $score"
  [[ $score == 2000 ]] || e2e_fail "the score box shows $score, not 2000"
}

echo "e2e: unlocked, the mode question over the splash"
folder=$(game_folder unlocked)
printf '"qoxupa"\r\n' >"$folder/deta/ura.ren"
game_start unlocked "$folder"
question=$(e2e_wait_window "モード選択")
read -r splash sx sy _ _ <<<"$(game_splash)"
[[ -n ${sx:-} ]] || e2e_fail "no splash window (359 x 207, no caption) with the question"
[[ $(motif_hints "$splash") == "0x2, 0x0, 0x0" ]] || e2e_fail "the splash window has a border"
# Centred: (1280 - 359) / 2, (1024 - 207) / 2.
[[ "$sx $sy" == "460 408" ]] || e2e_fail "the splash at $sx $sy, not centred at 460 408"
[[ -z $(game_window_named "蓮霧堂") ]] || e2e_fail "the main window shows before the answer"
read -r _ qx qy qw qh _ <<<"$(game_window_named "モード選択")"
((qx >= sx && qy >= sy && qx + qw <= sx + 359 && qy + qh <= sy + 207)) ||
  e2e_fail "the question ($qw x $qh at $qx $qy) does not stand over the splash"
# The splash picture fills the window but for its two last rows, the window's plain
# background: the same grey as the question's.
for ((i = 0; ; i++)); do
  shot=$(game_shot)
  face=$(e2e_pixel "$shot" $((qx + 4)) $((qy + 4)))
  differs=$("$GAME_TOOL" compare "$shot" "$sx" "$sy" "$GAME_PICTURES/splash.png" 0 0 359 205 \
    "except=$qx,$qy,$qw,$qh") &&
    [[ $(game_uniform "$shot" "$sx" $((sy + 205)) 359 2) == "$face" ]] && break
  ((i < E2E_WAIT * 4)) ||
    e2e_fail "the splash does not show its picture over its plain background $face: $differs"
  sleep 0.25
done

echo "e2e: No gives the first game's main window; the splash is gone"
e2e_key "$question" n
game_main_window unlocked
check_face_down_game
[[ -z $(game_splash) ]] || e2e_fail "the splash is still on the screen"
[[ -z $(game_window_named "モード選択") ]] || e2e_fail "the question is still on the screen"

echo "e2e: the close box ends the program"
"$GAME_CLOSE_WINDOW" "$GAME_MAIN"
e2e_wait_exit unlocked 5
[[ $E2E_STATUS == 0 ]] || e2e_fail "the game ended with status $E2E_STATUS after its close box"

echo "e2e: locked, no question: the main window straight after the splash"
folder=$(game_folder locked)
game_start locked "$folder"
for ((i = 0; i < E2E_WAIT * 10; i++)); do
  [[ -z $(game_window_named "モード選択") ]] || e2e_fail "a locked start-up asked the question"
  [[ -n $(game_window_named "蓮霧堂") ]] && break
  sleep 0.1
done
game_main_window locked
check_face_down_game
[[ -z $(game_splash) ]] || e2e_fail "the splash is still on the screen"
[[ -z $(game_window_named "モード選択") ]] || e2e_fail "a locked start-up asked the question"

echo "e2e: END ends the program"
e2e_click "$GAME_MAIN" $((672 + 45)) $((496 + 19))
e2e_wait_exit locked 5
[[ $E2E_STATUS == 0 ]] || e2e_fail "the game ended with status $E2E_STATUS after END"

echo "e2e: passed"
