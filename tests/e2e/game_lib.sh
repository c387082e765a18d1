# The game's end-to-end tests share this on top of lib.sh: a run-time folder of its own for
# each run of the game, the game's windows on the screen, and the screen read by e2e_tool.
# Source it from a test that runs with `set -euo pipefail`, then call game_setup.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

GAME_ASSETS=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../../assets")
GAME_PICTURES=$GAME_ASSETS/pictures
GAME=""
GAME_TOOL=""
GAME_CLOSE_WINDOW=""
# The pile that the game_* functions read, plan and click: the first game's, or the second
# game's after `game_pile second`. GAME_BUTTONS: the mouse buttons game_picks takes in turn.
GAME_PILE=()
GAME_BUTTONS=(1)

# game_pile first|second
game_pile() {
  case $1 in
    first) GAME_PILE=() ;;
    second) GAME_PILE=(--second) ;;
    *) e2e_fail "no pile $1" ;;
  esac
}

# game_setup GAME E2E_TOOL CLOSE_WINDOW: the programs, a work folder and an X server.
game_setup() {
  GAME=$(realpath "$1")
  GAME_TOOL=$(realpath "$2")
  GAME_CLOSE_WINDOW=$(realpath "$3")
  e2e_setup
  e2e_start_xvfb
}

# game_folder NAME: prints a fresh copy of the default run-time folder (ranking, unlock
# file, music), made under the work folder.
game_folder() {
  local dir=$E2E_TMP/$1
  cp -r "$GAME_ASSETS/run" "$dir"
  echo "$dir"
}

# game_start NAME FOLDER: the game with that folder as its current folder, on SDL's silent
# sound device. (Its sounds stand beside the executable.)
game_start() {
  e2e_start "$1" env -C "$2" SDL_AUDIODRIVER=dummy "$GAME"
}

# game_windows: a line "ID X Y WIDTH HEIGHT NAME" for each visible window of the screen.
game_windows() {
  local id X Y WIDTH HEIGHT SCREEN WINDOW root
  root=$(xwininfo -root | awk '/Window id:/ {print $4}')
  for id in $(xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null); do
    (($(printf '%d' "$id") == $(printf '%d' "$root"))) && continue
    # A window may go between the search and the look at it.
    X="" Y="" WIDTH="" HEIGHT=""
    eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || continue
    [[ -n $WIDTH ]] || continue
    echo "$id $X $Y $WIDTH $HEIGHT $(xdotool getwindowname "$id" 2>/dev/null)"
  done
}

# game_window_named NAME: the window's line from game_windows, or nothing.
game_window_named() {
  local id x y w h name
  while read -r id x y w h name; do
    if [[ $name == "$1" ]]; then
      echo "$id $x $y $w $h $name"
      return 0
    fi
  done < <(game_windows)
}

# game_splash: the splash window's line (borderless, no caption, 359 x 207), or nothing.
game_splash() {
  game_windows | awk 'NF == 5 && $4 == 359 && $5 == 207' | head -n 1
}

# game_shot: a screenshot of the whole screen; prints its file.
# (Named by the time, since it runs in a $(...): the names sort in the order taken.)
game_shot() {
  local file
  file=$E2E_TMP/shot-$(date +%H%M%S.%N).png
  e2e_screenshot "$file"
  echo "$file"
}

# game_tool COMMAND SHOT ARGS...: e2e_tool on a screenshot with the main window's client
# area at GAME_X, GAME_Y.
game_tool() {
  local command=$1 shot=$2
  shift 2
  "$GAME_TOOL" "${GAME_PILE[@]}" "$command" "$shot" "$GAME_X" "$GAME_Y" "$@"
}

# game_cells SHOT: the 136 pile cells as the screenshot shows them (kind, back, empty, ?).
game_cells() {
  game_tool cells "$1" "$GAME_PICTURES/tiles_upright.png" "$GAME_PICTURES/tiles_sideways.png"
}

# game_centre CELL...: where to click each cell, a line "X Y" in the client area for each.
game_centre() {
  "$GAME_TOOL" "${GAME_PILE[@]}" centre "$@"
}

# game_count WORD CELLS...: how many of the cells read so.
game_count() {
  local want=$1 n=0 c
  shift
  for c in "$@"; do [[ $c == "$want" ]] && n=$((n + 1)); done
  echo "$n"
}

# game_wait_cells WHAT [SECONDS]: waits for a screenshot whose 136 cells all are backs
# (WHAT = back), all empty (empty) or all dealt faces (faces); GAME_CELLS then holds them and
# GAME_CELLS_SHOT the screenshot.
game_wait_cells() {
  local what=$1 secs=${2:-$E2E_WAIT} shot start=$SECONDS cells n
  while :; do
    shot=$(game_shot)
    read -r -a cells < <(game_cells "$shot")
    case $what in
      faces) n=$((136 - $(game_count back "${cells[@]}") - $(game_count empty "${cells[@]}") -
        $(game_count '?' "${cells[@]}"))) ;;
      *) n=$(game_count "$what" "${cells[@]}") ;;
    esac
    if ((n == 136)); then
      GAME_CELLS=("${cells[@]}")
      GAME_CELLS_SHOT=$shot
      return 0
    fi
    ((SECONDS - start < secs)) || e2e_fail "the pile never showed 136 $what cells: ${cells[*]}"
    sleep 0.1
  done
}

# game_main_window NAME: waits for the main window 蓮霧堂 of the game started as NAME;
# GAME_MAIN is its id, GAME_X, GAME_Y the screen position of its client area.
game_main_window() {
  local name=$1 line i
  for ((i = 0; i < E2E_WAIT * 10; i++)); do
    line=$(game_window_named "蓮霧堂")
    if [[ -n $line ]]; then
      read -r GAME_MAIN _ <<<"$line"
      read -r GAME_X GAME_Y < <(e2e_window_origin "$GAME_MAIN")
      return 0
    fi
    if ! kill -0 "${E2E_PID[$name]}" 2>/dev/null; then
      e2e_wait_exit "$name" 1
      e2e_fail "the game ended with status $E2E_STATUS before its main window showed"
    fi
    sleep 0.1
  done
  e2e_fail "no main window in ${E2E_WAIT}s; the windows: $(game_windows | tr '\n' ';')"
}

# game_colours SHOT X Y W H: the colours in that rectangle of the screen, one RRGGBB a line.
game_colours() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -unique-colors -depth 8 txt:- |
    awk 'NR > 1 {print toupper(substr($3, 2, 6))}'
}

# game_uniform SHOT X Y W H: prints the one colour of that rectangle, or "mixed".
game_uniform() {
  local colours
  colours=$(game_colours "$@")
  [[ $colours == ?????? ]] && echo "$colours" || echo mixed
}

# game_other_cap KINDS...: the first cell of the pile's top row (after cell 0) whose kind,
# among the 136 cells' kinds, is not cell 0's: a second pick there collapses the pile.
game_other_cap() {
  local kinds=("$@") c
  for ((c = 1; c < 12; c++)); do
    if [[ ${kinds[c]} != "${kinds[0]}" ]]; then
      echo "$c"
      return 0
    fi
  done
  e2e_fail "the top row is all of one kind: ${kinds[*]:0:12}"
}

# game_picks CELL...: clicks the cells one after another as fast as a player could, each
# at its centre, in one run of xdotool, with the buttons of GAME_BUTTONS in turn.
game_picks() {
  local moves=() x y b i=0
  while read -r x y; do
    b=${GAME_BUTTONS[i++ % ${#GAME_BUTTONS[@]}]}
    moves+=(mousemove $((GAME_X + x)) $((GAME_Y + y)) mousedown "$b" mouseup "$b" sleep 0.03)
  done < <(game_centre "$@")
  timeout 60 xdotool "${moves[@]}" || e2e_fail "the clicks on the pile did not go through"
}

# game_start_button: a click on START.
game_start_button() {
  e2e_click "$GAME_MAIN" $((672 + 45)) $((336 + 19))
}

# game_retry_yes: Yes to the retry question, and in the second game Yes to the mode question
# that the restart asks.
game_retry_yes() {
  e2e_key "$(e2e_wait_window "ＲＥＴＲＹ")" y
  if ((${#GAME_PILE[@]})); then e2e_key "$(e2e_wait_window "モード選択")" y; fi
}

# game_deal_planned TRIES: START deals, the faces are read (GAME_KINDS) and the picks of the
# whole pile planned under the removal rule (GAME_ORDER). A deal that the planner cannot
# clear (rare) is given up on purpose by a pick the rule refuses on a full pile, a tile
# resting on it alone (43 under 27, 7 under 0), and Yes deals again, at most TRIES times.
game_deal_planned() {
  local tries=$1 deal plan x y refused=43
  ((${#GAME_PILE[@]})) && refused=7
  GAME_ORDER=()
  for ((deal = 1; deal <= tries; deal++)); do
    echo "e2e: deal $deal"
    game_start_button
    game_wait_cells faces
    GAME_KINDS=("${GAME_CELLS[@]}")
    if plan=$("$GAME_TOOL" "${GAME_PILE[@]}" plan <<<"${GAME_KINDS[*]}"); then
      read -r -a GAME_ORDER <<<"$plan"
      ((${#GAME_ORDER[@]} == 136)) || e2e_fail "the plan holds ${#GAME_ORDER[@]} picks"
      return 0
    fi
    echo "e2e: $plan: collapsing on purpose"
    read -r x y < <(game_centre "$refused")
    e2e_click "$GAME_MAIN" "$x" "$y"
    game_retry_yes
    game_wait_cells back
  done
  e2e_fail "no deal could be planned in $tries deals"
}

# game_ranking_shown SHOT: the ranking screen stands over the window (its OK button, drawn
# from inside its frame, has no label over it).
game_ranking_shown() {
  "$GAME_TOOL" compare "$1" $((GAME_X + 1 + 550)) $((GAME_Y + 1 + 457)) \
    "$GAME_PICTURES/ranking.png" 550 457 192 46 >/dev/null
}

# game_wait_ranking: waits for the ranking screen; GAME_RANKING_SHOT is the screenshot.
game_wait_ranking() {
  local i shot
  for ((i = 0; ; i++)); do
    shot=$(game_shot)
    if game_ranking_shown "$shot"; then
      GAME_RANKING_SHOT=$shot
      return 0
    fi
    ((i < E2E_WAIT * 4)) || e2e_fail "no ranking screen after the clear"
    sleep 0.25
  done
}

# game_no_name_entry SHOT: where the name entry stands, the ranking screen's own picture.
game_no_name_entry() {
  "$GAME_TOOL" compare "$1" $((GAME_X + 1 + 488)) $((GAME_Y + 1 + 400)) \
    "$GAME_PICTURES/ranking.png" 488 400 250 30
}

# game_ranking_ok: a click on the ranking screen's OK area.
game_ranking_ok() {
  e2e_click "$GAME_MAIN" $((1 + 600)) $((1 + 480))
}

# game_no_ends_it: No to the retry question now asked ends the program, with status 0.
game_no_ends_it() {
  e2e_key "$(e2e_wait_window "ＲＥＴＲＹ")" n
  e2e_wait_exit game 5
  [[ $E2E_STATUS == 0 ]] || e2e_fail "the game ended with status $E2E_STATUS after No"
}

# game_unlocked FOLDER: the unlock file there holds the marker, as the game writes it.
game_unlocked() {
  [[ $(od -An -c "$1/deta/ura.ren" | tr -s ' ') == ' " q o x u p a " \r \n' ]]
}
