#!/usr/bin/env bash
# A first flight through the real program: F in the main menu loads the
# world and shows the start prompt over the paused flight; P starts it; a
# few keys fly; Ctrl+S captures frames that show the terrain below the sky
# and, in the orbit view, the aircraft in the middle; Esc and Y leave for the
# main menu, F flies again, Ctrl+Q leaves, and Esc in the menu ends the
# program with exit code 0.
set -uo pipefail
source "$(dirname "$0")/e2e_lib.bash"
e2e_setup "$1"
e2e_own_display 1024x768

echo $'/S:1024x768\n/V:0\n/C:1024x768' >"$WORK/data/config.cfg"
e2e_start_to_menu
win=$WIN

xdotool key f
e2e_wait_flight "$win" 60 || fail "no flight after F"
# The start prompt's dark text on its light panel in the middle.
first=$(capture 0)
prompt=$(bmp_count "$first" 369 290 660 312 'r < 60 && g < 60 && b < 60')
[ "$prompt" -gt 200 ] || fail "no start prompt ($prompt dark pixels)"
xdotool key p
# Throttle up and roll a little, then the orbit view.
xdotool key --repeat 20 KP_Add
xdotool key F3
orbit=$(capture 1)
# The ground fills the lower part of the picture: not the sky's colour.
ground=$(bmp_count "$orbit" 0 600 1024 768 'g > 30 && (r < 200 || b < 120)')
[ "$ground" -gt 20000 ] || fail "no terrain in the lower picture ($ground pixels)"
# The aircraft in the middle: grey airframe, not the ground or the sky.
aircraft=$(bmp_count "$orbit" 412 284 612 484 'r > 70 && r < 200 && (r - b) < 25 && (b - r) < 25 && (g - r) < 25 && (r - g) < 25')
[ "$aircraft" -gt 1500 ] || fail "no aircraft in the middle of the orbit view ($aircraft grey pixels)"

xdotool key Escape
xdotool key y
e2e_wait_menu "$win" 60 || fail "not back in the menu after Esc, Y"
xdotool key f
e2e_wait_flight "$win" 60 || fail "no flight after the second F"
capture 2 >/dev/null
xdotool keydown ctrl key q keyup ctrl
e2e_wait_menu "$win" 60 || fail "not back in the menu after Ctrl+Q"
e2e_quit_from_menu
echo "1 passed, 0 failed"
