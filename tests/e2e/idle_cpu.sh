#!/usr/bin/env bash
# Benchmark, not a test: what the probe costs while it idles with its window on the
# screen (processor time over a few seconds, memory, threads), with no sound device and
# with SDL's dummy one.
#   idle_cpu.sh PROBE_APP [SECONDS]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
probe=$(realpath "$1")
secs=${2:-5}
hz=$(getconf CLK_TCK)

e2e_setup
e2e_start_xvfb

for driver in none dummy; do
  name=idle_$driver
  e2e_start "$name" env SDL_AUDIODRIVER="$driver" "$probe"
  window=$(e2e_wait_window "e2e probe")
  e2e_wait_output "$name" '^shown '
  sleep 1  # past the start-up
  before=$(e2e_cpu_ticks "$name")
  sleep "$secs"
  after=$(e2e_cpu_ticks "$name")
  pid=${E2E_PID[$name]}
  rss=$(awk '/^VmRSS/ {print $2 " " $3}' "/proc/$pid/status")
  threads=$(awk '/^Threads/ {print $2}' "/proc/$pid/status")
  awk -v t=$((after - before)) -v hz="$hz" -v s="$secs" -v d="$driver" -v r="$rss" -v n="$threads" \
    'BEGIN {printf "audio driver %-5s: %.2f%% of a processor over %ds idle, %s resident, %d threads\n",
            d, 100 * t / hz / s, s, r, n}'
  e2e_key "$window" Escape
  e2e_wait_exit "$name"
done
