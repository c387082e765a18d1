# The game's end-to-end tests share this on top of lib.sh: a run-time folder of its own for
# each run of the game, the game's windows on the screen, and the screen read by e2e_tool.
# Source it from a test that runs with `set -euo pipefail`, then call game_setup.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

GAME_ASSETS=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../../assets")
GAME_PICTURES=$GAME_ASSETS/pictures
GAME=""
GAME_TOOL=""
GAME_CLOSE_WINDOW=""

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
  "$GAME_TOOL" "$command" "$shot" "$GAME_X" "$GAME_Y" "$@"
}

# game_cells SHOT: the 136 pile cells as the screenshot shows them (kind, back, empty, ?).
game_cells() {
  game_tool cells "$1" "$GAME_PICTURES/tiles_upright.png"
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
# at its centre, in one run of xdotool.
game_picks() {
  local moves=() x y
  while read -r x y; do
    moves+=(mousemove $((GAME_X + x)) $((GAME_Y + y)) mousedown 1 mouseup 1 sleep 0.03)
  done < <("$GAME_TOOL" centre "$@")
  timeout 60 xdotool "${moves[@]}" || e2e_fail "the clicks on the pile did not go through"
}
