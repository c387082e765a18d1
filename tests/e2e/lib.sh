# End-to-end tests in a private X server: start programs, find their windows, drive them
# with xdotool and read the screen back. Source this file from a bash script that runs
# with `set -euo pipefail`, then call e2e_setup first.
#
# Every wait is bounded (E2E_WAIT seconds unless told otherwise), and whatever was started
# here (the programs, the X server) is stopped when the script exits, whether it passes or
# fails. The work folder goes too, unless E2E_KEEP is set.

E2E_WAIT=${E2E_WAIT:-10}
E2E_TMP=""
E2E_XVFB_PID=""
E2E_STATUS=""
declare -gA E2E_PID=()
declare -ga E2E_STARTED=()

# --- Set-up and clean-up

e2e_setup() {
  E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/e2e.XXXXXX")
  trap e2e_cleanup EXIT
}

e2e_cleanup() {
  local status=$?
  local i
  for ((i = ${#E2E_STARTED[@]} - 1; i >= 0; i--)); do
    e2e_stop_pid "${E2E_STARTED[i]}"
  done
  [[ -n $E2E_XVFB_PID ]] && e2e_stop_pid "$E2E_XVFB_PID"
  if [[ -n $E2E_TMP ]]; then
    if [[ -n ${E2E_KEEP:-} || $status -ne 0 ]]; then
      echo "e2e: work folder kept: $E2E_TMP" >&2
    else
      rm -rf "$E2E_TMP"
    fi
  fi
  exit "$status"
}

# Ends one process started here: politely, then for good after a second.
e2e_stop_pid() {
  local pid=$1 i
  kill -0 "$pid" 2>/dev/null || return 0
  kill -TERM "$pid" 2>/dev/null || true
  for ((i = 0; i < 10; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# Reports a failure with what the programs printed, and ends the test.
e2e_fail() {
  echo "e2e: FAIL: $*" >&2
  local name
  for name in "${!E2E_PID[@]}"; do
    echo "--- $name: stdout" >&2
    cat "$E2E_TMP/$name.out" >&2 2>/dev/null || true
    echo "--- $name: stderr" >&2
    tail -n 20 "$E2E_TMP/$name.err" >&2 2>/dev/null || true
  done
  exit 1
}

# --- The X server

# Starts Xvfb on the first free display from :90 up and points DISPLAY at it. (Not in a
# $(...), like e2e_start: the clean-up must know what was started.)
e2e_start_xvfb() {
  local n i pid
  for ((n = 90; n < 190; n++)); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    # No reset when the last client leaves: a program connecting during one is turned away
    # (SDL then goes on without a window, on its offscreen driver).
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$E2E_TMP/xvfb.log" 2>&1 &
    pid=$!
    for ((i = 0; i < E2E_WAIT * 10; i++)); do
      # Another server that took the number first makes this one give up. Until then the
      # other one may answer on the display: only the server whose process id the lock file
      # holds is ours.
      kill -0 "$pid" 2>/dev/null || break
      if [[ $(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock") == "$pid" ]] &&
        xdpyinfo -display ":$n" >/dev/null 2>&1 && kill -0 "$pid" 2>/dev/null; then
        E2E_XVFB_PID=$pid
        export DISPLAY=":$n"
        return 0
      fi
      sleep 0.1
    done
    e2e_stop_pid "$pid"
  done
  e2e_fail "no X server could be started"
}

# e2e_start_wm NAME COMMAND [ARGS...]: starts a window manager on the X server, like
# e2e_start, and waits until it has taken the screen (it names itself on the root window).
e2e_start_wm() {
  local name=$1 i
  e2e_start "$@"
  for ((i = 0; i < E2E_WAIT * 10; i++)); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      return 0
    fi
    kill -0 "${E2E_PID[$name]}" 2>/dev/null || e2e_fail "the window manager $name ended"
    sleep 0.1
  done
  e2e_fail "the window manager $name did not start in ${E2E_WAIT}s"
}

# --- Programs

# e2e_start NAME COMMAND [ARGS...]: starts the command in the background in the work
# folder, its output in $E2E_TMP/NAME.out and NAME.err. Put `env VAR=VALUE ...` in front
# for its environment.
e2e_start() {
  local name=$1
  shift
  (cd "$E2E_TMP" && exec "$@") >"$E2E_TMP/$name.out" 2>"$E2E_TMP/$name.err" &
  E2E_PID[$name]=$!
  E2E_STARTED+=("$!")
}

e2e_out() { echo "$E2E_TMP/$1.out"; }

# e2e_wait_output NAME REGEX [SECONDS]: waits until a line of the program's output matches.
e2e_wait_output() {
  local name=$1 pattern=$2 secs=${3:-$E2E_WAIT} i
  for ((i = 0; i < secs * 10; i++)); do
    grep -Eq -- "$pattern" "$E2E_TMP/$name.out" 2>/dev/null && return 0
    sleep 0.1
  done
  e2e_fail "$name printed no line matching '$pattern' in ${secs}s"
}

# e2e_wait_exit NAME [SECONDS]: waits for the program to end; its exit status goes to
# E2E_STATUS. (Not in a $(...): only this shell can collect its children.)
e2e_wait_exit() {
  local name=$1 secs=${2:-$E2E_WAIT} pid=${E2E_PID[$1]} i
  E2E_STATUS=""
  for ((i = 0; i < secs * 10; i++)); do
    if ! kill -0 "$pid" 2>/dev/null; then
      E2E_STATUS=0
      wait "$pid" || E2E_STATUS=$?
      return 0
    fi
    sleep 0.1
  done
  e2e_fail "$name did not end in ${secs}s"
}

# e2e_cpu_ticks NAME: the processor time the program has used so far, in clock ticks.
e2e_cpu_ticks() {
  local stat
  stat=$(cat "/proc/${E2E_PID[$1]}/stat")
  stat=${stat##*) }  # the name in parentheses may hold spaces
  awk '{print $12 + $13}' <<<"$stat"
}

# --- Windows

# e2e_wait_window NAME [SECONDS]: prints the id of the visible window with exactly this name.
# The name is compared whole, as a window manager reads it (_NET_WM_NAME, by getwindowname):
# xdotool's own search takes it as a pattern, matched against the legacy WM_NAME (which the
# game writes as compound text, so that a Japanese caption reads the same there).
e2e_wait_window() {
  local name=$1 secs=${2:-$E2E_WAIT} id i
  for ((i = 0; i < secs * 10; i++)); do
    for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
      if [[ $(xdotool getwindowname "$id" 2>/dev/null) == "$name" ]]; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  e2e_fail "no window '$name' in ${secs}s"
}

# e2e_window_geometry WINDOW: prints the screen position of the window's client area and
# its size, "X Y WIDTH HEIGHT". (xdotool's geometry counts a window manager's frame twice.)
e2e_window_geometry() {
  timeout "$E2E_WAIT" xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ {x = $NF} /Absolute upper-left Y:/ {y = $NF}
    /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}'
}

# e2e_window_origin WINDOW: prints the screen position of the window's client area "X Y".
e2e_window_origin() {
  local geometry
  read -r -a geometry < <(e2e_window_geometry "$1")
  echo "${geometry[0]} ${geometry[1]}"
}

# Keys go to the window that has the focus; with no window manager, that is the last
# window shown unless it is given.
e2e_focus() {
  timeout "$E2E_WAIT" xdotool windowfocus --sync "$1" || e2e_fail "window $1 took no focus"
}

# e2e_move WINDOW X Y: the pointer to (X, Y) of the window's client area, which may lie
# outside the window. (xdotool's own --sync waits for a move, forever when the pointer is
# there already.)
e2e_move() {
  local origin X Y SCREEN WINDOW i
  e2e_focus "$1"
  read -r -a origin < <(e2e_window_origin "$1")
  local x=$((origin[0] + $2)) y=$((origin[1] + $3))
  timeout "$E2E_WAIT" xdotool mousemove "$x" "$y"
  for ((i = 0; i < E2E_WAIT * 10; i++)); do
    eval "$(xdotool getmouselocation --shell)"
    ((X == x && Y == y)) && return 0
    sleep 0.1
  done
  e2e_fail "the pointer did not reach $2,$3 of window $1"
}

# e2e_click WINDOW X Y [BUTTON]: a click there (button 1 left, 2 middle, 3 right).
e2e_click() {
  e2e_move "$1" "$2" "$3"
  timeout "$E2E_WAIT" xdotool click "${4:-1}"
}

# e2e_drag WINDOW X1 Y1 X2 Y2 [BUTTON]: a press at the first point, a release at the second.
e2e_drag() {
  e2e_move "$1" "$2" "$3"
  timeout "$E2E_WAIT" xdotool mousedown "${6:-1}"
  e2e_move "$1" "$4" "$5"
  timeout "$E2E_WAIT" xdotool mouseup "${6:-1}"
}

# e2e_key WINDOW KEY...: key strokes in xdotool's names (Escape, Return, ctrl+v, ...).
e2e_key() {
  local window=$1
  shift
  e2e_focus "$window"
  timeout "$E2E_WAIT" xdotool key --delay 20 "$@"
}

# e2e_type WINDOW TEXT: types the text.
e2e_type() {
  e2e_focus "$1"
  timeout "$E2E_WAIT" xdotool type --delay 20 -- "$2"
}

# --- The screen

# e2e_screenshot FILE: the whole screen as a PNG.
e2e_screenshot() {
  timeout "$E2E_WAIT" import -window root "png:$1" || e2e_fail "no screenshot"
}

# e2e_pixel FILE X Y: the colour of a pixel of a screenshot as RRGGBB (upper case).
e2e_pixel() {
  local hex
  hex=$(convert "$1" -format "%[hex:p{$2,$3}]" info:-)
  echo "${hex:0:6}"
}

# e2e_window_pixels WINDOW X Y [X Y ...]: the colours on the screen at those points of the
# window's client area, from one screenshot, as RRGGBB words.
e2e_window_pixels() {
  local window=$1 origin format="" shot="$E2E_TMP/screen.png" hex
  shift
  read -r -a origin < <(e2e_window_origin "$window")
  while (($# >= 2)); do
    format+="%[hex:p{$((origin[0] + $1)),$((origin[1] + $2))}] "
    shift 2
  done
  e2e_screenshot "$shot"
  for hex in $(convert "$shot" -format "$format" info:-); do
    echo -n "${hex:0:6} "
  done
  echo
}

# e2e_window_pixel WINDOW X Y: the colour on the screen at (X, Y) of the window's client area.
e2e_window_pixel() {
  local colours
  colours=$(e2e_window_pixels "$@")
  echo "${colours% }"
}

# e2e_picture_differs WINDOW X Y RRGGBB [X Y RRGGBB ...]: prints the points where the window
# does not show those colours now (nothing when it shows them all).
e2e_picture_differs() {
  local window=$1 points=() want=() seen i
  shift
  while (($# >= 3)); do
    points+=("$1" "$2")
    want+=("${3^^}")
    shift 3
  done
  read -r -a seen < <(e2e_window_pixels "$window" "${points[@]}")
  for i in "${!want[@]}"; do
    [[ ${seen[i]:-} == "${want[i]}" ]] ||
      echo -n "${points[2 * i]},${points[2 * i + 1]} is ${seen[i]:-nothing}, not ${want[i]}; "
  done
}

# e2e_expect_picture WINDOW X Y RRGGBB [...]: the window shows those colours there now.
e2e_expect_picture() {
  local differs
  differs=$(e2e_picture_differs "$@")
  [[ -z $differs ]] || e2e_fail "window $1: $differs"
}

# e2e_wait_picture WINDOW X Y RRGGBB [...] : waits until the window shows those colours.
e2e_wait_picture() {
  local differs i
  for ((i = 0; i < E2E_WAIT * 4; i++)); do
    differs=$(e2e_picture_differs "$@")
    [[ -z $differs ]] && return 0
    sleep 0.25
  done
  e2e_fail "window $1: $differs"
}
