#!/usr/bin/env bash
# Benchmark, not a test: what the game costs around its music and sounds, measured on the
# real program in a private X server (SDL's dummy sound device), beside a bare SDL2 window
# in the same run:
#   - shared libraries loaded, threads and memory at rest before START;
#   - wakeups and processor time while idle before START, and while a first game runs;
#   - the most threads the process ever had;
#   - memory during play over repeated START - collapse - retry cycles;
#   - how long each music move and sound holds the main thread (music_moves).
#   audio_figures.sh BUILD [SECONDS [CYCLES]]   (SECONDS of each idle and play measure, 30;
#                                                CYCLES of START - collapse - retry, 15)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/e2e/game_lib.sh"
build=$(realpath "$1")
secs=${2:-30}
cycles=${3:-15}
hz=$(getconf CLK_TCK)

game_setup "$build/renmudo" "$build/tests/e2e/e2e_tool" "$build/tests/e2e/close_window"

pid_of() { echo "${E2E_PID[$1]}"; }
# Shared objects mapped into the process.
libraries() {
  awk '$6 ~ /\.so/ {print $6}' "/proc/$(pid_of "$1")/maps" | sort -u | wc -l
}
threads() { awk '/^Threads/ {print $2}' "/proc/$(pid_of "$1")/status"; }
rss_kib() { awk '/^VmRSS/ {print $2}' "/proc/$(pid_of "$1")/status"; }
# Context switches of every thread so far: each one a wakeup of a thread that slept (or
# was put aside).
switches() {
  cat /proc/"$(pid_of "$1")"/task/*/status 2>/dev/null |
    awk '/^(non)?voluntary_ctxt_switches/ {n += $2} END {print n}'
}
mib() { awk -v k="$1" 'BEGIN {printf "%.1f MiB", k / 1024}'; }

# measure NAME SECONDS: "CPU% WAKEUPS/S" of the program over that many seconds.
measure() {
  local name=$1 s=$2 c0 w0 c1 w1
  c0=$(e2e_cpu_ticks "$name")
  w0=$(switches "$name")
  sleep "$s"
  c1=$(e2e_cpu_ticks "$name")
  w1=$(switches "$name")
  awk -v c=$((c1 - c0)) -v w=$((w1 - w0)) -v hz="$hz" -v s="$s" \
    'BEGIN {printf "%.2f%% %.1f\n", 100 * c / hz / s, w / s}'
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

echo "bench: a bare SDL2 window"
e2e_start bare "$build/bench/bare_window"
e2e_wait_output bare '^shown$'
sleep 1
bare_libs=$(libraries bare)
bare_threads=$(threads bare)
bare_rss=$(rss_kib bare)
read -r bare_cpu bare_wakeups < <(measure bare "$secs")
e2e_key "$(e2e_wait_window "bare SDL2")" Escape
e2e_wait_exit bare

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
read -r idle_cpu idle_wakeups < <(measure game "$secs")

echo "bench: a first game running"
start_game() {
  e2e_click "$GAME_MAIN" $((672 + 45)) $((336 + 19))
  game_wait_cells faces
}
start_game
read -r play_cpu play_wakeups < <(measure game "$secs")
play_threads=$(threads game)

echo "bench: $cycles cycles of START, collapse and retry"
# Cell 28 may go (the tiles on it rest on its neighbours too); cell 27 then always brings
# the pile down: the tile on both has nothing left under it, whatever the kinds.
read -r -a pick1 < <("$GAME_TOOL" centre 28)
read -r -a pick2 < <("$GAME_TOOL" centre 27)
rss_trace=()
for ((i = 0; i < cycles; i++)); do
  rss_trace+=("$(rss_kib game)")
  e2e_click "$GAME_MAIN" "${pick1[@]}"
  sleep 0.2
  e2e_click "$GAME_MAIN" "${pick2[@]}"
  question=$(e2e_wait_window "ＲＥＴＲＹ")
  e2e_key "$question" y
  game_wait_cells back
  start_game
  sleep 1
done
rss_trace+=("$(rss_kib game)")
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

rss_min=$(printf '%s\n' "${rss_trace[@]}" | sort -n | head -n 1)
rss_max=$(printf '%s\n' "${rss_trace[@]}" | sort -n | tail -n 1)

cat <<EOF

figure                                   game                bare SDL2 window
shared libraries at rest                 $rest_libs                  $bare_libs
threads at rest / most ever              $rest_threads / $most_threads               $bare_threads
resident at rest                         $(mib "$rest_rss")            $(mib "$bare_rss")
idle before START, ${secs}s: CPU, wakeups/s   $idle_cpu, $idle_wakeups        $bare_cpu, $bare_wakeups
first game running, ${secs}s: CPU, wakeups/s  $play_cpu, $play_wakeups
threads while a game runs                $play_threads
resident over $cycles cycles                 $(mib "$rss_min") .. $(mib "$rss_max") (spread $(mib $((rss_max - rss_min))))
  after each cycle (KiB)                 ${rss_trace[*]}
main thread held by a music move:
  first START, as the window shows       $(longest first-start)
  start a piece (longest)                $(longest start)     [$(spread start)]
  switch pieces (longest)                $(longest switch)     [$(spread switch)]
  silence (longest)                      $(longest silence)
  a sound (longest)                      $(longest sound)
EOF
