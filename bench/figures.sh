#!/usr/bin/env bash
# Benchmark, not a test: what the real program costs, measured in a private X server (SDL's
# dummy sound device) beside a bare SDL2 window in the same run:
#   - the time from exec to the main window on the screen (the bare window's first map);
#   - shared libraries, threads and memory at rest before START;
#   - wakeups and processor time while idle before START, and while a first game runs;
#   - main-thread processor time of a click that changes nothing, of an accepted pick and
#     of a tick of play (the bare window gets the same clicks);
#   - the most threads the process ever had, and memory over repeated START - collapse -
#     retry cycles;
#   - how long each music move and sound holds the main thread (music_moves).
# The machine is shared: run it when it is quiet, and more than once.
#   figures.sh BUILD [SECONDS [CYCLES]]   (SECONDS of each idle and play measure, 30;
#                                          CYCLES of START - collapse - retry, 15)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/e2e/game_lib.sh"
build=$(realpath "$1")
secs=${2:-30}
cycles=${3:-15}
hz=$(getconf CLK_TCK)
starts=5     # runs of each program for the time to its window
clicks=200   # clicks that change nothing
picks=100    # accepted picks of a planned game

game_setup "$build/renmudo" "$build/tests/e2e/e2e_tool" "$build/tests/e2e/close_window"
echo "bench: load average $(cut -d ' ' -f 1-3 /proc/loadavg) at the start"

pid_of() { echo "${E2E_PID[$1]}"; }
# Shared objects mapped into the process.
libraries() {
  awk '$6 ~ /\.so/ {print $6}' "/proc/$(pid_of "$1")/maps" | sort -u | wc -l
}
threads() { awk '/^Threads/ {print $2}' "/proc/$(pid_of "$1")/status"; }
rss_kib() { awk '/^VmRSS/ {print $2}' "/proc/$(pid_of "$1")/status"; }
# Times a thread of the program went to sleep so far: each one ends in a wakeup.
wakeups() {
  cat /proc/"$(pid_of "$1")"/task/*/status 2>/dev/null |
    awk '/^voluntary_ctxt_switches/ {n += $2} END {print n}'
}
# Processor time of the main thread so far, in nanoseconds.
main_ns() {
  local pid
  pid=$(pid_of "$1")
  awk '{print $1}' "/proc/$pid/task/$pid/schedstat"
}
now_ns() { date +%s%N; }
mib() { awk -v k="$1" 'BEGIN {printf "%.1f MiB", k / 1024}'; }
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

# measure NAME SECONDS: "CPU% WAKEUPS/S MAIN_MS/S" of the program over that many seconds
# (the whole process, then the main thread alone).
measure() {
  local name=$1 s=$2 c0 w0 m0 c1 w1 m1
  c0=$(e2e_cpu_ticks "$name") w0=$(wakeups "$name") m0=$(main_ns "$name")
  sleep "$s"
  c1=$(e2e_cpu_ticks "$name") w1=$(wakeups "$name") m1=$(main_ns "$name")
  awk -v c=$((c1 - c0)) -v w=$((w1 - w0)) -v m=$((m1 - m0)) -v hz="$hz" -v s="$s" \
    'BEGIN {printf "%.2f%% %.1f %.3f\n", 100 * c / hz / s, w / s, m / 1e6 / s}'
}

# cost NAME COUNT BASE_MS/S COMMAND...: main-thread milliseconds of each of COUNT inputs
# that the command sends, less what the thread spends meanwhile without them (BASE_MS/S).
cost() {
  local name=$1 count=$2 base=$3 m0 t0 m1 t1
  shift 3
  m0=$(main_ns "$name") t0=$(now_ns)
  "$@"
  sleep 0.5  # the last of them handled
  m1=$(main_ns "$name") t1=$(now_ns)
  awk -v m=$((m1 - m0)) -v t=$((t1 - t0)) -v b="$base" -v n="$count" \
    'BEGIN {printf "%.3f\n", (m / 1e6 - b * t / 1e9) / n}'
}

# null_clicks WINDOW X Y: clicks in one place, with no move in between.
null_clicks() {
  e2e_move "$1" "$2" "$3"
  sleep 0.3
  timeout 60 xdotool click --repeat "$clicks" --delay 20 1
}

# cell_clicks ORIGIN_X ORIGIN_Y CELL...: a player's picks of those cells, as game_picks
# makes them, on the window whose client area lies there.
cell_clicks() {
  local ox=$1 oy=$2 moves=() x y
  shift 2
  while read -r x y; do
    moves+=(mousemove $((ox + x)) $((oy + y)) mousedown 1 mouseup 1 sleep 0.03)
  done < <("$GAME_TOOL" centre "$@")
  timeout 60 xdotool "${moves[@]}"
}

# The highest thread count seen, sampled every 20 ms while the program runs.
sample_threads() {
  local pid=$1 out=$2 max=0 n
  while kill -0 "$pid" 2>/dev/null; do
    n=$(awk '/^Threads/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
    ((n > max)) && max=$n && echo "$max" >"$out"
    sleep 0.02
  done
}

echo "bench: from exec to the window on the screen, $starts runs each"
folder=$(game_folder start)
bare_maps=() game_maps=()
for ((i = 0; i < starts; i++)); do
  bare_maps+=("$("$build/bench/first_map" "bare SDL2" 20 "$build/bench/bare_window")")
  game_maps+=("$("$build/bench/first_map" "蓮霧堂" 20 \
    env -C "$folder" SDL_AUDIODRIVER=dummy "$GAME")")
done
bare_map=$(median "${bare_maps[@]}")
game_map=$(median "${game_maps[@]}")

echo "bench: a bare SDL2 window"
e2e_start bare "$build/bench/bare_window"
e2e_wait_output bare '^shown$'
bare_window=$(e2e_wait_window "bare SDL2")
sleep 1
bare_libs=$(libraries bare)
bare_threads=$(threads bare)
bare_rss=$(rss_kib bare)
read -r bare_cpu bare_wakeups bare_base < <(measure bare "$secs")
bare_click=$(cost bare "$clicks" "$bare_base" null_clicks "$bare_window" 20 520)
read -r bare_x bare_y < <(e2e_window_origin "$bare_window")
mapfile -t some_cells < <(seq 0 $((picks - 1)))
bare_pick=$(cost bare "$picks" "$bare_base" cell_clicks "$bare_x" "$bare_y" "${some_cells[@]}")
e2e_key "$bare_window" Escape
e2e_wait_exit bare

echo "bench: a bare SDL2 window that redraws a box ten times a second"
e2e_start bare_ticks "$build/bench/bare_window" ticks
e2e_wait_output bare_ticks '^shown$'
sleep 1
read -r _ _ bare_ticks_base < <(measure bare_ticks "$secs")
bare_tick=$(awk -v m="$bare_ticks_base" 'BEGIN {printf "%.3f", m / 10}')
e2e_key "$(e2e_wait_window "bare SDL2 ticks")" Escape
e2e_wait_exit bare_ticks

echo "bench: the game at rest before START"
folder=$(game_folder game)
game_start game "$folder"
sample_threads "$(pid_of game)" "$E2E_TMP/threads.max" &
E2E_STARTED+=("$!")
game_main_window game
game_wait_cells back
sleep 2  # past the start-up and whatever it left to do in the background
rest_libs=$(libraries game)
rest_threads=$(threads game)
rest_rss=$(rss_kib game)
read -r idle_cpu idle_wakeups idle_base < <(measure game "$secs")
# On the board beside the pile, before START: the press reaches the game, which does nothing.
null_click=$(cost game "$clicks" "$idle_base" null_clicks "$GAME_MAIN" 20 520)

echo "bench: a first game running"
start_game() {
  e2e_click "$GAME_MAIN" $((672 + 45)) $((336 + 19))
  game_wait_cells faces
}
start_game
read -r play_cpu play_wakeups play_base < <(measure game "$secs")
play_threads=$(threads game)

echo "bench: $cycles cycles of START, collapse and retry"
# Cell 28 may go (the tiles on it rest on its neighbours too); cell 27 then always brings
# the pile down: the tile on both has nothing left under it, whatever the kinds.
read -r -a pick1 < <("$GAME_TOOL" centre 28)
read -r -a pick2 < <("$GAME_TOOL" centre 27)
collapse_and_retry() {
  e2e_click "$GAME_MAIN" "${pick1[@]}"
  sleep 0.2
  e2e_click "$GAME_MAIN" "${pick2[@]}"
  e2e_key "$(e2e_wait_window "ＲＥＴＲＹ")" y
  game_wait_cells back
  start_game
}
rss_trace=()
for ((i = 0; i < cycles; i++)); do
  rss_trace+=("$(rss_kib game)")
  collapse_and_retry
  sleep 1
done
rss_trace+=("$(rss_kib game)")

echo "bench: $picks accepted picks"
# A deal that the planner cannot clear (rare) is dealt again.
for ((deal = 1; ; deal++)); do
  plan=$("$GAME_TOOL" plan <<<"${GAME_CELLS[*]}") && break
  ((deal < 5)) || e2e_fail "no deal could be planned"
  collapse_and_retry
done
read -r -a order <<<"$plan"
pick=$(cost game "$picks" "$play_base" cell_clicks "$GAME_X" "$GAME_Y" "${order[@]:0:picks}")
most_threads=$(cat "$E2E_TMP/threads.max")

echo "bench: music moves on the main thread"
moves=$E2E_TMP/moves
cp -r "$GAME_ASSETS/run" "$moves"
cp "$GAME_ASSETS"/program/*.wav "$moves/"
e2e_start moves env -C "$moves" SDL_AUDIODRIVER=dummy "$build/bench/music_moves" 3
e2e_wait_exit moves 120
[[ $E2E_STATUS == 0 ]] || e2e_fail "music_moves ended with status $E2E_STATUS"
moves_out=$(e2e_out moves)
longest() { awk -v m="$1" '$1 == m && $2 > t {t = $2} END {printf "%.3f ms", t}' "$moves_out"; }
spread() { awk -v m="$1" '$1 == m {printf "%s%.2f", s, $2; s = " "}' "$moves_out"; }

# spread KIB...: the least and the most of them, and how far apart, in MiB.
spread_of() {
  printf '%s\n' "$@" | sort -n | awk 'NR == 1 {lo = $1} {hi = $1}
    END {printf "%.1f MiB .. %.1f MiB (spread %.1f MiB)", lo / 1024, hi / 1024, (hi - lo) / 1024}'
}
tick=$(awk -v m="$play_base" 'BEGIN {printf "%.3f", m / 10}')  # ten ticks a second

cat <<EOF

load average at the end: $(cut -d ' ' -f 1-3 /proc/loadavg)
figure                                       game                 bare SDL2 window
exec to the window shown (median of $starts)     $game_map ms             $bare_map ms  [${game_maps[*]} / ${bare_maps[*]}]
shared libraries at rest                     $rest_libs                   $bare_libs
threads at rest / most ever                  $rest_threads / $most_threads                $bare_threads
resident at rest                             $(mib "$rest_rss")             $(mib "$bare_rss")
idle before START, ${secs}s: CPU, wakeups/s       $idle_cpu, $idle_wakeups           $bare_cpu, $bare_wakeups
a click that changes nothing, main thread    $null_click ms             $bare_click ms
an accepted pick, main thread                $pick ms             $bare_pick ms (a move and a click)
first game running, ${secs}s: CPU, wakeups/s      $play_cpu, $play_wakeups (the main thread $(awk -v m="$play_base" 'BEGIN {printf "%.2f%%", m / 10}'))
a tick of play, main thread                  $tick ms             $bare_tick ms (a box redrawn)
threads while a game runs                    $play_threads
resident over $cycles cycles                     $(spread_of "${rss_trace[@]}")
  from the second cycle on                   $(spread_of "${rss_trace[@]:1}")
  before each cycle and after (KiB)          ${rss_trace[*]}
main thread held by a music move:
  first START, as the window shows           $(longest first-start)
  start a piece (longest)                    $(longest start)     [$(spread start)]
  switch pieces (longest)                    $(longest switch)     [$(spread switch)]
  silence (longest)                          $(longest silence)
  a sound (longest)                          $(longest sound)
EOF
