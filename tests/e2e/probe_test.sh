#!/usr/bin/env bash
# The real backend end to end, in a private X server: the probe's window appears centred,
# its picture is on the screen, typed text reaches its text box, a click changes the
# picture and a release outside the window still reaches the box that took the press,
# Escape ends the program at once and the close box through its close handler; and its
# music reaches the sound device and reads "stopped" only once the piece has ended.
#   probe_test.sh PROBE_APP CLOSE_WINDOW
set -euo pipefail
source "$(dirname "$0")/lib.sh"
probe=$(realpath "$1")
close_window=$(realpath "$2")

e2e_setup
e2e_start_xvfb

# The box's inside starts at (101, 81) of the client area, in four bands 50 pixels wide;
# around it the box's black frame and the window's own grey image.
picture() {  # colours of the four bands
  echo 126 156 "$1" 176 156 "$2" 226 156 "$3" 276 156 "$4" \
    100 80 000000 301 231 000000 50 50 404040 791 544 404040
}
read -r -a known <<<"$(picture 2080C0 F0E010 10A040 C03090)"
read -r -a inverted <<<"$(picture DF80C0 0FE010 EFA040 3F3090)"  # each band XOR red

echo "e2e: the window and its picture"
e2e_start probe env SDL_AUDIODRIVER=dummy "$probe"
window=$(e2e_wait_window "e2e probe")
e2e_wait_picture "$window" "${known[@]}"
# Centred by its outer size; with no window manager there is no frame around it.
origin=$(e2e_window_origin "$window")
[[ $origin == "244 239" ]] || e2e_fail "window at $origin, not centred at 244 239"
grep -qx "shown 244 239" "$(e2e_out probe)" || e2e_fail "the window reports another place"

echo "e2e: typing into the text box"
e2e_click "$window" 150 312
e2e_type "$window" "ab"
e2e_wait_output probe '^text ab$'
e2e_key "$window" BackSpace
e2e_wait_output probe '^text a$'

echo "e2e: clicks, and a release outside the window"
e2e_click "$window" 150 150
e2e_wait_output probe '^click$'
grep -qx "down 1 49 69" "$(e2e_out probe)" && grep -qx "up 1 49 69" "$(e2e_out probe)" ||
  e2e_fail "the press and release did not reach the box at its inside's 49,69"
e2e_wait_picture "$window" "${inverted[@]}"
# The box keeps the mouse from its press: the release far outside the window still
# reaches it, and makes no click.
e2e_drag "$window" 150 150 -100 -100
e2e_wait_output probe '^up 1 -201 -181$'
(($(grep -cx click "$(e2e_out probe)") == 1)) || e2e_fail "a release outside made a click"
# A second click inverts it back: the copy works on what the box holds.
e2e_click "$window" 150 150
e2e_wait_picture "$window" "${known[@]}"

echo "e2e: Escape ends the program at once"
e2e_key "$window" Escape
e2e_wait_exit probe
[[ $E2E_STATUS == 0 ]] || e2e_fail "the probe ended with status $E2E_STATUS"
grep -qx escape "$(e2e_out probe)" || e2e_fail "the key did not reach the box"
# No handler runs after the end: neither the close handler nor the rest of main.
! grep -Eq '^(closed|ended)$' "$(e2e_out probe)" || e2e_fail "the program did not end at once"

echo "e2e: the close box runs the close handler and ends the loop"
e2e_start closing env SDL_AUDIODRIVER=dummy "$probe"
window=$(e2e_wait_window "e2e probe")
e2e_wait_picture "$window" "${known[@]}"
"$close_window" "$window"
e2e_wait_exit closing
[[ $E2E_STATUS == 0 ]] || e2e_fail "the probe ended with status $E2E_STATUS after its close box"
[[ $(grep -E '^(closed|ended)$' "$(e2e_out closing)" | tr '\n' ' ') == "closed ended " ]] ||
  e2e_fail "the close handler did not run before the loop ended"

echo "e2e: music through the command strings into the disk audio driver"
audio="$E2E_TMP/music.raw"
e2e_start music env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" "$probe" music 2500
e2e_wait_exit music 20
[[ $E2E_STATUS == 0 ]] || e2e_fail "the music probe ended with status $E2E_STATUS"
out=$(e2e_out music)
grep -qx "audio on" "$out" || e2e_fail "no sound device opened"
grep -qx "open 0" "$out" && grep -qx "play 0" "$out" || e2e_fail "the piece did not open and play"
# The status reads "playing", then "stopped" once the one-second piece has ended (not
# before), then "playing" again after the replay from its beginning.
mapfile -t status < <(awk '$2 == "playing" || $2 == "stopped"' "$out")
((${#status[@]} >= 3)) || e2e_fail "status changes: ${status[*]:-none}"
[[ ${status[0]} == *" playing" && ${status[1]} == *" stopped" && ${status[2]} == *" playing" ]] ||
  e2e_fail "status changes: ${status[*]}"
stopped_at=${status[1]%% *}
((stopped_at >= 1000)) || e2e_fail "the piece read stopped after ${stopped_at} ms, before its end"
# 16-bit stereo at 44.1 kHz: the notes must be in it, well above silence.
peak=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$audio" -n stat 2>&1 |
  awk '/^Maximum amplitude/ {print $3}')
awk -v p="$peak" 'BEGIN {exit !(p > 0.05)}' || e2e_fail "the audio is silent (peak $peak)"

echo "e2e: passed"
