#!/usr/bin/env bash
# The game under a real window manager (openbox), as every player has one. A question is a
# modal dialog of the window it is asked over (the splash at start-up, the main window
# later): typed and marked so, transient for that window, centred on it, offered only the
# actions it allows, its name readable from WM_NAME too. A click on that window leaves the
# question in front with the keys, and it still answers to them; neither minimise nor full
# screen takes it away. The main window is placed by its real frame from the first, allows
# move, minimise and close, and keeps its size.
#   game_wm_test.sh GAME E2E_TOOL CLOSE_WINDOW WINDOW_STATE
set -euo pipefail
source "$(dirname "$0")/game_lib.sh"
window_state=$(realpath "$4")
game_setup "$1" "$2" "$3"
e2e_start_wm openbox openbox --sm-disable

hex() { printf '0x%x' "$1"; }

# wm_prop WINDOW PROPERTY: the property's value as xprop prints it, after its name and type.
wm_prop() {
  LC_ALL=C.UTF-8 xprop -id "$1" "$2" 2>/dev/null | sed -E 's/^[^=:]*(: window id # | = )//'
}

# frame_rect WINDOW: "X Y WIDTH HEIGHT" of the window in its frame, as the window manager
# put it.
frame_rect() {
  local x y w h l=0 r=0 t=0 b=0
  read -r x y w h < <(e2e_window_geometry "$1")
  IFS=', ' read -r l r t b <<<"$(wm_prop "$1" _NET_FRAME_EXTENTS)"
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# expect_centred WINDOW OVER: the window stands centred on the other one (the screen when
# OVER is "screen"), within a pixel, by their outer sizes.
expect_centred() {
  local a b dx dy
  read -r -a a <<<"$(frame_rect "$1")"
  if [[ $2 == screen ]]; then b=(0 0 1280 1024); else read -r -a b <<<"$(frame_rect "$2")"; fi
  dx=$((2 * a[0] + a[2] - 2 * b[0] - b[2]))
  dy=$((2 * a[1] + a[3] - 2 * b[1] - b[3]))
  ((dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1)) ||
    e2e_fail "window $1 (${a[*]}) is not centred on $2 (${b[*]})"
}

# expect_actions WINDOW "ALLOWED..." "REFUSED...": the actions the window manager offers.
expect_actions() {
  local offered a
  offered=" $(wm_prop "$1" _NET_WM_ALLOWED_ACTIONS | sed 's/_NET_WM_ACTION_//g; s/,//g') "
  for a in $2; do [[ $offered == *" $a "* ]] || e2e_fail "window $1 cannot $a:$offered"; done
  for a in $3; do [[ $offered != *" $a "* ]] || e2e_fail "window $1 offers $a:$offered"; done
}

# A question as the window manager sees it: a modal dialog of its owner, with its name.
expect_question() {  # WINDOW OWNER NAME
  [[ $(wm_prop "$1" _NET_WM_WINDOW_TYPE) == _NET_WM_WINDOW_TYPE_DIALOG ]] ||
    e2e_fail "the question's type: $(wm_prop "$1" _NET_WM_WINDOW_TYPE)"
  [[ $(wm_prop "$1" _NET_WM_STATE) == *_NET_WM_STATE_MODAL* ]] ||
    e2e_fail "the question is not modal: $(wm_prop "$1" _NET_WM_STATE)"
  [[ $(wm_prop "$1" WM_TRANSIENT_FOR) == "$(hex "$2")" ]] ||
    e2e_fail "the question is transient for '$(wm_prop "$1" WM_TRANSIENT_FOR)', not $(hex "$2")"
  [[ $(LC_ALL=C.UTF-8 xprop -id "$1" WM_NAME) == "WM_NAME(COMPOUND_TEXT) = \"$3\"" ]] ||
    e2e_fail "the question's WM_NAME: $(LC_ALL=C.UTF-8 xprop -id "$1" WM_NAME)"
  # Openbox offers every dialog minimise and full screen whatever it is told: the game takes
  # them back (below).
  expect_actions "$1" "MOVE CLOSE" "RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT"
  expect_centred "$1" "$2"
}

# wm_wait WHAT COMMAND...: waits until the command succeeds; WHAT says what did not come.
wm_wait() {
  local what=$1 i
  shift
  for ((i = 0; i < E2E_WAIT * 10; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  e2e_fail "$what"
}

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
# Highest of every window the window manager stacks.
on_top() {
  [[ $(xprop -root _NET_CLIENT_LIST_STACKING | awk '{print $NF}') == "$(hex "$1")" ]]
}
has_keys() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]]; }
in_front_with_keys() { viewable "$1" && on_top "$1" && has_keys "$1"; }
gone() { [[ -z $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null) ]]; }
not_full_screen() { [[ $(wm_prop "$1" _NET_WM_STATE) != *FULLSCREEN* ]]; }
at_rect() { [[ $(frame_rect "$1") == "$2" ]]; }

# wm_click X Y: a click at that point of the screen, as a player's: the window manager
# decides what it focuses (e2e_click would focus the window first).
wm_click() {
  local X Y SCREEN WINDOW i
  timeout "$E2E_WAIT" xdotool mousemove "$1" "$2"
  for ((i = 0; i < E2E_WAIT * 10; i++)); do
    eval "$(xdotool getmouselocation --shell)"
    ((X == $1 && Y == $2)) && break
    sleep 0.1
  done
  timeout "$E2E_WAIT" xdotool click 1
}

# wm_main: waits for the main window; GAME_MAIN, GAME_X and GAME_Y as game_main_window
# sets them.
wm_main() {
  GAME_MAIN=$(e2e_wait_window "蓮霧堂")
  read -r GAME_X GAME_Y < <(e2e_window_origin "$GAME_MAIN")
}

echo "e2e: the start-up question is a modal dialog of the splash"
folder=$(game_folder unlocked)
printf '"qoxupa"\r\n' >"$folder/deta/ura.ren"
game_start unlocked "$folder"
question=$(e2e_wait_window "モード選択")
owner=$(wm_prop "$question" WM_TRANSIENT_FOR)
[[ $owner == 0x* ]] || e2e_fail "the start-up question is transient for no window"
splash=$((owner))
read -r sx sy sw sh <<<"$(frame_rect "$splash")"
[[ "$sw $sh" == "359 207" ]] || e2e_fail "the question's owner is $sw x $sh, not the splash"
[[ $(wm_prop "$splash" _NET_FRAME_EXTENTS) == "0, 0, 0, 0" ]] || e2e_fail "the splash has a frame"
expect_centred "$splash" screen
expect_question "$question" "$splash" "モード選択"

echo "e2e: a click on the splash leaves the question in front, with the keys"
wm_wait "the question is not in front with the keys" in_front_with_keys "$question"
wm_click $((sx + 8)) $((sy + 8))
sleep 0.3  # the window manager's answer to the click
wm_wait "after a click on the splash, the question is not in front with the keys" \
  in_front_with_keys "$question"

echo "e2e: the question still answers to y; the main window is placed by its real frame"
timeout "$E2E_WAIT" xdotool key y
wm_main
first=$(frame_rect "$GAME_MAIN")
read -r _ _ mw mh <<<"$first"
[[ $first == "$(((1280 - mw) / 2)) $(((1024 - mh) / 2)) $mw $mh" ]] ||
  e2e_fail "the main window first stood at $first, off the centre"
wm_wait "the question is still on the screen" gone "モード選択"
[[ $(wm_prop "$GAME_MAIN" _NET_WM_WINDOW_TYPE) == _NET_WM_WINDOW_TYPE_NORMAL ]] ||
  e2e_fail "the main window's type: $(wm_prop "$GAME_MAIN" _NET_WM_WINDOW_TYPE)"
[[ $(LC_ALL=C.UTF-8 xprop -id "$GAME_MAIN" WM_NAME) == 'WM_NAME(COMPOUND_TEXT) = "蓮霧堂"' ]] ||
  e2e_fail "the main window's WM_NAME: $(LC_ALL=C.UTF-8 xprop -id "$GAME_MAIN" WM_NAME)"
expect_actions "$GAME_MAIN" "MOVE MINIMIZE CLOSE" "RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT"

echo "e2e: the main window keeps its place and size"
"$window_state" "$GAME_MAIN" FULLSCREEN
sleep 0.3
wm_wait "the main window stays full screen" not_full_screen "$GAME_MAIN"
wm_wait "the main window is not back at $first: $(frame_rect "$GAME_MAIN")" \
  at_rect "$GAME_MAIN" "$first"
timeout "$E2E_WAIT" xdotool windowsize "$GAME_MAIN" 1000 700
sleep 0.3
wm_wait "the main window keeps another size: $(frame_rect "$GAME_MAIN")" \
  at_rect "$GAME_MAIN" "$first"
"$GAME_CLOSE_WINDOW" "$GAME_MAIN"
e2e_wait_exit unlocked 5
[[ $E2E_STATUS == 0 ]] || e2e_fail "the game ended with status $E2E_STATUS after its close box"

echo "e2e: a collapse asks the retry question, a modal dialog of the main window"
game_start game "$(game_folder game)"
wm_main
game_wait_cells back
wm_click $((GAME_X + 672 + 45)) $((GAME_Y + 336 + 19))
game_wait_cells faces
kinds=("${GAME_CELLS[@]}")
other=$(game_other_cap "${kinds[@]}")
game_picks 0
wm_wait "the first pick was not taken" eval '[[ $(game_cells "$(game_shot)") == empty* ]]'
game_picks "$other"
question=$(e2e_wait_window "ＲＥＴＲＹ" 15)
expect_question "$question" "$GAME_MAIN" "ＲＥＴＲＹ"

echo "e2e: a click on the main window leaves the question the keys"
wm_wait "the question is not in front with the keys" in_front_with_keys "$question"
wm_click $((GAME_X + 40)) $((GAME_Y + 500))
sleep 0.3
wm_wait "after a click on the main window, the question is not in front with the keys" \
  in_front_with_keys "$question"

echo "e2e: the question cannot be minimised nor made full screen"
at=$(frame_rect "$question")
timeout "$E2E_WAIT" xdotool windowminimize "$question"
sleep 0.3
wm_wait "after a minimise, the question is not in front with the keys" \
  in_front_with_keys "$question"
"$window_state" "$question" FULLSCREEN
sleep 0.3
wm_wait "the question stays full screen" not_full_screen "$question"
wm_wait "the question is not back at $at: $(frame_rect "$question")" at_rect "$question" "$at"
wm_wait "after full screen, the question is not in front with the keys" \
  in_front_with_keys "$question"
# Its owner goes to the icons only with it: both come back.
timeout "$E2E_WAIT" xdotool windowminimize "$GAME_MAIN"
sleep 0.3
wm_wait "after a minimise of the main window, the question is not in front with the keys" \
  in_front_with_keys "$question"
viewable "$GAME_MAIN" || e2e_fail "the main window stays minimised behind the question"

echo "e2e: y answers it: the game starts again"
timeout "$E2E_WAIT" xdotool key y
wm_wait "the retry question is still on the screen" gone "ＲＥＴＲＹ"
game_wait_cells back
"$GAME_CLOSE_WINDOW" "$GAME_MAIN"
e2e_wait_exit game 5
[[ $E2E_STATUS == 0 ]] || e2e_fail "the game ended with status $E2E_STATUS after its close box"

echo "e2e: passed"
